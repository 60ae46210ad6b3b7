#include "editor/OrvantaColours.h"
#include "editor/PresetController.h"
#include "engine/OrvantaConstants.h"
#include "support/EditorTestSupport.h"
#include "support/PresetFiles.h"
#include "support/ProcessorInHome.h"

#include <gtest/gtest.h>

namespace
{

using orvanta::Orvanta_ShapeButton;
using orvanta::Orvanta_TextButton;
using orvanta::PresetController;
using orvanta::test::paintedImage;
using namespace presetFiles;

bool sameImages (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** The bar on a panel in a window, driven through the window's peer as the windowing system would. */
class PresetControllerTest : public ProcessorInHome
{
protected:
    void SetUp() override
    {
        ProcessorInHome::SetUp();

        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "needs a display (run under xvfb-run)";

        panel.setBounds (0, 0, 498, 330);
        bar = std::make_unique<PresetController> (panel, presets(), 498);
        panel.addToDesktop (0);
        panel.setVisible (true);
    }

    void TearDown() override
    {
        bar.reset();
        panel.removeFromDesktop();
        ProcessorInHome::TearDown();
    }

    juce::File factoryFolder() const { return productPresetFolder().getChildFile ("Factory"); }
    juce::File userFolder() const { return productPresetFolder().getChildFile ("User"); }

    /** A press and release of the left mouse button at the panel's point, with the keys held. */
    void click (juce::Point<int> at, juce::ModifierKeys keys = {})
    {
        mouse (at, keys.withFlags (juce::ModifierKeys::leftButtonModifier));
        mouse (at, keys);
    }

    void clickOn (juce::Rectangle<int> button, juce::ModifierKeys keys = {}) { click (button.getCentre(), keys); }

    /** The name as the bar paints it, told by painting a name button of the same size. */
    bool showsName (const juce::String& name)
    {
        auto* shown = dynamic_cast<Orvanta_TextButton*> (panel.getComponentAt (nameBounds.getCentre()));

        if (shown == nullptr)
            return false;

        Orvanta_TextButton expected;
        expected.setSize (shown->getWidth(), shown->getHeight());
        expected.setColour (Orvanta_TextButton::buttonColourId, orvanta::Colours::white);
        expected.setDisplayText (name);
        return sameImages (paintedImage (*shown), paintedImage (expected));
    }

    const juce::Rectangle<int> nameBounds { 150, 15, 198, 20 };
    const juce::Rectangle<int> previousBounds { 387, 16, 20, 20 };
    const juce::Rectangle<int> nextBounds { 412, 16, 20, 20 };
    const juce::Rectangle<int> loadBounds { 437, 16, 20, 20 };
    const juce::Rectangle<int> saveBounds { 464, 16, 20, 20 };

    juce::Component panel;
    std::unique_ptr<PresetController> bar;

private:
    void mouse (juce::Point<int> at, juce::ModifierKeys modifiers)
    {
        panel.getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), modifiers,
                                           juce::MouseInputSource::defaultPressure,
                                           juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }
};

TEST_F (PresetControllerTest, FiveButtonsAtTheirBoundsWithTheirGlyphsAndColours)
{
    struct Case
    {
        juce::Rectangle<int> bounds;
        int shape;      // -1 for the name button
    };

    const Case cases[] = { { nameBounds, -1 }, { previousBounds, 2 }, { nextBounds, 3 },
                           { loadBounds, 5 }, { saveBounds, 4 } };

    ASSERT_EQ (panel.getNumChildComponents(), 5);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds.toString());
        auto* button = dynamic_cast<juce::Button*> (panel.getComponentAt (c.bounds.getCentre()));
        ASSERT_NE (button, nullptr);
        EXPECT_EQ (button->getBounds(), c.bounds);
        EXPECT_TRUE (button->isVisible());
        EXPECT_EQ (button->findColour (orvanta::buttonColourId), orvanta::Colours::white);
        EXPECT_EQ (button->findColour (orvanta::buttonDownColourId), orvanta::Colours::grey);

        if (c.shape >= 0)
        {
            Orvanta_ShapeButton expected;
            expected.setSize (20, 20);
            expected.setShape (c.shape);
            expected.setColour (Orvanta_ShapeButton::buttonColourId, orvanta::Colours::white);
            EXPECT_TRUE (sameImages (paintedImage (*button), paintedImage (expected)));
        }
    }
}

TEST_F (PresetControllerTest, ShowsDefaultAtStart)
{
    EXPECT_TRUE (showsName ("Default"));
    EXPECT_FALSE (showsName ("Defaults"));
}

TEST_F (PresetControllerTest, PreviousAndNextStepThroughThePresetFilesAndTheNameFollows)
{
    for (auto name : { "Alpha", "Default", "Echo" })
        writeFile (factoryFolder().getChildFile (juce::String (name) + ".ov"), ownPreset (10.0f));

    struct Step
    {
        juce::Rectangle<int> button;
        const char* shown;
    };

    for (const auto& step : { Step { nextBounds, "Echo" }, Step { nextBounds, "Alpha" },
                              Step { previousBounds, "Echo" }, Step { previousBounds, "Default" } })
    {
        clickOn (step.button);
        pumpMessages();
        EXPECT_EQ (presets().getCurrentPresetName(), step.shown);
        EXPECT_TRUE (showsName (step.shown)) << step.shown;
    }
}

TEST_F (PresetControllerTest, AForeignNeighbourShowsTheAlertAndKeepsTheName)
{
    writeFile (factoryFolder().getChildFile ("Default.ov"), ownPreset (10.0f));
    writeFile (factoryFolder().getChildFile ("Foreign.ov"),
               presetText ("Orvanta product=\"Other\"", parametersWithMix (20.0f)));

    clickOn (nextBounds);

    EXPECT_EQ (waitForAlertWindows().size(), 1u);
    EXPECT_TRUE (showsName ("Default"));
}

TEST (UserPresetPathTest, TheFactoryFolderGivesWayToTheUserFolderInEitherSpelling)
{
    struct Case
    {
        const char* path;
        const char* separator;
        juce::String expected;
    };

    const Case cases[] = {
        { "/h/Presets/Factory/Default.ov", "/", "/h/Presets/User/Default.ov" },
        { "/Factory/h/Factory/A.ov", "/", "/User/h/User/A.ov" },
        { "/h/Presets/factory/A.ov", "/", "/h/Presets/factory/A.ov" },
        { "/h/Presets/MyFactory/A.ov", "/", "/h/Presets/MyFactory/A.ov" },
        { "C:\\P\\Presets\\Factory\\Default.ov", "\\", "C:\\P\\Presets\\User\\Default.ov" },
        { "C:/P/Presets/Factory/Default.ov", "\\", "C:/P/Presets/Factory/Default.ov" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (orvanta::userPresetPathFor (c.path, c.separator), c.expected) << c.path;
}

} // namespace
