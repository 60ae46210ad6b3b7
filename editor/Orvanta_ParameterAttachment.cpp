/*
 * Carries values both ways between a control and its parameter. Control input is snapped and
 * compared before the host is notified, while parameter changes pass through the framework
 * attachment to the one registered listener. An unknown ID leaves both the parameter and the
 * attachment null, which the methods test before use.
 */
#include "editor/Orvanta_ParameterAttachment.h"

#include <cmath>
#include <limits>

namespace orvanta
{
namespace
{

bool equalWithinFloatTolerance (float a, float b)
{
    const auto difference = std::abs (a - b);
    // The tolerance is relative: around 0.5, values up to about 6e-8 apart count as equal. The
    // absolute bound covers values next to zero.
    return difference <= std::numeric_limits<float>::min()
        || difference <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

} // namespace

Orvanta_ParameterAttachment::Orvanta_ParameterAttachment (juce::AudioProcessorValueTreeState& tree,
                                                          juce::String parameterId)
    : valueTreeState (&tree)
{
    parameter = tree.getParameter (parameterId);

    if (parameter != nullptr)
        attachment = std::make_unique<juce::ParameterAttachment> (
            *parameter, [this] (float value) { parameterChangeCallback (value); }, nullptr);
}

Orvanta_ParameterAttachment::~Orvanta_ParameterAttachment()
{
    // Releasing the framework attachment unhooks it from the parameter and cancels a delivery
    // that another thread may have posted just before.
    attachment.reset();
    listener = nullptr;
}

void Orvanta_ParameterAttachment::setListener (Orvanta_ParameterListener* newListener)
{
    // Stored before the initial update, which calls back into this listener at once on the message
    // thread.
    listener = newListener;

    if (attachment != nullptr && listener != nullptr)
        attachment->sendInitialUpdate();
}

void Orvanta_ParameterAttachment::setNormalisedValue (float value)
{
    if (parameter == nullptr)
        return;

    // The round trip through the real range applies the parameter's mapping and snapping.
    const auto snapped = parameter->convertTo0to1 (parameter->convertFrom0to1 (value));

    // With whole steps over 0..4, for example, 0.3 snaps to 0.25; if that is already the value,
    // the host hears nothing.
    if (! equalWithinFloatTolerance (snapped, parameter->getValue()))
        parameter->setValueNotifyingHost (snapped);
}

void Orvanta_ParameterAttachment::beginGesture()
{
    if (attachment != nullptr)
        attachment->beginGesture();
}

void Orvanta_ParameterAttachment::endGesture()
{
    if (attachment != nullptr)
        attachment->endGesture();
}

void Orvanta_ParameterAttachment::resetToDefault()
{
    // The default is already normalised, so it needs no conversion first.
    if (parameter != nullptr)
        setNormalisedValue (parameter->getDefaultValue());
}

juce::String Orvanta_ParameterAttachment::getParameterId() const
{
    return parameter != nullptr ? parameter->getParameterID() : juce::String();
}

void Orvanta_ParameterAttachment::parameterChangeCallback (float value)
{
    if (listener != nullptr)
        listener->parameterChanged (parameter, value);
}

} // namespace orvanta
