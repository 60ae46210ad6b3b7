#include "engine/OrvantaTemplateAudioProcessor.h"
#include "engine/OrvantaConstants.h"
#include "engine/ParameterFactory.h"

OrvantaTemplateAudioProcessor::OrvantaTemplateAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      hostBpm (120.0f),
      valueTreeState (*this, nullptr),
      presetManager (valueTreeState)
{
    addParameters();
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

    valueTreeState.state = juce::ValueTree (juce::Identifier ("Parameters"));
}

const juce::String OrvantaTemplateAudioProcessor::getName() const
{
    return orvanta::kProductName;
}

void OrvantaTemplateAudioProcessor::prepareToPlay (double, int)
{
    resetRequested = true;
}

void OrvantaTemplateAudioProcessor::releaseResources()
{
}

void OrvantaTemplateAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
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
    return new juce::GenericAudioProcessorEditor (*this);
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
    const auto root = getXmlFromBinary (data, sizeInBytes);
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
