#include "engine/OrvantaTemplateAudioProcessor.h"
#include "editor/OrvantaTemplateAudioProcessorEditor.h"
#include "engine/OrvantaConstants.h"
#include "engine/ParameterFactory.h"
#include "engine/untrusted/DocumentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
/** The first four bytes of the framework's XML block, which getStateInformation writes. */
constexpr juce::uint32 xmlBlockMagic = 0x21324356;

/** How many more additions of wholeNote certainly add exactly what the last one, from first to
    second, added. Between two powers of two every double is a multiple of one unit, so while the
    exact sums stay there, each addition rounds the whole note to the same multiple of that unit
    (after one addition inside the range also when the whole note lies halfway between two). */
double repeatsOfLastStep (double first, double second, double wholeNote) noexcept
{
    int firstExponent = 0, exponent = 0;
    std::frexp (first, &firstExponent);
    std::frexp (second, &exponent);

    const double step = second - first;
    if (second >= 0.0 || exponent != firstExponent || step <= 0.0)
        return 0.0;

    // The sums stay in the range while the value added to is at most edge - wholeNote; one fewer
    // than the computed count keeps the division's rounding on the safe side.
    const double edge = -std::ldexp (1.0, exponent - 1);
    return std::max (0.0, std::floor ((edge - wholeNote - second) / step));
}

/** The position moved up by whole notes until it is 0 or more, with every addition rounded as in a
    plain loop of additions, or NaN when the additions stop moving it. The jumps over repeated
    additions leave a few rounds per power of two crossed, so no tempo or position stalls a block. */
double movedUpByWholeNotes (double position, double wholeNote) noexcept
{
    while (position < 0.0)
    {
        const double first = position + wholeNote;
        if (first == position)
            return std::numeric_limits<double>::quiet_NaN();

        if (first >= 0.0)
            return first;

        const double second = first + wholeNote;
        position = second + repeatsOfLastStep (first, second, wholeNote) * (second - first);
    }

    return position;
}
} // namespace

OrvantaTemplateAudioProcessor::OrvantaTemplateAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      hostBpm (120.0f),
      valueTreeState (*this, nullptr),
      presetManager (valueTreeState)
{
    addParameters();

    const auto find = [this] (const juce::String& id) -> BlockParameter
    {
        return { valueTreeState.getRawParameterValue (id), valueTreeState.getParameter (id) };
    };

    using namespace orvanta;
    blockParameters = { .range = find (kParameter_Range),
                        .emphasis = find (kParameter_Emphasis),
                        .frequency = find (kParameter_Frequency),
                        .rateNumerator = find (kParameter_RateN),
                        .rateDenominator = find (kParameter_RateD),
                        .sync = find (kParameter_Sync),
                        .stereo = find (kParameter_Stereo),
                        .depth = find (kParameter_Depth),
                        .mix = find (kParameter_Mix) };
}

OrvantaTemplateAudioProcessor::~OrvantaTemplateAudioProcessor() = default;

void OrvantaTemplateAudioProcessor::addParameters()
{
    using namespace orvanta;

    auto range = createContinuousParameter (0, kParameter_Range, kParameter_Range, { 400.0f, 1200.0f }, 800.0f,
                                            ParameterUnit::hz, ParameterMapping::linear);
    auto emphasis = createContinuousParameter (0, kParameter_Emphasis, kParameter_Emphasis, { 0.0f, 100.0f }, 50.0f,
                                               ParameterUnit::percent, ParameterMapping::linear);
    auto depth = createContinuousParameter (0, kParameter_Depth, kParameter_Depth, { 0.0f, 100.0f }, 100.0f,
                                            ParameterUnit::percent, ParameterMapping::linear);
    auto frequency = createContinuousParameter (0, kParameter_Frequency, kParameter_Frequency, { 0.05f, 20.0f }, 2.5f,
                                                ParameterUnit::hz, ParameterMapping::cubic);
    auto rateNumerator = createIntegerParameter (1, kParameter_RateN, "Rate N", { 1, 32 }, 1, ParameterUnit::text);
    auto rateDenominator = createIntegerParameter (1, kParameter_RateD, "Rate D", { 1, 32 }, 4, ParameterUnit::text);
    auto sync = std::make_unique<juce::AudioParameterBool> (juce::ParameterID { kParameter_Sync, 1 },
                                                            kParameter_Sync, false);
    auto stereo = createContinuousParameter (0, kParameter_Stereo, kParameter_Stereo, { -180.0f, 180.0f }, 0.0f,
                                             ParameterUnit::bipolarDegree, ParameterMapping::linear);
    auto mix = createContinuousParameter (0, kParameter_Mix, kParameter_Mix, { 0.0f, 100.0f }, 100.0f,
                                          ParameterUnit::percent, ParameterMapping::linear);

    // The handing order, not the creation order, is the parameters' index order for the host.
    valueTreeState.createAndAddParameter (std::move (range));
    valueTreeState.createAndAddParameter (std::move (emphasis));
    valueTreeState.createAndAddParameter (std::move (depth));
    valueTreeState.createAndAddParameter (std::move (sync));
    valueTreeState.createAndAddParameter (std::move (frequency));
    valueTreeState.createAndAddParameter (std::move (rateNumerator));
    valueTreeState.createAndAddParameter (std::move (rateDenominator));
    valueTreeState.createAndAddParameter (std::move (stereo));
    valueTreeState.createAndAddParameter (std::move (mix));

    valueTreeState.state = juce::ValueTree (kParameterTreeType);
}

