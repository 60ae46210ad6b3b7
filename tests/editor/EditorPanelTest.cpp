/*
 * Opens the whole editor on a processor and checks its panel: layout, parameter bindings, painting
 * and the timer-driven tempo readout. Controls are found by bounds together with exact type,
 * because the free and the synced rate controls occupy the same places and one set is hidden.
 * Parameters that shape the initial state are set before the editor opens. The timer tests mostly
 * call timerCallback themselves, so they do not depend on real time; one test lets the message
 * loop run to see the timer fire.
 */
#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"
#include "support/EditorInHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <typeindex>
#include <vector>

namespace
{

using namespace orvanta;
using test::EditorInHome;
using test::countRepaints;
using test::paintedImage;
using test::pixelIs;
using test::pixelIsClear;
using test::pixelShows;
using test::pumpUntil;

// When a control is visible, in terms of the Sync parameter. The two conditional values mark the
// controls that share a place.
enum class Shown
{
    always,
    withSyncOff,
    withSyncOn
};

// A colour ID of a component and the colour that findColour should return for it.
struct ColourSetting
{
    int id;
    juce::Colour colour;
};

/** One control of the panel, in the order in which the panel adds its children. Labels also
    carry their font, justification and text; a value label's text is its parameter's. */
struct LayoutRow
{
    const char* name;
    // The exact dynamic type, which tells an Orvanta_Label from a plain juce::Label with the same
    // bounds.
    std::type_index type;
    juce::Rectangle<int> bounds;
    Shown shown;
    std::vector<ColourSetting> colours;
    // Null marks a row that is not a label, and the label checks are skipped for it.
    const juce::Font* font = nullptr;
    int justification = 0;
    // Null means that the text is not compared, whereas an empty string requires the label to be
    // empty.
    const char* text = nullptr;
};

/** A knob with its name label and value label under it, as each section of the panel has them. */
void addKnobSection (std::vector<LayoutRow>& rows, const char* knobName, const char* text, const char* valueName, int x,
                     juce::Colour colour, Shown shown = Shown::always)
{
    // The three rows must stay in this order, as the test matches them to the panel's children by
    // index. The bounds overlap on purpose: the knob ends at y = 274 and the name starts at 273,
    // and the name ends at 293 while the value starts at 287.
    rows.push_back ({ knobName, typeid (Orvanta_Knob), { x, 212, 62, 62 }, shown,
                      { { Orvanta_Knob::knobColourId, colour }, { Orvanta_Knob::pointerColourId, Colours::background } } });
    rows.push_back ({ text, typeid (juce::Label), { x, 273, 62, 20 }, shown, { { juce::Label::textColourId, colour } },
                      &Fonts::bigger(), juce::Justification::centred, text });
    rows.push_back ({ valueName, typeid (Orvanta_Label), { x, 287, 62, 20 }, shown,
                      { { juce::Label::textColourId, colour } }, &Fonts::label(), juce::Justification::centred });
}

std::vector<LayoutRow> layoutRows()
{
    const std::vector<ColourSetting> scaleButtonColours { { Orvanta_ShapeButton::buttonColourId, Colours::grey },
                                                          { Orvanta_ShapeButton::buttonDownColourId, Colours::white } };
    const std::vector<ColourSetting> yellowText { { juce::Label::textColourId, Colours::yellow } };
    const std::vector<ColourSetting> barColours { { Orvanta_TextButton::buttonColourId, Colours::white },
                                                  { Orvanta_TextButton::buttonDownColourId, Colours::grey } };

    // The preset bar adds its buttons first, as the panel builds it before placing its own controls.
    std::vector<LayoutRow> rows {
        { "presetName", typeid (Orvanta_TextButton), { 150, 15, 198, 20 }, Shown::always, barColours },
        { "previousButton", typeid (Orvanta_ShapeButton), { 387, 16, 20, 20 }, Shown::always, barColours },
        { "nextButton", typeid (Orvanta_ShapeButton), { 412, 16, 20, 20 }, Shown::always, barColours },
        { "loadButton", typeid (Orvanta_ShapeButton), { 437, 16, 20, 20 }, Shown::always, barColours },
        { "saveButton", typeid (Orvanta_ShapeButton), { 464, 16, 20, 20 }, Shown::always, barColours },
        { "scaleDownButton", typeid (Orvanta_ShapeButton), { 0, 0, 20, 20 }, Shown::always, scaleButtonColours },
        { "scaleUpButton", typeid (Orvanta_ShapeButton), { 478, 310, 20, 20 }, Shown::always, scaleButtonColours },
        { "titleLabel", typeid (juce::Label), { 15, 15, 150, 20 }, Shown::always,
          { { juce::Label::textColourId, Colours::grey } }, &Fonts::title(), juce::Justification::left, "Lumivex 1.0.0" },
        { "canvas", typeid (Orvanta_Canvas), { 0, 70, 498, 108 }, Shown::always,
          { { Orvanta_Canvas::waveColourId, Colours::blue } } },
    };

    // Sections lie 68 pixels apart, at 28, 96 and 164 on the left of the switch and at 276, 344
    // and 412 on its right.
    addKnobSection (rows, "rangeKnob", "Range", "rangeValueLabel", 28, Colours::blue);
    addKnobSection (rows, "emphasisKnob", "Emphasis", "emphasisValueLabel", 96, Colours::blue);
    addKnobSection (rows, "depthKnob", "Depth", "depthValueLabel", 164, Colours::yellow);
    // The switch is narrower than a knob and is centred over its name: 240 + 11 and 220 + 31 both
    // give 251.
    rows.push_back ({ "syncSwitch", typeid (Orvanta_DotSwitch), { 240, 232, 22, 22 }, Shown::always,
                      { { Orvanta_DotSwitch::switchColourId, Colours::yellow } } });
    rows.push_back ({ "Sync", typeid (juce::Label), { 220, 273, 62, 20 }, Shown::always, yellowText, &Fonts::bigger(),
                      juce::Justification::centred, "Sync" });
    // This section and the three rows after it share the bounds at x = 276, and Sync decides which
    // set is visible.
    addKnobSection (rows, "frequencyKnob", "Frequency", "frequencyValueLabel", 276, Colours::yellow, Shown::withSyncOff);
    rows.push_back ({ "rateKnob", typeid (Orvanta_RatioKnob), { 276, 212, 62, 62 }, Shown::withSyncOn,
                      { { Orvanta_Knob::knobColourId, Colours::yellow } } });
    rows.push_back ({ "Rate", typeid (juce::Label), { 276, 273, 62, 20 }, Shown::withSyncOn, yellowText, &Fonts::bigger(),
                      juce::Justification::centred, "Rate" });
    // Expected to be empty, because the tempo is first written by a timer tick and none has run
    // when the layout is checked.
    rows.push_back ({ "bpmLabel", typeid (juce::Label), { 276, 287, 62, 20 }, Shown::withSyncOn, yellowText,
                      &Fonts::label(), juce::Justification::centred, "" });
    addKnobSection (rows, "stereoKnob", "Stereo", "stereoValueLabel", 344, Colours::yellow);
    addKnobSection (rows, "mixKnob", "Mix", "mixValueLabel", 412, Colours::red);
    return rows;
}

// Describes a font by face, style and size for the failure message; the comparison itself uses the
// font objects.
juce::String fontName (const juce::Font& font)
{
    return font.getTypefaceName() + " " + font.getTypefaceStyle() + " " + juce::String (font.getHeightInPoints());
}

// Runs each layout test twice, with Sync off and with Sync on.
class EditorPanelTest : public EditorInHome,
                        public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        EditorInHome::SetUp();
        // Set before the editor opens, so the panel has to pick the right set of rate controls
        // while it is being built.
        setValue (kParameter_Sync, syncOn() ? 1.0f : 0.0f);
        openEditor();
    }

    bool syncOn() const { return GetParam(); }

    bool expectedVisible (Shown shown) const
    {
        // For a conditional control the inner comparison yields the Sync state it needs. With Sync
        // off, withSyncOff gives false == false, so it is expected to be visible, and withSyncOn
        // gives true == false, so it is not.
        return shown == Shown::always || (shown == Shown::withSyncOn) == syncOn();
    }
};

