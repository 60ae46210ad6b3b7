#pragma once

#include "editor/Orvanta_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta
{

/** The on/off control: a ring, filled while its parameter is on, toggled by a mouse press. */
class Orvanta_DotSwitch : public juce::Component,
                          public Orvanta_ParameterListener
{
public:
    enum ColourIds
    {
        switchColourId = 0x2000801
    };

    Orvanta_DotSwitch (juce::AudioProcessorValueTreeState& valueTreeState, juce::String parameterId);
    ~Orvanta_DotSwitch() override;

    void setOn (bool shouldBeOn);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Orvanta_ParameterAttachment attachment;
    bool isOn = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_DotSwitch)
};

} // namespace orvanta