const juce::String OrvantaTemplateAudioProcessor::getName() const
{
    return orvanta::kProductName;
}

void OrvantaTemplateAudioProcessor::prepareToPlay (double hostSampleRate, int maximumBlockSize)
{
    resetRequested = true;

    preparedBlockSize = std::max (0, maximumBlockSize);
    for (auto* buffer : { &dryBufferL, &dryBufferR, &wetBufferL, &wetBufferR, &outBufferL, &outBufferR,
                          &rangeBuffer, &emphasisBuffer, &rateBuffer, &stereoBuffer, &depthBuffer, &mixBuffer })
        buffer->allocate ((size_t) preparedBlockSize, false);

    // A one-pole low-pass with its corner at 4 Hz at every sample rate.
    const auto fs = (float) hostSampleRate;
    const auto coefficient = (float) (1.0 - std::exp (-6.283185307179586 / (double) (fs * 0.25f)));
    for (auto* smoother : { &rangeSmoother, &emphasisSmoother, &rateSmoother, &stereoSmoother, &depthSmoother,
                            &mixSmoother })
        smoother->coefficient = coefficient;

    sampleRate = fs;
    coreL.prepare (fs, maximumBlockSize);
    coreR.prepare (fs, maximumBlockSize);
}

void OrvantaTemplateAudioProcessor::releaseResources()
{
}

void OrvantaTemplateAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int ins = getTotalNumInputChannels();
    const int outs = getTotalNumOutputChannels();
    const int n = buffer.getNumSamples();

    for (int channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, n);

    // The wrappers always prepare first; a block that finds no room in the buffers passes unchanged.
    if (preparedBlockSize <= 0)
        return;

    float* chL = buffer.getWritePointer (0);
    float* chR = (ins > 1 || outs > 1) ? buffer.getWritePointer (1) : nullptr;

    takePendingReset();
    const auto transport = readTransport();
    hostBpm.store ((float) transport.tempo);
    const auto targets = readTargets();
    updateTempoSync (transport, targets, n);

    // A block longer than prepared for runs in pieces that fit the buffers; an empty block still
    // runs once, so that smoothers due to snap take their targets.
    int done = 0;
    do
    {
        const int piece = std::min (preparedBlockSize, n - done);
        processPiece (chL + done, chR != nullptr ? chR + done : nullptr, piece, targets, ins, outs);
        done += piece;
    } while (done < n);
}

void OrvantaTemplateAudioProcessor::takePendingReset() noexcept
{
    if (! resetRequested.exchange (false))
        return;

    for (auto* smoother : { &rangeSmoother, &emphasisSmoother, &rateSmoother, &stereoSmoother, &depthSmoother,
                            &mixSmoother })
        smoother->snapState = 0;

    coreL.reset();
    coreR.reset();
}

OrvantaTemplateAudioProcessor::Transport OrvantaTemplateAudioProcessor::readTransport() const noexcept
{
    Transport transport;

    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            transport.tempo = position->getBpm().orFallback (120.0);
            transport.ppq = position->getPpqPosition().orFallback (0.0);
            transport.time = (double) position->getTimeInSamples().orFallback (0);
            transport.playing = position->getIsPlaying();
        }
    }

    return transport;
}

