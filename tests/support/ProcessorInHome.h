#pragma once

#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/Alerts.h"
#include "support/ProcessorDriver.h"
#include "support/TemporaryHome.h"

#include <memory>

namespace orvanta::test
{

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

    void setValue (const juce::String& id, float value) { setParameter (*processor, id, value); }
    float valueOf (const juce::String& id) { return rawParameter (*processor, id); }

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

} // namespace orvanta::test
