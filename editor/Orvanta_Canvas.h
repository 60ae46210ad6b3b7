#pragma once

#include "editor/Orvanta_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace orvanta
{

/** The animated waveform across the top of the editor: a picture of the settings, not of the audio.
    Each paint draws four traces and advances the animation by one step, so the panel's repaint
    timer sets the scrolling rate. */
class Orvanta_Canvas : public juce::Component,
                       public Orvanta_ParameterListener
{
public:
    enum ColourIds
    {
        waveColourId = 0x2000400
    };

    Orvanta_Canvas (juce::AudioProcessorValueTreeState& valueTreeState,
                    juce::String depthId,
                    juce::String frequencyId,
                    juce::String rateNumeratorId,
                    juce::String rateDenominatorId,
                    juce::String syncId,
                    juce::String stereoId,
                    juce::String rangeId,
                    juce::String emphasisId);
    ~Orvanta_Canvas() override;

    void paint (juce::Graphics& g) override;
    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

    /** Height of the wave as a share of the canvas height. */
    float getAmplitude() const;

    /** Advance of the animation per paint, in cycles. */
    float getPhaseStep() const;

    /** Extends the path by the trace of one pass (0 to 3): one new sub-path of width + 5 points. */
    void addTrace (juce::Path& path, int pass, float width, float height) const;

    /** Animation position in cycles, in [0, 1). */
    float getWavePhase() const { return wavePhase; }

private:
    /** The eight bindings in member order. */
    std::array<Orvanta_ParameterAttachment*, 8> attachments();

    Orvanta_ParameterAttachment depthAttachment;
    Orvanta_ParameterAttachment frequencyAttachment;
    Orvanta_ParameterAttachment rateNumeratorAttachment;
    Orvanta_ParameterAttachment rateDenominatorAttachment;
    Orvanta_ParameterAttachment syncAttachment;
    Orvanta_ParameterAttachment stereoAttachment;
    Orvanta_ParameterAttachment rangeAttachment;
    Orvanta_ParameterAttachment emphasisAttachment;

    float depthValue = 0.0f;
    float frequencyValue = 0.0f;
    float rateNumeratorValue = 0.0f;
    float rateDenominatorValue = 0.0f;
    float syncValue = 0.0f;
    float rangeValue = 0.0f;
    float emphasisValue = 0.0f;
    float wavePhase = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_Canvas)
};

} // namespace orvanta
