#pragma once

#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/Alerts.h"
#include "support/TemporaryHome.h"

#include <memory>

/** Counts the change messages that arrive on the message thread. */
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

/** A processor in a fresh home folder, with its preset folder and change messages at hand. */
class ProcessorInHome : public TemporaryHome
{
protected:
    void SetUp() override
    {
        TemporaryHome::SetUp();
        processor = std::make_unique<OrvantaTemplateAudioProcessor>();
        presets().addChangeListener (&changes);
    }

    void TearDown() override
    {
        dismissAlertWindows();
        presets().removeChangeListener (&changes);
        processor.reset();
        TemporaryHome::TearDown();
    }

    orvanta::PresetManager& presets() { return processor->getPresetManager(); }

    static void setValue (OrvantaTemplateAudioProcessor& p, const juce::String& id, float value)
    {
        auto* parameter = p.getValueTreeState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    static float valueOf (OrvantaTemplateAudioProcessor& p, const juce::String& id)
    {
        return p.getValueTreeState().getRawParameterValue (id)->load();
    }

    void setValue (const juce::String& id, float value) { setValue (*processor, id, value); }
    float valueOf (const juce::String& id) { return valueOf (*processor, id); }

    /** Change messages delivered since the last call. */
    int takeChangeCount()
    {
        pumpMessages();
        return std::exchange (changes.count, 0);
    }

    juce::File productPresetFolder() const
    {
        return home.getChildFile (".local/share/Orvanta/Lumivex/Presets");
    }

    std::unique_ptr<OrvantaTemplateAudioProcessor> processor;
    ChangeCounter changes;
};
