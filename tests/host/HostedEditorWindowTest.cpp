#include "support/DesktopRobot.h"
#include "support/HostedPlugin.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The built plug-in's editor in a real top-level window, worked and looked at from outside the
// process: pointer input comes from the X server, and colours are read from screenshots of it.
namespace
{

using namespace orvanta::test;

// How long the display and the plug-in get to show a change; only a failing check waits that long.
constexpr int waitLimitMs = 10000;

/** A colour expected at a point of the editor, in its logical (unscaled) pixels. */
struct ExpectedPixel
{
    const char* what;
    juce::Point<float> logical;
    juce::uint32 rgb;
};

constexpr juce::uint32 background = 0x2A2A2A;
constexpr juce::uint32 blue = 0x52B4EB;
constexpr juce::uint32 yellow = 0xD9E360;
constexpr juce::uint32 red = 0xE65758;

// A knob's pointer dot circles its disc's centre without reaching it, so the centre shows the
// disc's colour at every value.
const juce::Point<float> rangeKnobCentre { 59.0f, 243.0f };
const juce::Point<float> scaleUpGlyph { 489.0f, 321.0f };

const std::vector<ExpectedPixel> editorBackground {
    { "background under the canvas", { 250.0f, 195.0f }, background },
    { "background right of the canvas", { 490.0f, 60.0f }, background },
};

/** Counts the ends of the gestures that the plug-in reports to the host on a parameter. */
class GestureEnds : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureEnds (juce::AudioProcessorParameter& parameterToWatch) : parameter (parameterToWatch)
    {
        parameter.addListener (this);
    }

    ~GestureEnds() override { parameter.removeListener (this); }

    int count = 0;

private:
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int, bool starting) override { count += starting ? 0 : 1; }

    juce::AudioProcessorParameter& parameter;
};

juce::String hex (juce::uint32 rgb)
{
    return "0x" + juce::String::toHexString ((int) rgb).paddedLeft ('0', 6).toUpperCase();
}

/** The plug-in loaded from the built bundle, its editor in a window of its own, in a fresh home. */
class HostedEditorWindow : public TemporaryHome
{
protected:
    void SetUp() override
    {
        TemporaryHome::SetUp();

        plugin = loadBuiltPlugin();
        ASSERT_NE (plugin, nullptr);
        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        window = std::make_unique<juce::DocumentWindow> ("Lumivex", juce::Colours::black, 0);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (60, 60);
        window->setVisible (true);

        // Input reaches the plug-in once its own window is mapped and has painted.
        ASSERT_EQ (waitForScreen (editorBackground), "");
    }

    void TearDown() override
    {
        window.reset();
        editor.reset();
        plugin.reset();
        TemporaryHome::TearDown();
    }

    /** Where a logical point of the editor lies on the screen at `scale`. */
    juce::Point<int> onScreen (juce::Point<float> logical, float scale = 1.0f) const
    {
        return editor->getScreenPosition() + (logical * scale).roundToInt();
    }

    /** Takes screenshots until all of `pixels` show their colours or the time is up; what the last
        one showed wrong, empty when nothing. */
    juce::String waitForScreen (const std::vector<ExpectedPixel>& pixels, float scale = 1.0f)
    {
        juce::StringArray wrong;
        pumpUntil ([&]
                   {
                       wrong = mismatches (robot.captureScreen(), pixels, scale);
                       return wrong.isEmpty();
                   },
                   waitLimitMs);
        return wrong.joinIntoString ("; ");
    }

    juce::StringArray mismatches (const juce::Image& screen, const std::vector<ExpectedPixel>& pixels, float scale) const
    {
        if (! screen.isValid())
            return { "no screenshot: " + robot.lastError };

        juce::StringArray wrong;

        for (const auto& pixel : pixels)
        {
            const auto at = onScreen (pixel.logical, scale);
            const auto rgb = screen.getPixelAt (at.x, at.y).getARGB() & 0xFFFFFFu;

            if (rgb != pixel.rgb)
                wrong.add (juce::String (pixel.what) + " at " + at.toString() + " is " + hex (rgb)
                           + ", not " + hex (pixel.rgb));
        }

        return wrong;
    }

    /** "EditorScale" as the settings file in the home folder holds it; NaN when it holds none. */
    double storedScale() const
    {
        if (const auto xml = juce::parseXML (settingsFile()))
            for (const auto* value : xml->getChildWithTagNameIterator ("VALUE"))
                if (value->getStringAttribute ("name") == "EditorScale")
                    return value->getDoubleAttribute ("val");

        return std::nan ("");
    }

    juce::File settingsFile() const { return home.getChildFile ("Orvanta/Lumivex/Lumivex.settings"); }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
    DesktopRobot robot;
};

TEST_F (HostedEditorWindow, ShowsTheBackgroundAndEachKnobDiscInItsSectionColour)
{
    EXPECT_EQ (waitForScreen ({
                   { "Range knob", rangeKnobCentre, blue },
                   { "Emphasis knob", { 127.0f, 243.0f }, blue },
                   { "Depth knob", { 195.0f, 243.0f }, yellow },
                   { "Frequency knob", { 307.0f, 243.0f }, yellow },
                   { "Stereo knob", { 375.0f, 243.0f }, yellow },
                   { "Mix knob", { 443.0f, 243.0f }, red },
                   { "background between the knobs", { 93.0f, 243.0f }, background },
               }),
               "");
}

TEST_F (HostedEditorWindow, APointerDragOfAHundredPixelsUpTurnsRangeByThreeTenthsOfItsRange)
{
    auto* range = findHostedParameter (*plugin, "Range");
    ASSERT_NE (range, nullptr);
    const auto start = range->getValue();
    ASSERT_FLOAT_EQ (start, 0.5f);

    GestureEnds gestureEnds (*range);
    ASSERT_TRUE (robot.dragUp (onScreen (rangeKnobCentre), 100, 10)) << robot.lastError;
    ASSERT_TRUE (pumpUntil ([&] { return gestureEnds.count > 0; }, waitLimitMs)) << "the drag's gesture never ended";

    EXPECT_NEAR (range->getValue() - start, 0.3f, 1.0e-4f);
}

TEST_F (HostedEditorWindow, APressOnTheScaleUpGlyphGrowsTheWindowAndStoresTheNewScale)
{
    const juce::Rectangle<int> opened { 498, 330 };
    ASSERT_EQ (editor->getLocalBounds(), opened);
    EXPECT_FALSE (settingsFile().exists());

    ASSERT_TRUE (robot.click (onScreen (scaleUpGlyph))) << robot.lastError;
    ASSERT_TRUE (pumpUntil ([&] { return editor->getLocalBounds() != opened; }, waitLimitMs))
        << "the editor kept its size";

    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (597, 396));
    EXPECT_EQ (window->getContentComponent()->getBounds(), window->getLocalBounds()) << "the window fits its editor";
    EXPECT_EQ (waitForScreen ({
                   { "Mix knob, scaled", { 443.0f, 243.0f }, red },
                   { "background beyond the old size", { 466.0f, 320.0f }, background },
               },
                              1.2f),
               "");
    EXPECT_DOUBLE_EQ (storedScale(), (double) 1.2f);
}

} // namespace
