/*
 * Lays out the panel once at its base size and then keeps it current. placeControls positions and
 * adds the children, timerCallback refreshes the tempo and repaints the canvas, buttonClicked
 * changes and stores the zoom, and the two show methods swap the rate controls that share a place.
 * Bounds stay in unscaled units, because OrvantaTemplateAudioProcessorEditor applies the zoom as a
 * transform on the whole panel.
 */
#include "editor/Orvanta_Editor.h"

#include "editor/OrvantaColours.h"
#include "editor/OrvantaFonts.h"
#include "engine/OrvantaConstants.h"

namespace orvanta
{
namespace
{

constexpr int knobY = 212;
constexpr int knobSize = 62;
constexpr int labelHeight = 20;

/** A label's bounds under a control: at its x, dy below its top, as wide as a knob. */
juce::Rectangle<int> under (const juce::Component& control, float dy)
{
    return { control.getX(), (int) ((float) control.getY() + dy), knobSize, labelHeight };
}

} // namespace

Orvanta_Editor::Orvanta_Editor (OrvantaTemplateAudioProcessor& pluginProcessor, Orvanta_EditorInfo& info)
    : valueTreeState (pluginProcessor.getValueTreeState()),
      preferenceManager (pluginProcessor.getPreferenceManager()),
      processor (pluginProcessor),
      editorInfo (info),
      canvas (valueTreeState, kParameter_Depth, kParameter_Frequency, kParameter_RateN, kParameter_RateD,
              kParameter_Sync, kParameter_Stereo, kParameter_Range, kParameter_Emphasis),
      presetController (*this, pluginProcessor.getPresetManager(), info.baseWidth),
      rangeKnob (valueTreeState, kParameter_Range),
      emphasisKnob (valueTreeState, kParameter_Emphasis),
      frequencyKnob (valueTreeState, kParameter_Frequency),
      stereoKnob (valueTreeState, kParameter_Stereo),
      depthKnob (valueTreeState, kParameter_Depth),
      mixKnob (valueTreeState, kParameter_Mix),
      rateKnob (valueTreeState, kParameter_RateN, kParameter_RateD),
      rangeValueLabel (valueTreeState, kParameter_Range),
      emphasisValueLabel (valueTreeState, kParameter_Emphasis),
      frequencyValueLabel (valueTreeState, kParameter_Frequency),
      stereoValueLabel (valueTreeState, kParameter_Stereo),
      depthValueLabel (valueTreeState, kParameter_Depth),
      mixValueLabel (valueTreeState, kParameter_Mix),
      syncSwitch (valueTreeState, kParameter_Sync)
{
    placeControls();
    // About 60 ticks a second. Each one asks for a canvas paint, so this interval also governs the
    // speed of the wave.
    startTimer (16);

    // placeControls leaves the free set visible, so a processor that already has Sync on needs the
    // swap here.
    if (valueTreeState.getRawParameterValue (kParameter_Sync)->load() != 0.0f)
        showSyncedRateControls();
    else
        showFreeRateControls();
}

Orvanta_Editor::~Orvanta_Editor()
{
    // The timer base is destroyed after the members, so it is stopped while the label and canvas
    // its callback uses still exist.
    stopTimer();
    scaleUpButton.removeListener (this);
    scaleDownButton.removeListener (this);
}

void Orvanta_Editor::placeControls()
{
    const auto width = (float) editorInfo.baseWidth;
    const auto height = (float) editorInfo.baseHeight;

    placeScaleButton (scaleDownButton, { 0, 0 }, 0);
    placeScaleButton (scaleUpButton, { (int) (width - 20.0f), (int) (height - 20.0f) }, 1);

    titleLabel.setBounds (15, 15, 150, 20);
    titleLabel.setColour (juce::Label::textColourId, Colours::grey);
    titleLabel.setText (kProductName + " " + kProductVersion, juce::dontSendNotification);
    titleLabel.setFont (Fonts::title());
    titleLabel.setJustificationType (juce::Justification::left);
    addChild (titleLabel);

    canvas.setBounds (0, 70, editorInfo.baseWidth, 108);
    canvas.setColour (Orvanta_Canvas::waveColourId, Colours::blue);
    addChild (canvas);

    // Neighbouring knobs start 68 apart: 62 of knob and a gap of 6. The Sync switch sits in the
    // wider step between 164 and 276.
    placeKnobSection (rangeKnob, rangeLabel, rangeValueLabel, 28, "Range", Colours::blue);
    placeKnobSection (emphasisKnob, emphasisLabel, emphasisValueLabel, 96, "Emphasis", Colours::blue);
    placeKnobSection (depthKnob, depthLabel, depthValueLabel, 164, "Depth", Colours::yellow);

    // The label is centred under the 22-pixel switch, at the height of the knobs' labels.
    syncSwitch.setBounds (240, 232, 22, 22);
    syncSwitch.setColour (Orvanta_DotSwitch::switchColourId, Colours::yellow);
    addChild (syncSwitch);
    // 240 minus 20 puts the 62-wide label at 220, centred on 251 like the switch, and 232 plus 41
    // gives the 273 of the knobs' labels.
    placeNameLabel (syncLabel, under (syncSwitch, 41.0f).withX (syncSwitch.getX() - 20), "Sync", Colours::yellow);

    // The free and the synced rate controls share their places; the Sync swap shows one set.
    placeKnobSection (frequencyKnob, frequencyLabel, frequencyValueLabel, 276, "Frequency", Colours::yellow);

    rateKnob.setBounds (276, knobY, knobSize, knobSize);
    rateKnob.setColour (Orvanta_Knob::knobColourId, Colours::yellow);
    // Added hidden, since it covers the frequency knob's place until showSyncedRateControls
    // reveals it. The tempo label stands where the other knobs have their value.
    addChild (rateKnob, false);
    placeNameLabel (rateLabel, under (rateKnob, 61.0f), "Rate", Colours::yellow, false);
    bpmLabel.setBounds (under (rateKnob, 75.0f));
    bpmLabel.setColour (juce::Label::textColourId, Colours::yellow);
    bpmLabel.setFont (Fonts::label());
    bpmLabel.setJustificationType (juce::Justification::centred);
    addChild (bpmLabel, false);

    stereoKnob.setBipolar();
    placeKnobSection (stereoKnob, stereoLabel, stereoValueLabel, 344, "Stereo", Colours::yellow);
    placeKnobSection (mixKnob, mixLabel, mixValueLabel, 412, "Mix", Colours::red);
}

void Orvanta_Editor::placeScaleButton (Orvanta_ShapeButton& button, juce::Point<int> position, int shape)
{
    button.setBounds (position.x, position.y, 20, 20);
    button.setColour (Orvanta_ShapeButton::buttonColourId, Colours::grey);
    button.setColour (Orvanta_ShapeButton::buttonDownColourId, Colours::white);
    button.setShape (shape);
    // The destructor has a matching removeListener for each button placed here, so a further
    // button needs one too.
    button.addListener (this);
    addChild (button);
}

void Orvanta_Editor::placeKnobSection (Orvanta_Knob& knob, juce::Label& nameLabel, Orvanta_Label& valueLabel, int x,
                                       const juce::String& name, juce::Colour colour)
{
    knob.setBounds (x, knobY, knobSize, knobSize);
    knob.setColour (Orvanta_Knob::knobColourId, colour);
    knob.setColour (Orvanta_Knob::pointerColourId, Colours::background);
    addChild (knob);

    // With the knob at 212 the name starts at 273 and the value at 287. The 20-high boxes overlap
    // by 6, but their centred texts lie 14 apart.
    placeNameLabel (nameLabel, under (knob, 61.0f), name, colour);

    // The value label keeps the font its own constructor gave it.
    valueLabel.setBounds (under (knob, 75.0f));
    valueLabel.setColour (juce::Label::textColourId, colour);
    valueLabel.setJustificationType (juce::Justification::centred);
    addChild (valueLabel);
}

void Orvanta_Editor::placeNameLabel (juce::Label& label, juce::Rectangle<int> bounds, const juce::String& text,
                                     juce::Colour colour, bool visible)
{
    label.setBounds (bounds);
    label.setColour (juce::Label::textColourId, colour);
    label.setText (text, juce::dontSendNotification);
    label.setFont (Fonts::bigger());
    label.setJustificationType (juce::Justification::centred);
    addChild (label, visible);
}

void Orvanta_Editor::addChild (juce::Component& child, bool visible)
{
    // JUCE components start invisible, so one added by the second branch stays hidden until a
    // later setVisible call.
    if (visible)
        addAndMakeVisible (child);
    else
        addChildComponent (child);
}

void Orvanta_Editor::buttonClicked (juce::Button* button)
{
    // The sender is told apart by address, and any other button returns before the preference is
    // written.
    if (button == &scaleDownButton)
        editorInfo.setScale (editorInfo.scale - editorInfo.scaleStep);
    else if (button == &scaleUpButton)
        editorInfo.setScale (editorInfo.scale + editorInfo.scaleStep);
    else
        return;

    // The scale is read back after setScale, so the stored value is the one setScale left. The
    // plug-in window reads it under the same key when it is next made.
    preferenceManager.setPreference (kEditorScaleKey, (double) editorInfo.scale);
}

void Orvanta_Editor::timerCallback()
{
    // One load per tick, so the comparison, lastBpm and the text all use the same value even if
    // the tempo changes meanwhile.
    const float bpm = processor.hostBpm.load();

    // An unordered comparison counts as equal, so a tempo that is not a number never shows.
    if (bpm < lastBpm || bpm > lastBpm)
    {
        lastBpm = bpm;
        // A tempo of 120 reads as 120.00 BPM. The text is updated even while the label is hidden,
        // so it is current when Sync reveals it.
        bpmLabel.setText (juce::String (bpm, 2) + " BPM", juce::dontSendNotification);
    }

    canvas.repaint();
}

// Touches components, so it belongs on the message thread; the plug-in window calls it there after
// a Sync change. Repeating the call changes nothing.
void Orvanta_Editor::showSyncedRateControls()
{
    frequencyKnob.setVisible (false);
    frequencyLabel.setVisible (false);
    frequencyValueLabel.setVisible (false);
    rateKnob.setVisible (true);
    rateLabel.setVisible (true);
    bpmLabel.setVisible (true);
}

// Keep this the exact mirror of showSyncedRateControls: a control handled in only one of them
// would stay visible over the other set, or stay hidden.
void Orvanta_Editor::showFreeRateControls()
{
    rateKnob.setVisible (false);
    rateLabel.setVisible (false);
    bpmLabel.setVisible (false);
    frequencyKnob.setVisible (true);
    frequencyLabel.setVisible (true);
    frequencyValueLabel.setVisible (true);
}

} // namespace orvanta
