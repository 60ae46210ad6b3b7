#pragma once

#include "editor/Orvanta_ShapeButton.h"
#include "editor/Orvanta_TextButton.h"
#include "engine/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orvanta
{

/** Where the save dialog starts: the same file in the "User" folder beside its "Factory" folder.
    The separator is the platform's, so a path still spelt with the other one is left as it is. */
juce::String userPresetPathFor (const juce::String& presetPath, const juce::String& separator);

/** The preset bar: the current preset's name and the previous, next, load and save buttons, placed on
    the parent component and working on the processor's preset manager.

    A press on the name opens the load dialog at the current preset; with alt at the preset root; with
    ctrl it shows the preset's folder in the desktop's file manager instead.
*/
class PresetController : public juce::Button::Listener,
                         public juce::ChangeListener,
                         public juce::MouseListener
{
public:
    PresetController (juce::Component& parentComponent, PresetManager& presetManagerToUse, int width);
    ~PresetController() override;

    void buttonClicked (juce::Button* button) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void mouseDown (const juce::MouseEvent& event) override;

    void openLoadPresetDialog (bool atCurrentPreset);
    void openSavePresetDialog();

private:
    using Completion = std::function<void (const juce::FileChooser&)>;

    void placeGlyphButton (Orvanta_ShapeButton& button, juce::Rectangle<int> bounds, int shape);
    Completion completionWith (void (PresetManager::*action) (juce::File));
    void openDialog (const juce::String& title, const juce::File& start, int flags, const Completion& completion);
    void showInFileManager (const juce::File& presetFile);

    juce::Component& parent;
    PresetManager& presetManager;

    Orvanta_TextButton presetName;
    Orvanta_ShapeButton previousButton;
    Orvanta_ShapeButton nextButton;
    Orvanta_ShapeButton saveButton;
    Orvanta_ShapeButton loadButton;

    Completion loadCallback;
    Completion saveCallback;

    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetController)
};

} // namespace orvanta
