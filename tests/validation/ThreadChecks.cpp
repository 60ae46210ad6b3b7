#include "Checks.h"
#include "HostThreads.h"
#include "HostedRun.h"

#include "support/HostedPlugin.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace lumivex::validation
{

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int blocksWhileOthersRun = 300; // 1.6 s of audio, in real time
constexpr int statesToRestore = 6;

/** A value on the parameter's own grid, so that a restored state gives it back exactly: Sync's
    two states, one of the 32 steps of the rates, a float anywhere. The framework tells hosts that
    its integer parameters are continuous, so the rates are known by name. */
float valueOnTheGrid (juce::AudioProcessorParameter& parameter, juce::Random& random)
{
    const auto steps = parameter.getName (100).startsWith ("Rate") ? 32
                       : parameter.isDiscrete()                   ? parameter.getNumSteps()
                                                                  : 0;
    return steps > 1 ? (float) random.nextInt (steps) / (float) (steps - 1) : random.nextFloat();
}

void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    plugin.setStateInformation (state.getData(), (int) state.getSize());
}

/** Another thread sets parameters as fast as it can while the audio runs; the last values it sets
    must be what the plug-in saves. */
void checkParametersFromAnotherThread (Tally& tally)
{
    HostedRun run (tally, "parameters from another thread", 11);
    if (! run.prepare (sampleRate, blockSize, Layout::stereoToStereo))
        return;

    juce::Random random (12);
    std::vector<float> finalValues;
    for (auto* parameter : run.parameters)
        finalValues.push_back (valueOnTheGrid (*parameter, random));

    std::atomic<bool> audioStarted { false };
    std::atomic<bool> audioDone { false };
    std::atomic<bool> finalValuesSet { false };

    const auto audio = [&] {
        run.playBesideOtherThreads (blocksWhileOthersRun, blockSize, audioStarted, audioDone);
        waitFor (finalValuesSet);
        run.playInRealTime (8, blockSize);
    };

    const auto setter = [&] {
        waitFor (audioStarted);

        for (juce::Random setterRandom (13); ! audioDone; std::this_thread::sleep_for (std::chrono::microseconds (20)))
        {
            auto* parameter = run.parameters[(size_t) setterRandom.nextInt ((int) run.parameters.size())];
            parameter->setValueNotifyingHost (setterRandom.nextFloat());
        }

        for (size_t i = 0; i < run.parameters.size(); ++i)
            run.parameters[i]->setValueNotifyingHost (finalValues[i]);

        finalValuesSet = true;
    };

    runJobs ({ audio, setter }, 2, true);

    HostedRun restored (tally, "parameters from another thread, restored", 14);
    restore (restored.getPlugin(), orvanta::test::saveState (run.getPlugin()));

    for (size_t i = 0; i < restored.parameters.size(); ++i)
        tally.check (std::abs (restored.parameters[i]->getValue() - finalValues[i]) < 1.0e-5f, [&] {
            return "parameters from another thread: " + restored.parameters[i]->getName (100) + " saved as "
                   + juce::String (restored.parameters[i]->getValue()) + ", last set " + juce::String (finalValues[i]);
        });
}

/** Distinct states, each saved by the plug-in after the host set every parameter on the grid. */
std::vector<juce::MemoryBlock> makeStates (Tally& tally)
{
    HostedRun maker (tally, "states to restore", 21);
    juce::Random random (22);
    std::vector<juce::MemoryBlock> states;

    for (int i = 0; i < statesToRestore; ++i)
    {
        for (auto* parameter : maker.parameters)
            parameter->setValueNotifyingHost (valueOnTheGrid (*parameter, random));

        states.push_back (orvanta::test::saveState (maker.getPlugin()));
        tally.check (i == 0 || states[(size_t) i] != states[(size_t) i - 1], [] {
            return juce::String ("states to restore: the plug-in saved the same state after new parameter values");
        });
    }

    return states;
}

/** Each state restored into a fresh instance is saved again byte for byte. */
void checkRoundTrips (Tally& tally, const std::vector<juce::MemoryBlock>& states)
{
    for (size_t i = 0; i < states.size(); ++i)
    {
        HostedRun fresh (tally, "state round trip", 30 + (int) i);
        restore (fresh.getPlugin(), states[i]);
        tally.check (orvanta::test::saveState (fresh.getPlugin()) == states[i], [i] {
            return "state round trip: state " + juce::String ((int) i) + " saved differently after its restore";
        });
    }
}

/** Another thread restores the states in turn while the audio runs, saving each again at once. */
void checkStatesFromAnotherThread (Tally& tally, const std::vector<juce::MemoryBlock>& states)
{
    HostedRun run (tally, "state from another thread", 41);
    if (! run.prepare (sampleRate, blockSize, Layout::stereoToStereo))
        return;

    std::atomic<bool> audioStarted { false };
    std::atomic<bool> audioDone { false };
    int rounds = 0;
    int differing = 0;

    const auto audio = [&] { run.playBesideOtherThreads (blocksWhileOthersRun, blockSize, audioStarted, audioDone); };

    const auto saver = [&] {
        for (waitFor (audioStarted); ! audioDone; ++rounds)
        {
            const auto& state = states[(size_t) rounds % states.size()];
            restore (run.getPlugin(), state);
            differing += orvanta::test::saveState (run.getPlugin()) == state ? 0 : 1;
        }
    };

    runJobs ({ audio, saver }, 2, true);
    tally.check (rounds > 0 && differing == 0, [&] {
        return "state from another thread: " + juce::String (differing) + " of " + juce::String (rounds)
               + " states saved right after their restore differ from them";
    });
}
} // namespace

void checkThreads (Tally& tally)
{
    checkParametersFromAnotherThread (tally);

    const auto states = makeStates (tally);
    checkRoundTrips (tally, states);
    checkStatesFromAnotherThread (tally, states);
}

} // namespace lumivex::validation
