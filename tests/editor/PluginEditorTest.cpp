/*
 * Opens the plugin window at stored zoom values, presses its two scale controls and switches Sync,
 * then checks the window's size, the panel's transform, the settings file and the rate controls on
 * show. A press changes the zoom by 0.2 within 0.8 to 2.0, resizes the window and stores the
 * result, while the controls keep their unscaled coordinates inside the transformed panel. Where a
 * test changes the settings file, it does so before opening the editor, which reads the zoom from
 * it.
 */
#include "editor/OrvantaColours.h"
#include "support/AllocationCounter.h"
#include "support/EditorInHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace
{

using namespace orvanta;
using test::EditorInHome;
using test::mouseEventAt;
using test::paintedImage;
using test::pixelShows;

/** Records the window's visibility changes. */
struct VisibilityRecorder : juce::ComponentListener
{
    // The entries keep the order of the changes, so a test can tell hiding before the resize from
    // showing after it.
    void componentVisibilityChanged (juce::Component& component) override
    {
        changes.push_back (component.isVisible() ? "shown" : "hidden");
    }

    std::vector<std::string> changes;
};

class PluginEditorTest : public EditorInHome
{
protected:
    /** Presses and releases the control at the panel's logical point, as the mouse would. */
    void pressAt (juce::Point<int> point)
    {
        // The point is in the panel's own coordinates, which its transform does not affect, so the
        // same point finds the same control at any zoom. A failed ASSERT leaves only this helper,
        // and the calling test carries on.
        auto* control = panel().getComponentAt (point);
        ASSERT_NE (control, nullptr);
        const auto local = control->getLocalPoint (&panel(), point).toFloat();
        control->mouseDown (mouseEventAt (*control, local.x, local.y));
        control->mouseUp (mouseEventAt (*control, local.x, local.y, {}));
    }

    // These points lie 10 pixels in from the lower right and upper left corners of the 498 by 330
    // panel.
    void pressScaleUp() { pressAt ({ 488, 320 }); }
    void pressScaleDown() { pressAt ({ 10, 10 }); }

    juce::String size() const { return juce::String (editor->getWidth()) + " x " + juce::String (editor->getHeight()); }

    /** The zoom that the panel's transform applies. */
    float transformScale() { return panel().getTransform().mat00; }
};

TEST_F (PluginEditorTest, OpensAtTheStoredScale)
{
    // Sizes are truncated: 498 × 1.25 = 622.5 gives 622. The float nearest 1.3 is slightly
    // smaller, so 330 times it falls just short of 429 and gives 428. Text that is no number opens
    // at the lower limit, while a missing file opens at 1.0.
    const struct { const char* stored; const char* size; float scale; } cases[] = {
        { nullptr, "498 x 330", 1.0f },
        { "0.5", "398 x 264", 0.8f },
        { "1.25", "622 x 412", 1.25f },
        { "1.3", "647 x 428", 1.3f },
        { "3.0", "996 x 660", 2.0f },
        { "nan", "398 x 264", 0.8f },
        { "wide", "398 x 264", 0.8f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored != nullptr ? c.stored : "none");
        settingsFile().deleteFile();
        if (c.stored != nullptr)
            storeScaleText (c.stored);

        processor = std::make_unique<OrvantaTemplateAudioProcessor>();
        openEditor();

        EXPECT_EQ (size(), c.size);
        EXPECT_EQ (transformScale(), c.scale);
        EXPECT_TRUE (panel().getTransform() == juce::AffineTransform::scale (c.scale));
        EXPECT_TRUE (editor->isVisible());

        // Opening reads the preference and never writes it back.
        EXPECT_EQ (settingsFile().existsAsFile(), c.stored != nullptr);
        if (c.stored != nullptr)
        {
            // The text stays as stored even when the zoom was clamped: "3.0" remains in the file
            // while the window opens at 2.0.
            EXPECT_TRUE (settingsFile().loadFileAsString().contains ("val=\"" + juce::String (c.stored) + "\""));
        }

        // The editor refers to its processor, so it has to go before the next round replaces that
        // processor.
        editor.reset();
    }
}

TEST_F (PluginEditorTest, PressesStepTheScaleBetweenItsLimitsAndStoreEachResult)
{
    openEditor();

    // The settings file keeps 15 decimals, enough to tell the float zoom widened to double
    // (1.2000000476837158) from the double nearest 1.2 and to give the float back when read.
    pressScaleUp();
    EXPECT_EQ (size(), "597 x 396");
    EXPECT_NEAR (storedScale(), 1.2000000476837158, 1.0e-15);

    const char* upwards[] = { "697 x 462", "796 x 528", "896 x 594", "996 x 660", "996 x 660" };
    // Repeated float steps down land just below 1.6, 1.4, 1.2 and 1.0, and truncation then costs a
    // pixel: the step to 1.0 gives 497 x 329, not 498 x 330. The last press stays at the limit of
    // 0.8.
    const char* downwards[] = { "896 x 594", "796 x 527", "697 x 461", "597 x 395", "497 x 329", "398 x 264", "398 x 264" };

    const auto pressAndCheck = [this] (auto press, const char* expectedSize)
    {
        SCOPED_TRACE (expectedSize);
        press();
        EXPECT_EQ (size(), expectedSize);

        // The stored value is the new zoom widened to double, and it gives this size.
        const auto stored = storedScale();
        EXPECT_NEAR (stored, (double) transformScale(), 1.0e-15);
        EXPECT_EQ ((float) stored, transformScale());
        EXPECT_EQ (juce::String ((int) (498.0f * (float) stored)) + " x " + juce::String ((int) (330.0f * (float) stored)),
                   expectedSize);
    };

    for (const auto* expected : upwards)
        pressAndCheck ([this] { pressScaleUp(); }, expected);

    EXPECT_EQ (storedScale(), 2.0);

    for (const auto* expected : downwards)
        pressAndCheck ([this] { pressScaleDown(); }, expected);

    EXPECT_NEAR (storedScale(), (double) 0.8f, 1.0e-15);
}

TEST_F (PluginEditorTest, ScaleOffTheGridStepsFromItself)
{
    storeScaleText ("1.3");
    openEditor();

    // The steps go to 1.5, 1.7 and 1.9, not to the nearest of 1.2, 1.4 and so on; the fourth would
    // reach 2.1 and is clamped to 2.0.
    for (const auto* expected : { "747 x 495", "846 x 561", "946 x 627", "996 x 660" })
    {
        pressScaleUp();
        EXPECT_EQ (size(), expected);
    }
}

TEST_F (PluginEditorTest, PressAtALimitStoresTheClampedScaleAndStillHidesAroundTheResize)
{
    const struct { const char* stored; bool up; double result; const char* size; } cases[] = {
        { "3.0", true, 2.0, "996 x 660" },
        { "0.5", false, (double) 0.8f, "398 x 264" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        storeScaleText (c.stored);
        processor = std::make_unique<OrvantaTemplateAudioProcessor>();
        openEditor();

        VisibilityRecorder visibility;
        // Listening only around the press keeps the changes made while opening out of the list.
        // The recorder is a local and is removed before the editor is destroyed.
        editor->addComponentListener (&visibility);
        c.up ? pressScaleUp() : pressScaleDown();
        editor->removeComponentListener (&visibility);

        EXPECT_EQ (size(), c.size);
        EXPECT_NEAR (storedScale(), c.result, 1.0e-15);
        EXPECT_EQ (visibility.changes, (std::vector<std::string> { "hidden", "shown" }));
        editor.reset();
    }
}

TEST_F (PluginEditorTest, ControlsKeepTheirLogicalBoundsUnderTheZoom)
{
    openEditor();
    std::vector<juce::Rectangle<int>> logical;
    for (auto* child : panel().getChildren())
        logical.push_back (child->getBounds());

    for (int press = 0; press < 5; ++press)
    {
        pressScaleUp();
        SCOPED_TRACE (size());

        EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 498, 330));
        for (int i = 0; i < panel().getNumChildComponents(); ++i)
            EXPECT_EQ (panel().getChildComponent (i)->getBounds(), logical[(size_t) i]);

        // The scaled panel covers the window up to the pixel lost to truncation.
        const auto covered = editor->getLocalArea (&panel(), panel().getLocalBounds().toFloat());
        // At zoom 1.4, for example, the panel is 697.2 wide in a window of 697. It may exceed the
        // window by less than a pixel but never leave a strip uncovered.
        EXPECT_EQ (covered.getPosition(), juce::Point<float>());
        EXPECT_GE (covered.getWidth(), (float) editor->getWidth());
        EXPECT_LT (covered.getWidth(), (float) editor->getWidth() + 1.0f);
        EXPECT_GE (covered.getHeight(), (float) editor->getHeight());
        EXPECT_LT (covered.getHeight(), (float) editor->getHeight() + 1.0f);
    }
}