TEST_P (EditorPanelTest, EveryControlHasItsPlaceColoursFontAndText)
{
    const auto rows = layoutRows();
    // Stops the test on a wrong count, since the loop uses each row's index to fetch a child and
    // getChildComponent returns null past the end.
    ASSERT_EQ (panel().getNumChildComponents(), (int) rows.size());
    EXPECT_EQ (panel().getBounds(), juce::Rectangle<int> (0, 0, 498, 330));

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        SCOPED_TRACE (row.name);
        auto& child = *panel().getChildComponent ((int) i);

        EXPECT_EQ (std::type_index (typeid (child)), row.type);
        // Compared as strings so that a failure prints readable coordinates.
        EXPECT_EQ (child.getBounds().toString(), row.bounds.toString());
        EXPECT_EQ (child.isVisible(), expectedVisible (row.shown));

        for (const auto& setting : row.colours)
            EXPECT_EQ (child.findColour (setting.id).toDisplayString (true), setting.colour.toDisplayString (true))
                << "colour 0x" << juce::String::toHexString (setting.id);

        if (row.font == nullptr)
            continue;

        // The cast to a reference throws if a row with a font meets a child that is not a label.
        auto& label = dynamic_cast<juce::Label&> (child);
        EXPECT_TRUE (label.getFont() == *row.font) << fontName (label.getFont()) << ", expected " << fontName (*row.font);
        EXPECT_EQ (label.getJustificationType().getFlags(), row.justification);

        if (row.text != nullptr)
        {
            EXPECT_EQ (label.getText(), row.text);
        }
    }
}

