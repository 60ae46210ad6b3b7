#pragma once

#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/Alerts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

/** What every fuzz target sets up once: the framework's message manager on the fuzzing thread, which
    is then the message thread, as a host's user-interface thread is, and a home folder of its own. */
class FuzzSession
{
public:
    /** The session of this process, made by the first input. It is never destroyed: the framework's
        own statics, made later, go first at exit, so it stays up to the end as in a host that exits,
        and only its home folder is removed then. */
    static FuzzSession& get()
    {
        static auto* const session = new FuzzSession();
        return *session;
    }

    /** Ends the run as a crash, which libFuzzer reports with the input, unless every parameter holds a
        finite value inside its range and a block of noise comes out finite. */
    static void requireSoundProcessor (OrvantaTemplateAudioProcessor& processor)
    {
        for (auto* parameter : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto value = processor.getValueTreeState().getRawParameterValue (ranged->getParameterID())->load();
            const auto& range = ranged->getNormalisableRange();

            if (! std::isfinite (value) || value < range.start || value > range.end)
                fail ("parameter " + ranged->getParameterID() + " holds " + juce::String (value));
        }

        processor.prepareToPlay (48000.0, blockSize);
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::Random random (1);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, random.nextFloat() * 2.0f - 1.0f);

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    fail ("the output is not finite");
    }

    /** Closes the alert that a refused preset put up, as its user would, and delivers the messages
        the input posted. The message thread never waits here: a showing window can keep the
        framework's loop busy, so the alert goes first, and the messages delivered are counted. */
    static void settleMessages()
    {
        for (auto* alert : orvanta::test::findAlertWindows())
            delete alert;

        for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    const juce::File home { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getChildFile ("lumivex-fuzz-" + juce::Uuid().toString()) };

private:
    FuzzSession()
    {
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        std::atexit ([] { get().home.deleteRecursively(); });
    }

    static constexpr int blockSize = 256;

    [[noreturn]] static void fail (const juce::String& what)
    {
        std::fprintf (stderr, "Lumivex fuzz check failed: %s\n", what.toRawUTF8());
        std::abort();
    }

    juce::ScopedJuceInitialiser_GUI framework;
};
