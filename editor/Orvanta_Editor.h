#pragma once

#include "editor/Orvanta_Canvas.h"
#include "editor/Orvanta_DotSwitch.h"
#include "editor/Orvanta_EditorInfo.h"
#include "editor/Orvanta_Knob.h"
#include "editor/Orvanta_Label.h"
#include "editor/Orvanta_RatioKnob.h"
#include "editor/Orvanta_ShapeButton.h"
#include "editor/PresetController.h"
#include "engine/OrvantaTemplateAudioProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvanta
{

/** The whole interface at its logical size of 498 × 330: every control, placed once.

    The plug-in window scales this panel as a whole, so nothing here is laid out again. It draws
    nothing itself; the window paints the background behind it. A 16 ms timer refreshes the tempo
    readout and the waveform. Which rate controls are shown follows Sync: the swap operations
    change visibility and are called on the message thread only.
*/
class Orvanta_Editor : public juce::Component,
                       public juce::Button::Listener,
                       public juce::Timer
{
public:
    Orvanta_Editor (OrvantaTemplateAudioProcessor& processor, Orvanta_EditorInfo& editorInfo);
    ~Orvanta_Editor() override;

    /** The scale buttons: zoom by one step, then store the zoom, also when a limit kept it. */
    void buttonClicked (juce::Button* button) override;

    /** Shows the host's tempo when it changed, and advances the waveform. */
    void timerCallback() override;

    /** The ratio knob, "Rate" and the tempo readout in place of the Frequency controls. */
    void showSyncedRateControls();

    /** The Frequency knob and its labels in place of the synced rate controls. */
    void showFreeRateControls();

private:
    void placeControls();
    void placeScaleButton (Orvanta_ShapeButton& button, juce::Point<int> position, int shape);
    void placeKnobSection (Orvanta_Knob& knob, juce::Label& nameLabel, Orvanta_Label& valueLabel, int x,
                           const juce::String& name, juce::Colour colour);
    void placeNameLabel (juce::Label& label, juce::Rectangle<int> bounds, const juce::String& text,
                         juce::Colour colour, bool visible = true);
    void addChild (juce::Component& child, bool visible = true);

    juce::AudioProcessorValueTreeState& valueTreeState;
    PreferenceManager& preferenceManager;
    OrvantaTemplateAudioProcessor& processor;
    float lastBpm = 0.0f;
    Orvanta_EditorInfo& editorInfo;

    Orvanta_Canvas canvas;
    Orvanta_ShapeButton scaleDownButton;
    Orvanta_ShapeButton scaleUpButton;
    juce::Label titleLabel;
    PresetController presetController;

    Orvanta_Knob rangeKnob;
    Orvanta_Knob emphasisKnob;
    Orvanta_Knob frequencyKnob;
    Orvanta_Knob stereoKnob;
    Orvanta_Knob depthKnob;
    Orvanta_Knob mixKnob;
    Orvanta_RatioKnob rateKnob;

    juce::Label rangeLabel;
    juce::Label emphasisLabel;
    juce::Label frequencyLabel;
    juce::Label rateLabel;
    juce::Label bpmLabel;
    juce::Label syncLabel;
    juce::Label stereoLabel;
    juce::Label depthLabel;
    juce::Label mixLabel;

    Orvanta_Label rangeValueLabel;
    Orvanta_Label emphasisValueLabel;
    Orvanta_Label frequencyValueLabel;
    Orvanta_Label stereoValueLabel;
    Orvanta_Label depthValueLabel;
    Orvanta_Label mixValueLabel;

    Orvanta_DotSwitch syncSwitch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Orvanta_Editor)
};

} // namespace orvanta