TEST_P (EditorPanelTest, ExactlyOneOfEachOverlappingPairIsVisible)
{
    for (const auto& slot : { knobSlot, nameSlot, valueSlot })
    {
        int visible = 0;
        // Counts visible children with exactly these bounds. Two would paint over each other and
        // none would leave a gap.
        for (auto* child : panel().getChildren())
            visible += child->getBounds() == slot && child->isVisible() ? 1 : 0;

        EXPECT_EQ (visible, 1) << slot.toString();
    }

    EXPECT_EQ (shownRateControls(), syncOn() ? syncedRateControls : freeRateControls);
}

TEST_P (EditorPanelTest, SwapOperationsShowEitherSet)
{
    // The swaps are called directly and leave the Sync parameter alone. With Sync on, the first
    // call asks for the set that is already shown, so repeating a swap has to be harmless too.
    panel().showSyncedRateControls();
    EXPECT_EQ (shownRateControls(), syncedRateControls);
    panel().showFreeRateControls();
    EXPECT_EQ (shownRateControls(), freeRateControls);
}

INSTANTIATE_TEST_SUITE_P (Sync, EditorPanelTest, testing::Values (false, true),
                          [] (const auto& test) { return test.param ? "On" : "Off"; });

// Checks that each control is tied to its own parameter, by comparing all parameter values before
// and after an action.
class EditorBindingTest : public EditorInHome
{
protected:
    // The order fixes the index that values() and changedSince() share, so both have to walk this
    // same list.
    const juce::StringArray allParameters { kParameter_Range, kParameter_Emphasis, kParameter_Depth,
                                            kParameter_Sync, kParameter_Frequency, kParameter_RateN,
                                            kParameter_RateD, kParameter_Stereo, kParameter_Mix };

    /** The IDs of the parameters whose values differ from those in `before`. */
    juce::String changedSince (const std::vector<float>& before)
    {
        juce::StringArray changed;
        for (int i = 0; i < allParameters.size(); ++i)
            if (valueOf (allParameters[i]) != before[(size_t) i])
                changed.add (allParameters[i]);

        return changed.joinIntoString (", ");
    }

