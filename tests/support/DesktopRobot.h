#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta::test
{

/** Works the X display from outside this process, as a user would: real pointer input through
    xdotool, and screenshots of what the X server shows through ImageMagick's import.

    This process's message loop keeps running while each tool runs, so that its windows answer the
    input as they would in a host.
*/
class DesktopRobot
{
public:
    /** Presses the left button at `from`, moves the pointer `distance` pixels up in `steps` equal
        moves and releases it there. */
    bool dragUp (juce::Point<int> from, int distance, int steps);

    /** Presses and releases the left button at `at`. */
    bool click (juce::Point<int> at);

    /** The whole screen; an invalid image when the screenshot failed. */
    juce::Image captureScreen();

    /** What the last tool that failed reported. */
    juce::String lastError;

private:
    bool run (const juce::StringArray& command);

    juce::TemporaryFile screenshot { ".png" };
};

} // namespace orvanta::test