TEST_F (PluginEditorTest, ZoomedWindowPaintsEachControlAtItsScaledPlace)
{
    storeScaleText ("2.0");
    openEditor();
    const auto image = paintedImage (*editor);

    // The Range and Mix disc centres, scaled from their logical points; the gap under the
    // waveform shows the background.
    EXPECT_TRUE (pixelShows (image, 118, 486, Colours::blue));
    EXPECT_TRUE (pixelShows (image, 886, 486, Colours::red));
    EXPECT_TRUE (pixelShows (image, 500, 390, Colours::background));
}

TEST_F (PluginEditorTest, SyncListenerOnAnotherThreadOnlyRecords)
{
    openEditor();
    // The impossible count of -1 makes the check fail if the thread never gets as far as storing a
    // result.
    int allocations = -1;

    std::thread host ([&]
    {
        test::AllocationCounter counter;
        // Calling the listener directly keeps the parameter's own work out of the count. It also
        // leaves the parameter off, so the later swap follows the value passed here.
        editor->parameterChanged (kParameter_Sync, 1.0f);
        allocations = counter.getCount();
    });
    host.join();

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (shownRateControls(), freeRateControls);

    test::pumpMessages (100);
    EXPECT_EQ (shownRateControls(), syncedRateControls);
}

TEST_F (PluginEditorTest, SyncSwitchedOnTheMessageThreadSwapsAtOnce)
{
    openEditor();
    setValue (kParameter_Sync, 1.0f);
    // No messages are pumped in between, so the swap has to happen inside the parameter change
    // itself.
    EXPECT_EQ (shownRateControls(), syncedRateControls);
    setValue (kParameter_Sync, 0.0f);
    EXPECT_EQ (shownRateControls(), freeRateControls);
}

TEST_F (PluginEditorTest, OtherParametersLeaveTheRateControlsAlone)
{
    openEditor();
    // The value 1.0 is the one that would switch Sync on, so only the id keeps the window from
    // swapping.
    editor->parameterChanged (kParameter_Mix, 1.0f);
    setValue (kParameter_Frequency, 10.0f);
    test::pumpMessages (100);
    EXPECT_EQ (shownRateControls(), freeRateControls);
}

TEST_F (PluginEditorTest, ProcessorCreatesThisEditor)
{
    // createEditor hands over ownership, and the unique_ptr deletes the editor when the test ends,
    // while the fixture's processor still exists.
    std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
    EXPECT_NE (dynamic_cast<OrvantaTemplateAudioProcessorEditor*> (created.get()), nullptr);
    EXPECT_EQ (created->getWidth(), 498);
    EXPECT_FALSE (created->isResizable());
    EXPECT_TRUE (processor->hasEditor());
}

} // namespace