    std::vector<float> values()
    {
        std::vector<float> all;
        for (const auto& id : allParameters)
            all.push_back (valueOf (id));

        return all;
    }
};

TEST_F (EditorBindingTest, EachValueLabelShowsItsOwnParametersText)
{
    // Values apart from each other and from the defaults, so that no two labels read alike.
    const struct { juce::String id; float normalised; int x; } labels[] = {
        { kParameter_Range, 0.11f, 28 },  { kParameter_Emphasis, 0.23f, 96 }, { kParameter_Depth, 0.37f, 164 },
        { kParameter_Frequency, 0.41f, 276 }, { kParameter_Stereo, 0.93f, 344 }, { kParameter_Mix, 0.67f, 412 },
    };

    // Set before the editor opens, so the labels have to read their parameters when they are
    // created.
    for (const auto& label : labels)
        processor->getValueTreeState().getParameter (label.id)->setValueNotifyingHost (label.normalised);

    openEditor();

    for (const auto& label : labels)
    {
        SCOPED_TRACE (label.id);
        // A second label bound to the same parameter supplies the expected text. The test thus
        // checks the binding and does not repeat the number formats.
        const Orvanta_Label expected (processor->getValueTreeState(), label.id);
        auto* shown = dynamic_cast<juce::Label*> (childAt ({ label.x, 287, 62, 20 }, typeid (Orvanta_Label)));
        ASSERT_NE (shown, nullptr);
        EXPECT_EQ (shown->getText(), expected.getText());
    }
}

TEST_F (EditorBindingTest, TheWaveformFollowsItsOwnParameters)
{
    const struct { juce::String id; float normalised; } settings[] = {
        { kParameter_Range, 0.11f },
        { kParameter_Emphasis, 0.83f },
        { kParameter_Depth, 0.37f },
        { kParameter_Frequency, 0.91f },
    };

    for (const auto& setting : settings)
        processor->getValueTreeState().getParameter (setting.id)->setValueNotifyingHost (setting.normalised);

    openEditor();
    auto* shown = childAt ({ 0, 70, 498, 108 }, typeid (Orvanta_Canvas));
    ASSERT_NE (shown, nullptr);

    // Both canvases paint their first picture, from the same phase.
    Orvanta_Canvas expected (processor->getValueTreeState(), kParameter_Depth, kParameter_Frequency,
                             kParameter_RateN, kParameter_RateD, kParameter_Sync, kParameter_Stereo,
                             kParameter_Range, kParameter_Emphasis);
    // Size and colour must match those in the panel, because the two pictures are compared as
    // whole images.
    expected.setBounds (shown->getBounds());
    expected.setColour (Orvanta_Canvas::waveColourId, Colours::blue);
    EXPECT_TRUE (test::sameImages (paintedImage (*shown), paintedImage (expected)));
}