float OrvantaTemplateAudioProcessor::BlockParameter::read() const noexcept
{
    // A host can set a value that is not a number, which a parameter keeps as it is; it would stay in
    // the smoothers, the oscillator phase and the filter states for good. The parameter's default
    // stands in for it, as for any value outside the parameter's range.
    const float value = raw->load();
    const auto& legal = parameter->getNormalisableRange();
    return legal.start <= value && value <= legal.end ? value
                                                      : parameter->convertFrom0to1 (parameter->getDefaultValue());
}

OrvantaTemplateAudioProcessor::Targets OrvantaTemplateAudioProcessor::readTargets() const noexcept
{
    const auto& p = blockParameters;
    const float range = p.range.read(), emphasis = p.emphasis.read(), frequency = p.frequency.read(),
                numerator = p.rateNumerator.read(), denominator = p.rateDenominator.read();
    const bool syncOn = p.sync.read() != 0.0f;
    const float stereo = p.stereo.read(), depth = p.depth.read(), wet = p.mix.read();

    // Multiplications by the float nearest 1/100, 1/200 and 1/360, not divisions: the engine's sound
    // is defined by those roundings.
    return { range,
             1.0f - emphasis * 0.01f,
             syncOn ? syncedRate (numerator, denominator) : frequency,
             stereo * 0.0027777778f,
             depth * 0.005f,
             wet * 0.01f,
             syncOn };
}

float OrvantaTemplateAudioProcessor::syncedRate (float numerator, float denominator) const noexcept
{
    const float bpm = hostBpm.load();

    // A tempo below zero or not finite has no meaningful rate; the oscillator stands still. A tempo
    // of 0 gives 0 Hz through the formula itself.
    if (! std::isfinite (bpm) || bpm < 0.0f)
        return 0.0f;

    const auto n = (float) (int) numerator;
    const auto d = (float) (int) denominator;
    return 1.0f / ((n / d) * (240.0f / bpm));
}

void OrvantaTemplateAudioProcessor::updateTempoSync (const Transport& transport, const Targets& targets,
                                                     int numSamples) noexcept
{
    if (! (targets.syncOn && transport.playing))
    {
        wasPlaying = transport.playing;
        lastRateHz = targets.rate;
        lastSyncOn = targets.syncOn;
        lastTimeInSamples = transport.time;
        return;
    }

    if (! wasPlaying)
        syncResyncPending = true;

    // Compared with this block's length, so a change of block length also counts as a jump.
    const double jump = transport.time - (lastTimeInSamples + numSamples);
    if (jump > 1.0 || jump < -1.0)
        syncResyncPending = true;

    const bool resync = syncResyncPending || targets.rate != lastRateHz || ! lastSyncOn;

    wasPlaying = true;
    lastSyncOn = true;
    lastRateHz = targets.rate;
    lastTimeInSamples = transport.time;

    if (resync)
        resynchronise (transport);
}

void OrvantaTemplateAudioProcessor::resynchronise (const Transport& transport) noexcept
{
    constexpr double limit = 2147483648.0;
    int sample = -1;

    // A tempo of 0 or below, or not finite, and a position that is not finite or lies more than 2^31
    // samples before the start give no resynchronisation: a pre-roll position moves up by whole
    // notes, which a tempo of 0 or below never completes.
    if (transport.tempo > 0.0 && std::isfinite (transport.tempo))
    {
        const double samplesPerWholeNote = (double) sampleRate * 240.0 / transport.tempo;
        const double position = transport.ppq * 0.25 * samplesPerWholeNote;

        if (std::isfinite (position) && position >= -limit)
        {
            const double moved = movedUpByWholeNotes (position, samplesPerWholeNote);

            if (moved < limit)
                sample = (int) moved;
        }
    }

    syncResyncPending = false;
    coreL.lfo.resyncSample = sample;
    coreR.lfo.resyncSample = sample;
}

