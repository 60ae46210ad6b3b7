#pragma once

#include "engine/ParameterSmoother.h"
#include "engine/PreferenceManager.h"
#include "engine/PresetManager.h"
#include "engine/PsychedelicVibrato_Core.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

/** The plug-in instance: parameters, presets, preferences and the vibrato engine. */
class OrvantaTemplateAudioProcessor : public juce::AudioProcessor
{
public:
    OrvantaTemplateAudioProcessor();
    ~OrvantaTemplateAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    void reset() override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorValueTreeState& getValueTreeState();
    orvanta::PresetManager& getPresetManager();
    orvanta::PreferenceManager& getPreferenceManager();

    /** Host tempo of the latest block, read by the editor's BPM readout. */
    std::atomic<float> hostBpm;

private:
    friend struct ProcessorProbe;

    /** The parameter values of one block, in the engine's units. */
    struct Targets
    {
        float range, emphasis, rate, stereo, depth, mix;
        bool syncOn;
    };

    /** The host's transport for one block, each value with its default when not reported. */
    struct Transport
    {
        double tempo = 120.0, ppq = 0.0, time = 0.0;
        bool playing = false;
    };

    void addParameters();
    void takePendingReset() noexcept;
    Transport readTransport() const noexcept;
    Targets readTargets() const noexcept;
    float syncedRate (float numerator, float denominator) const noexcept;
    void updateTempoSync (const Transport& transport, const Targets& targets, int numSamples) noexcept;
    void resynchronise (const Transport& transport) noexcept;
    void processPiece (float* chL, float* chR, int numSamples, const Targets& targets, int ins, int outs) noexcept;
    void smooth (const Targets& targets, int numSamples) noexcept;
    void mix (const float* dry, const float* wet, float* out, int numSamples) const noexcept;

    /** A parameter that every block reads: its raw value and the parameter itself. */
    struct BlockParameter
    {
        std::atomic<float>* raw;
        const juce::RangedAudioParameter* parameter;

        /** The raw value, or the parameter's default where the value lies outside its range. */
        float read() const noexcept;
    };

    /** The parameters that every block reads, found by ID once at construction instead of in
        every block. */
    struct BlockParameters
    {
        BlockParameter range, emphasis, frequency, rateNumerator, rateDenominator, sync, stereo, depth, mix;
    };

    juce::AudioProcessorValueTreeState valueTreeState;
    orvanta::PresetManager presetManager;
    orvanta::PreferenceManager preferenceManager;
    std::atomic<bool> resetRequested { false };

    juce::HeapBlock<float> dryBufferL, dryBufferR, wetBufferL, wetBufferR, outBufferL, outBufferR;
    juce::HeapBlock<float> rangeBuffer, emphasisBuffer, rateBuffer, stereoBuffer, depthBuffer, mixBuffer;
    ParameterSmoother rangeSmoother, emphasisSmoother, rateSmoother, stereoSmoother, depthSmoother, mixSmoother;
    float sampleRate = 0.0f;

    /** Room in each block buffer; 0 until a prepareToPlay gives a positive size. */
    int preparedBlockSize = 0;

    PsychedelicVibrato_Core coreL, coreR;

    bool syncResyncPending = false;
    bool wasPlaying = false;
    double lastTimeInSamples = 0.0;
    float lastRateHz = 0.0f;
    bool lastSyncOn = false;

    BlockParameters blockParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaTemplateAudioProcessor)
};
