#pragma once

#include "engine/PreferenceManager.h"
#include "engine/PresetManager.h"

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
    void addParameters();

    juce::AudioProcessorValueTreeState valueTreeState;
    orvanta::PresetManager presetManager;
    orvanta::PreferenceManager preferenceManager;
    std::atomic<bool> resetRequested { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvantaTemplateAudioProcessor)
};