void OrvantaTemplateAudioProcessor::processPiece (float* chL, float* chR, int numSamples, const Targets& targets,
                                                  int ins, int outs) noexcept
{
    std::copy (chL, chL + numSamples, dryBufferL.get());

    if (ins > 1)
        std::copy (chR, chR + numSamples, dryBufferR.get());
    else if (outs > 1)
        std::copy (dryBufferL.get(), dryBufferL.get() + numSamples, dryBufferR.get());

    smooth (targets, numSamples);

    if (outs > 1)
        PsychedelicVibrato_Core::processPair (coreL, coreR, dryBufferL, dryBufferR, rangeBuffer, emphasisBuffer,
                                              rateBuffer, depthBuffer, stereoBuffer, wetBufferL, wetBufferR,
                                              numSamples);
    else
        coreL.processBlock (dryBufferL, rangeBuffer, emphasisBuffer, rateBuffer, depthBuffer, nullptr, wetBufferL,
                            numSamples);

    mix (dryBufferL, wetBufferL, outBufferL, numSamples);
    std::copy (outBufferL.get(), outBufferL.get() + numSamples, chL);

    if (outs > 1)
    {
        mix (dryBufferR, wetBufferR, outBufferR, numSamples);
        std::copy (outBufferR.get(), outBufferR.get() + numSamples, chR);
    }
}

void OrvantaTemplateAudioProcessor::smooth (const Targets& targets, int numSamples) noexcept
{
    rangeSmoother.process (targets.range, rangeBuffer, numSamples);
    emphasisSmoother.process (targets.emphasis, emphasisBuffer, numSamples);
    depthSmoother.process (targets.depth, depthBuffer, numSamples);
    rateSmoother.process (targets.rate, rateBuffer, numSamples);
    stereoSmoother.process (targets.stereo, stereoBuffer, numSamples);
    mixSmoother.process (targets.mix, mixBuffer, numSamples);
}

void OrvantaTemplateAudioProcessor::mix (const float* dry, const float* wet, float* out, int numSamples) const noexcept
{
    for (int i = 0; i < numSamples; ++i)
        out[i] = (1.0f - mixBuffer[i]) * dry[i] + wet[i] * mixBuffer[i];
}

double OrvantaTemplateAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool OrvantaTemplateAudioProcessor::acceptsMidi() const            { return false; }
bool OrvantaTemplateAudioProcessor::producesMidi() const           { return false; }
bool OrvantaTemplateAudioProcessor::isMidiEffect() const           { return false; }

void OrvantaTemplateAudioProcessor::reset()
{
    resetRequested = true;
}

juce::AudioProcessorEditor* OrvantaTemplateAudioProcessor::createEditor()
{
    return new OrvantaTemplateAudioProcessorEditor (*this);
}

bool OrvantaTemplateAudioProcessor::hasEditor() const { return true; }

int OrvantaTemplateAudioProcessor::getNumPrograms()                                 { return 1; }
int OrvantaTemplateAudioProcessor::getCurrentProgram()                              { return 0; }
void OrvantaTemplateAudioProcessor::setCurrentProgram (int)                         {}
const juce::String OrvantaTemplateAudioProcessor::getProgramName (int)              { return {}; }
void OrvantaTemplateAudioProcessor::changeProgramName (int, const juce::String&)    {}

void OrvantaTemplateAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    copyXmlToBinary (presetManager.getStateXml(), destData);
}

void OrvantaTemplateAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The framework's XML block, read here rather than by the framework, so that its parser never
    // sees the host's bytes.
    if (sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != xmlBlockMagic)
        return;

    const auto length = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto* text = static_cast<const char*> (data) + 8;
    const auto* end = text + juce::jmax (0, juce::jmin (length, sizeInBytes - 8));

    // The text ends at its length, at the end of the data or at a zero byte, whichever comes first:
    // the framework decodes it as a C string, and its own blocks end in a zero byte, which a length
    // beyond the text takes in.
    const auto root = orvanta::readDocument (text, (size_t) (std::find (text, end, '\0') - text));
    presetManager.setStateXml (root.get());
}

bool OrvantaTemplateAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();
    const auto mono = juce::AudioChannelSet::mono();
    const auto stereo = juce::AudioChannelSet::stereo();

    return (in == mono && (out == mono || out == stereo)) || (in == stereo && out == stereo);
}

juce::AudioProcessorValueTreeState& OrvantaTemplateAudioProcessor::getValueTreeState() { return valueTreeState; }
orvanta::PresetManager& OrvantaTemplateAudioProcessor::getPresetManager()              { return presetManager; }
orvanta::PreferenceManager& OrvantaTemplateAudioProcessor::getPreferenceManager()      { return preferenceManager; }

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new OrvantaTemplateAudioProcessor();
}
