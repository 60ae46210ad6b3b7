#pragma once

#include "editor/Orvanta_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta
{

/** The rotary control: a disc whose pointer dot turns with the parameter's normalised value.

    A vertical drag changes the value by a fixed amount per logical pixel (a tenth of it with
    shift); a double click or an alt-press resets the parameter to its default.
*/
class Orvanta_Knob : public juce::Component,
                     public Orvanta_ParameterListener
{
public:
    enum ColourIds
    {
        pointerColourId = 0x2000300,
        knobColourId = 0x2000301
    };

    Orvanta_Knob (juce::AudioProcessorValueTreeState& valueTreeState, juce::String parameterId);
    ~Orvanta_Knob() override;

    /** Draws the given normalised value, limited to 0..1. */
    void setValue (float value);

    /** Adds the centre marker at the top; called before the knob is first drawn. */
    void setBipolar();

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Orvanta_ParameterAttachment attachment;
    bool bipolar = false;
    float normalisedValue = 0.0f;
    float lastMouseY = 0.0f;
    float resetting = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_Knob)
};

} // namespace orvanta
