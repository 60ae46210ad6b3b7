#include "editor/PresetController.h"

#include "editor/DetachedProcess.h"
#include "editor/OrvantaColours.h"
#include "engine/OrvantaConstants.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace orvanta
{
namespace
{

void setBarColours (juce::Button& button)
{
    button.setColour (buttonColourId, Colours::white);
    button.setColour (buttonDownColourId, Colours::grey);
}

#if ! JUCE_WINDOWS
/** Gives an environment variable back its value, or unsets it again, when this goes. */
class ScopedEnvironmentVariable
{
public:
    explicit ScopedEnvironmentVariable (const char* nameToRestore) : name (nameToRestore)
    {
        if (const char* value = std::getenv (name))
            previous = value;
    }

    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            ::setenv (name, previous->c_str(), 1);
        else
            ::unsetenv (name);
    }

private:
    const char* name;
    std::optional<std::string> previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedEnvironmentVariable)
};
#endif

} // namespace

juce::String userPresetPathFor (const juce::String& presetPath, const juce::String& separator)
{
    return presetPath.replace (separator + "Factory" + separator, separator + "User" + separator);
}

PresetController::PresetController (juce::Component& parentComponent, PresetManager& presetManagerToUse, int width)
    : parent (parentComponent),
      presetManager (presetManagerToUse)
{
    setBarColours (presetName);
    presetName.setBounds (150, 15, width - 300, 20);
    presetName.setDisplayText (presetManager.getCurrentPresetName());
    parent.addAndMakeVisible (presetName);

    placeGlyphButton (previousButton, { width - 111, 16, 20, 20 }, 2);
    placeGlyphButton (nextButton, { width - 86, 16, 20, 20 }, 3);
    placeGlyphButton (loadButton, { width - 61, 16, 20, 20 }, 5);
    placeGlyphButton (saveButton, { width - 34, 16, 20, 20 }, 4);

    presetManager.addChangeListener (this);
    presetName.addMouseListener (this, false);

    loadCallback = completionWith (&PresetManager::loadPreset);
    saveCallback = completionWith (&PresetManager::savePreset);
}

PresetController::~PresetController()
{
    presetManager.removeChangeListener (this);
    presetName.removeMouseListener (this);
}

void PresetController::placeGlyphButton (Orvanta_ShapeButton& button, juce::Rectangle<int> bounds, int shape)
{
    button.setBounds (bounds);
    button.setShape (shape);
    setBarColours (button);
    button.addListener (this);
    parent.addAndMakeVisible (button);
}

PresetController::Completion PresetController::completionWith (void (PresetManager::*action) (juce::File))
{
    return [this, action] (const juce::FileChooser& finished)
    {
        // A cancelled dialog chooses no file.
        if (const auto file = finished.getResult(); file.getFullPathName().isNotEmpty())
            (presetManager.*action) (file);
    };
}

void PresetController::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
        openSavePresetDialog();
    else if (button == &previousButton)
        presetManager.loadPreviousPreset();
    else if (button == &nextButton)
        presetManager.loadNextPreset();
    else if (button == &loadButton)
        openLoadPresetDialog (false);
}

void PresetController::changeListenerCallback (juce::ChangeBroadcaster*)
{
    presetName.setDisplayText (presetManager.getCurrentPresetName());
}

void PresetController::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isCtrlDown())
        showInFileManager (juce::File (presetManager.getCurrentPresetPath()));
    else
        openLoadPresetDialog (! event.mods.isAltDown());
}

void PresetController::openLoadPresetDialog (bool atCurrentPreset)
{
    const juce::File start (atCurrentPreset ? presetManager.getCurrentPresetPath() : kProductPresetPath);
    openDialog ("Load Preset", start,
                juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, loadCallback);
}

void PresetController::openSavePresetDialog()
{
    const juce::File start (userPresetPathFor (presetManager.getCurrentPresetPath(),
                                               juce::File::getSeparatorString()));
    openDialog ("Save Preset", start,
                juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, saveCallback);
}

void PresetController::openDialog (const juce::String& title, const juce::File& start, int flags,
                                   const Completion& completion)
{
    chooser = std::make_unique<juce::FileChooser> (title, start, kPresetExtension, true, false, nullptr);

    // The framework's zenity dialog moves the whole process into the dialog's folder while it
    // prepares the call, and names the active window to the dialog in the whole process's WINDOWID;
    // it puts back neither. Both are the host's: they go back as soon as the dialog has started
    // (zenity answers with an absolute path, so the result does not depend on the folder).
    const auto workingDirectory = juce::File::getCurrentWorkingDirectory();
   #if ! JUCE_WINDOWS
    const ScopedEnvironmentVariable windowId ("WINDOWID");
   #endif
    chooser->launchAsync (flags, completion);
    workingDirectory.setAsCurrentWorkingDirectory();
}

void PresetController::showInFileManager (const juce::File& presetFile)
{
   #if JUCE_WINDOWS
    presetFile.revealToUser();
   #else
    const auto folder = presetFile.isDirectory() ? presetFile : presetFile.getParentDirectory();

    if (! folder.isDirectory())
        return;

    // One argument and no shell: the framework's own way of showing a folder hands its name to
    // "sh -c", where quotes, ';' or "$( )" in it would run as commands. The full path is absolute,
    // so the opener never takes it for an option either. The opener may outlive the bar and the
    // plug-in itself, so it is left to the system rather than kept as the host's child.
    startDetachedProcess (juce::StringArray ("xdg-open", folder.getFullPathName()));
   #endif
}

} // namespace orvanta
