#pragma once

#include "editor/OrvantaTemplateAudioProcessorEditor.h"
#include "editor/Orvanta_Editor.h"
#include "engine/OrvantaConstants.h"
#include "support/EditorTestSupport.h"
#include "support/ProcessorInHome.h"

#include <memory>
#include <typeinfo>

namespace orvanta::test
{

/** A processor in a fresh home folder and the plug-in window opened on it, as a host opens it. */
class EditorInHome : public ProcessorInHome
{
protected:
    void TearDown() override
    {
        editor.reset();
        ProcessorInHome::TearDown();
    }

    OrvantaTemplateAudioProcessorEditor& openEditor()
    {
        editor = std::make_unique<OrvantaTemplateAudioProcessorEditor> (*processor);
        return *editor;
    }

    /** The scaled panel: the window's only child. */
    orvanta::Orvanta_Editor& panel()
    {
        return dynamic_cast<orvanta::Orvanta_Editor&> (*editor->getChildComponent (0));
    }

    juce::File settingsFile() const { return home.getChildFile ("Orvanta/Lumivex/Lumivex.settings"); }

    /** Writes the settings file as the framework writes it, with one stored zoom. */
    void storeScaleText (const juce::String& value)
    {
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (settingsFile().replaceWithText (
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES><VALUE name=\"EditorScale\" val=\"" + value
            + "\"/></PROPERTIES>\n"));
    }

    /** The zoom in the settings file on disk, read afresh; -1 when none is stored. */
    static double storedScale() { return orvanta::PreferenceManager().getPreference ("EditorScale", -1.0); }

    /** The panel's child of exactly this type with exactly these bounds, or null. */
    juce::Component* childAt (juce::Rectangle<int> bounds, const std::type_info& type)
    {
        for (auto* child : panel().getChildren())
            if (child->getBounds() == bounds && typeid (*child) == type)
                return child;

        return nullptr;
    }

    /** The visible controls in the places that the Frequency controls share with the synced rate
        controls, in the panel's child order: freeRateControls or syncedRateControls when the
        swap is complete. */
    juce::String shownRateControls()
    {
        juce::StringArray shown;

        for (auto* child : panel().getChildren())
        {
            const auto bounds = child->getBounds();

            if (child->isVisible() && (bounds == knobSlot || bounds == nameSlot || bounds == valueSlot))
                shown.add (describe (*child));
        }

        return shown.joinIntoString (", ");
    }

    static constexpr const char* freeRateControls = "knob, \"Frequency\", value label";
    static constexpr const char* syncedRateControls = "ratio knob, \"Rate\", readout";

    std::unique_ptr<OrvantaTemplateAudioProcessorEditor> editor;

    // The places that the Frequency controls share with the synced rate controls.
    static inline const juce::Rectangle<int> knobSlot { 276, 212, 62, 62 };
    static inline const juce::Rectangle<int> nameSlot { 276, 273, 62, 20 };
    static inline const juce::Rectangle<int> valueSlot { 276, 287, 62, 20 };

private:
    static juce::String describe (juce::Component& control)
    {
        if (dynamic_cast<orvanta::Orvanta_RatioKnob*> (&control) != nullptr)
            return "ratio knob";
        if (dynamic_cast<orvanta::Orvanta_Knob*> (&control) != nullptr)
            return "knob";
        if (dynamic_cast<orvanta::Orvanta_Label*> (&control) != nullptr)
            return "value label";
        if (auto* label = dynamic_cast<juce::Label*> (&control); label != nullptr && control.getBounds() == nameSlot)
            return "\"" + label->getText() + "\"";

        return control.getBounds() == valueSlot ? "readout" : "other";
    }
};

} // namespace orvanta::test
