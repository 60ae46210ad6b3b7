#pragma once

#include "editor/Orvanta_ParameterAttachment.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta
{

/** Shows the current value text of one parameter, with "deg" written as a degree sign. */
class Orvanta_Label : public juce::Label,
                      public Orvanta_ParameterListener
{
public:
    Orvanta_Label (juce::AudioProcessorValueTreeState& valueTreeState, juce::String parameterId);
    ~Orvanta_Label() override;

    void parameterChanged (juce::RangedAudioParameter* parameter, float value) override;

private:
    Orvanta_ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_Label)
};

} // namespace orvanta
