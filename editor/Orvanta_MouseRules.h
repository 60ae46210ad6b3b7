#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The mouse rules that the knob and the ratio knob share. */
namespace orvanta::MouseRules
{

/** A double (or multiple) click, or a press with alt held, resets instead of dragging. */
inline bool isResetPress (const juce::MouseEvent& event)
{
    return event.getNumberOfClicks() > 1 || event.mods.isAltDown();
}

/** The vertical movement since the last press or drag step, upward positive, in the control's
    own (logical) pixels, so the editor's zoom does not change the drag rate. */
inline float takeUpwardMovement (float& lastMouseY, const juce::MouseEvent& event)
{
    const auto dy = lastMouseY - event.position.y;
    lastMouseY = event.position.y;
    return dy;
}

} // namespace orvanta::MouseRules
