#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvanta
{

/** Implemented by every control that shows a parameter; always called on the message thread. */
class Orvanta_ParameterListener
{
public:
    virtual ~Orvanta_ParameterListener() = default;

    /** The parameter's new value in its own units (hertz, the integer, 0 or 1 for a switch). */
    virtual void parameterChanged (juce::RangedAudioParameter* parameter, float value) = 0;
};

/** Binds one control to one parameter of the tree, found by its ID.

    Changes of the parameter made on any thread reach the listener on the message thread: at once
    when made there, otherwise as one asynchronous delivery of the latest value. An ID that the
    tree does not hold leaves the attachment unbound, and then every operation does nothing.
*/
class Orvanta_ParameterAttachment
{
public:
    Orvanta_ParameterAttachment (juce::AudioProcessorValueTreeState& valueTreeState, juce::String parameterId);
    ~Orvanta_ParameterAttachment();

    /** Stores the listener and, when bound and not null, pushes the current value to it. */
    void setListener (Orvanta_ParameterListener* newListener);

    /** Sets the parameter within a gesture; nothing happens when the snapped value equals the current one. */
    void setNormalisedValue (float value);

    void beginGesture();
    void endGesture();
    void resetToDefault();

    /** The bound parameter's ID, or an empty string when unbound. */
    juce::String getParameterId() const;

private:
    void parameterChangeCallback (float value);

    juce::RangedAudioParameter* parameter = nullptr;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    std::unique_ptr<juce::ParameterAttachment> attachment;
    Orvanta_ParameterListener* listener = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_ParameterAttachment)
};

} // namespace orvanta
