/*
 * Turns pointer gestures and screenshots into command lines for xdotool and import, which all go
 * through run(). That starts the tool, pumps the message loop until it ends, and leaves the reason
 * in lastError when it returns false.
 */
#include "DesktopRobot.h"

#include "support/MessageLoop.h"

namespace orvanta::test
{
namespace
{
constexpr int toolTimeoutMs = 10000;

juce::StringArray xdotoolMoveTo (juce::Point<int> position)
{
    return { "mousemove", juce::String (position.x), juce::String (position.y) };
}
} // namespace

bool DesktopRobot::dragUp (juce::Point<int> from, int distance, int steps)
{
    juce::StringArray command { "xdotool" };
    command.addArray (xdotoolMoveTo (from));
    command.addArray ({ "mousedown", "1" });

    // Multiplying before dividing makes the last move land exactly on the full distance: 10 pixels
    // in 3 steps gives offsets of -3, -6 and -10.
    for (int step = 1; step <= steps; ++step)
        command.addArray (xdotoolMoveTo (from.translated (0, -distance * step / steps)));

    command.addArray ({ "mouseup", "1" });
    return run (command);
}

bool DesktopRobot::click (juce::Point<int> at)
{
    juce::StringArray command { "xdotool" };
    command.addArray (xdotoolMoveTo (at));
    command.addArray ({ "click", "1" });
    return run (command);
}

juce::Image DesktopRobot::captureScreen()
{
    // Every capture writes to the same temporary file, so a new one replaces the last.
    const auto& file = screenshot.getFile();

    if (! run ({ "import", "-window", "root", "png:" + file.getFullPathName() }))
        return {};

    return juce::ImageFileFormat::loadFrom (file);
}

bool DesktopRobot::run (const juce::StringArray& command)
{
    juce::ChildProcess tool;

    if (! tool.start (command))
    {
        lastError = command[0] + " could not be started";
        return false;
    }

    // A tool still running at the time limit is killed, so a hung one can't stall the test.
    if (! pumpUntil ([&] { return ! tool.isRunning(); }, toolTimeoutMs))
    {
        tool.kill();
        lastError = command.joinIntoString (" ") + ": no end within " + juce::String (toolTimeoutMs) + " ms";
        return false;
    }

    const auto output = tool.readAllProcessOutput();

    if (tool.getExitCode() != 0)
    {
        lastError = command.joinIntoString (" ") + ": " + output;
        return false;
    }

    return true;
}

} // namespace orvanta::test