TEST_F (EditorBindingTest, EachControlMovesItsOwnParameter)
{
    // Every parameter mid-way, so that a drag either way moves it.
    for (const auto& id : allParameters)
        processor->getValueTreeState().getParameter (id)->setValueNotifyingHost (0.5f);

    // Gives Sync a definite state after the mid-way value, so the synced controls are the visible
    // set.
    setValue (kParameter_Sync, 1.0f);
    openEditor();

    // Forty pixels up from the knob's centre; on the ratio knob in its upper and in its lower half.
    const struct
    {
        const char* what;
        juce::Rectangle<int> bounds;
        const std::type_info& type;
        float y;
        juce::String id;
    } controls[] = {
        { "Range knob", { 28, 212, 62, 62 }, typeid (Orvanta_Knob), 31.0f, kParameter_Range },
        { "Emphasis knob", { 96, 212, 62, 62 }, typeid (Orvanta_Knob), 31.0f, kParameter_Emphasis },
        { "Depth knob", { 164, 212, 62, 62 }, typeid (Orvanta_Knob), 31.0f, kParameter_Depth },
        { "Frequency knob", knobSlot, typeid (Orvanta_Knob), 31.0f, kParameter_Frequency },
        { "ratio knob, upper half", knobSlot, typeid (Orvanta_RatioKnob), 15.0f, kParameter_RateN },
        { "ratio knob, lower half", knobSlot, typeid (Orvanta_RatioKnob), 50.0f, kParameter_RateD },
        { "Stereo knob", { 344, 212, 62, 62 }, typeid (Orvanta_Knob), 31.0f, kParameter_Stereo },
        { "Mix knob", { 412, 212, 62, 62 }, typeid (Orvanta_Knob), 31.0f, kParameter_Mix },
    };

    // The mouse events go straight to the component, so the Frequency knob can be dragged although
    // Sync has hidden it.
    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.what);
        auto* component = childAt (control.bounds, control.type);
        ASSERT_NE (component, nullptr);

        // Taken afresh for each control, as the earlier ones have already moved their parameters.
        const auto before = values();
        test::VerticalMouse mouse (*component, 31.0f);
        mouse.press (control.y);
        // The drag leaves the component or crosses its middle: from 50 it ends at 10, in the ratio
        // knob's upper half. The denominator must still be the one that moves, so the half is
        // settled by the press.
        mouse.dragTo (control.y - 40.0f);
        mouse.release (control.y - 40.0f);
        EXPECT_EQ (changedSince (before), control.id);
    }

    const auto before = values();
    auto* syncSwitch = childAt ({ 240, 232, 22, 22 }, typeid (Orvanta_DotSwitch));
    ASSERT_NE (syncSwitch, nullptr);
    // Pressed at the centre of the 22-pixel switch; this turns Sync off and must leave the rate
    // parameters as they were.
    syncSwitch->mouseDown (test::mouseEventAt (*syncSwitch, 11.0f, 11.0f));
    syncSwitch->mouseUp (test::mouseEventAt (*syncSwitch, 11.0f, 11.0f, {}));
    EXPECT_EQ (changedSince (before), kParameter_Sync);
}

class EditorPaintTest : public EditorInHome
{
};

TEST_F (EditorPaintTest, WindowPaintsTheBackgroundBehindTheTransparentPanel)
{
    openEditor();

    // Between the waveform and the knobs nothing but the background is painted.
    EXPECT_TRUE (pixelIsClear (paintedImage (panel()), 250, 195));
    // The same point is clear in the panel's own picture and exactly the background colour in the
    // editor's, so the fill comes from outside the panel.
    EXPECT_TRUE (pixelIs (paintedImage (*editor), 250, 195, Colours::background, 0));
}

TEST_F (EditorPaintTest, ControlsPaintInTheirSectionColours)
{
    setValue (kParameter_Sync, 1.0f);
    openEditor();
    // The ring of the switch shows why the scale is needed. Its top line spans y = 236.5 to 238.5
    // in the panel, so row 238 would be half covered at scale 1, but row 476 at scale 2 lies
    // wholly inside it.
    const auto image = paintedImage (*editor, 2.0f);

    // At twice the size, so that the pixel at each point lies inside the small shapes: knob
    // centres, the stereo knob's centre marker (and its absence on a unipolar knob), the switch,
    // the corner glyphs and a glyph of the preset bar.
    const struct { const char* what; int x, y; juce::Colour colour; } pixels[] = {
        { "Range disc", 59, 243, Colours::blue },
        { "Emphasis disc", 127, 243, Colours::blue },
        { "Depth disc", 195, 243, Colours::yellow },
        { "ratio bar", 307, 243, Colours::yellow },
        { "Stereo disc", 375, 243, Colours::yellow },
        { "Mix disc", 443, 243, Colours::red },
        { "Stereo centre marker", 375, 214, Colours::yellow },
        { "no Range centre marker", 59, 214, Colours::background },
        { "Sync ring", 251, 238, Colours::yellow },
        { "scale-down glyph", 7, 10, Colours::grey },
        { "scale-up glyph", 491, 320, Colours::grey },
        { "previous-preset glyph", 396, 24, Colours::white },
    };

    // The table is in logical pixels, hence the doubling. A knob's centre is its corner plus 31,
    // as in 28 + 31 = 59 and 212 + 31 = 243.
    for (const auto& p : pixels)
        EXPECT_TRUE (pixelShows (image, 2 * p.x, 2 * p.y, p.colour)) << p.what;
}

