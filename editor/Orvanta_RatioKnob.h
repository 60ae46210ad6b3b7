#pragma once

#include "editor/Orvanta_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta
{

/** The tempo-synced rate as a fraction: numerator over a bar over denominator, inside a ring.

    A press in the upper half drags the numerator, one in the lower half the denominator; a
    double click or an alt-press resets both.
*/
class Orvanta_RatioKnob : public juce::Component,
                          public Orvanta_ParameterListener
{
public:
    Orvanta_RatioKnob (juce::AudioProcessorValueTreeState& valueTreeState,
                       juce::String numeratorId,
                       juce::String denominatorId);
    ~Orvanta_RatioKnob() override;

    void setNumeratorValue (float value);
    void setDenominatorValue (float value);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Orvanta_ParameterAttachment numeratorAttachment;
    Orvanta_ParameterAttachment denominatorAttachment;
    juce::String numeratorText { "0" };
    juce::String denominatorText { "0" };
    float numeratorValue = 0.0f;
    float denominatorValue = 0.0f;
    int activePart = 0;
    float lastMouseY = 0.0f;
    float resetting = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_RatioKnob)
};

} // namespace orvanta