// Opens the editor with Sync on, so that the tempo readout is the label shown in the value slot.
class EditorTimerTest : public EditorInHome
{
protected:
    void SetUp() override
    {
        EditorInHome::SetUp();
        setValue (kParameter_Sync, 1.0f);
        openEditor();
    }

    // The Frequency value label has the same bounds, but its type is Orvanta_Label, so asking for
    // a plain juce::Label finds the readout.
    juce::Label& readout() { return dynamic_cast<juce::Label&> (*childAt (valueSlot, typeid (juce::Label))); }
};

TEST_F (EditorTimerTest, ReadoutIsEmptyUntilTheFirstTickOfTheSixteenMillisecondTimer)
{
    // The timer is already running, but its callback needs the message loop, which has not been
    // run since the editor opened.
    EXPECT_EQ (readout().getText(), "");
    EXPECT_TRUE (panel().isTimerRunning());
    EXPECT_EQ (panel().getTimerInterval(), 16);

    // The 2000 milliseconds are an upper limit for a slow machine; the wait ends as soon as the
    // text appears.
    pumpUntil ([this] { return readout().getText().isNotEmpty(); }, 2000);
    EXPECT_EQ (readout().getText(), "120.00 BPM");
}

TEST_F (EditorTimerTest, ReadoutFollowsTheHostTempoAndIgnoresNotANumber)
{
    // The order of the rows matters. The not-a-number row has to keep the 97.50 of the row before
    // it, and the 60 after it shows that updates go on. Zero counts as a tempo and is displayed,
    // and 1234.567 is rounded to two decimals.
    const struct { float bpm; const char* text; } ticks[] = {
        { 120.0f, "120.00 BPM" },
        { 97.5f, "97.50 BPM" },
        { std::numeric_limits<float>::quiet_NaN(), "97.50 BPM" },
        { 60.0f, "60.00 BPM" },
        { 1234.567f, "1234.57 BPM" },
        { 0.0f, "0.00 BPM" },
    };

    for (const auto& tick : ticks)
    {
        processor->hostBpm = tick.bpm;
        panel().timerCallback();
        EXPECT_EQ (readout().getText(), tick.text) << tick.bpm;
    }
}

TEST_F (EditorTimerTest, UnchangedTempoLeavesTheTextAlone)
{
    // This first tick takes in the current tempo. Without it the next tick would see a change and
    // overwrite the mark.
    panel().timerCallback();
    // A text that the panel would never write itself, so its survival shows that the tick did not
    // set the label again.
    readout().setText ("mark", juce::dontSendNotification);

    panel().timerCallback();
    EXPECT_EQ (readout().getText(), "mark");

    processor->hostBpm = 121.0f;
    panel().timerCallback();
    EXPECT_EQ (readout().getText(), "121.00 BPM");
}

TEST_F (EditorTimerTest, HiddenReadoutStaysCurrent)
{
    panel().showFreeRateControls();
    processor->hostBpm = 88.0f;
    // The tick runs while the readout is hidden, and no other follows before the text is read, so
    // the panel has to update the label whether or not it is visible.
    panel().timerCallback();
    panel().showSyncedRateControls();
    EXPECT_EQ (readout().getText(), "88.00 BPM");
}

TEST_F (EditorTimerTest, EveryTickRepaintsTheCanvas)
{
    // The counter is read through a reference, so each round sees the current total.
    const auto& repaints = countRepaints (*childAt ({ 0, 70, 498, 108 }, typeid (Orvanta_Canvas)));

    for (int tick = 1; tick <= 3; ++tick)
    {
        panel().timerCallback();
        // One repaint for each tick, although no parameter changes in between. The wave moves on
        // with each paint, so these repaints keep it in motion.
        EXPECT_EQ (repaints, tick);
    }
}

} // namespace
