#include "Checks.h"
#include "HostThreads.h"
#include "HostedRun.h"

#include <optional>

namespace lumivex::validation
{

namespace
{
constexpr int activations = 30;
constexpr double secondsPerActivation = 0.1;
constexpr double sampleRates[] = { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int blockSizes[] = { 1, 17, 64, 500, 1024, 4096 };
constexpr Layout layouts[] = { Layout::monoToMono, Layout::monoToStereo, Layout::stereoToStereo };

/** One instance released and prepared again and again, with the layout switched at every
    activation. After each prepare its first block must equal that of a fresh instance given the
    same parameter values and input: nothing of an earlier activation may reach the sound.

    Sync stays off: a resynchronisation position set for the right channel while only the left
    one runs is meant to wait across activations for the next block of the right channel. */
class ActivationCycles
{
public:
    explicit ActivationCycles (Tally& tallyToUse)
        : tally (tallyToUse),
          random (activations)
    {
        onMessageThread ([this] { run.emplace (tally, "activations", 1); });
    }

    ~ActivationCycles()
    {
        onMessageThread ([this] { run.reset(); });
    }

    void play()
    {
        for (int activation = 0; activation < activations; ++activation)
            activate (activation);
    }

private:
    void activate (int activation)
    {
        const auto sampleRate = sampleRates[random.nextInt ((int) std::size (sampleRates))];
        const auto blockSize = blockSizes[random.nextInt ((int) std::size (blockSizes))];
        const auto layout = layouts[activation % (int) std::size (layouts)];
        const auto name = "activation " + juce::String (activation) + " at " + juce::String (sampleRate) + " Hz "
                          + describe (layout) + " " + juce::String (blockSize);

        std::optional<HostedRun> fresh;
        bool prepared = false;
        onMessageThread ([&] {
            fresh.emplace (tally, name + " (fresh instance)", activation);
            run->getParameter ("Sync").setValue (0.0f);

            for (size_t i = 0; i < run->parameters.size(); ++i)
                fresh->parameters[i]->setValue (run->parameters[i]->getValue());

            prepared = run->prepare (sampleRate, blockSize, layout) && fresh->prepare (sampleRate, blockSize, layout);
        });

        if (prepared && run->findProcessingLock() && fresh->findProcessingLock())
        {
            compareFirstBlocks (*fresh, name, blockSize);
            playFor (sampleRate, blockSize);
        }

        onMessageThread ([&] { fresh.reset(); });
    }

    void compareFirstBlocks (HostedRun& fresh, const juce::String& name, int blockSize)
    {
        juce::AudioBuffer<float> input (2, blockSize);
        TestSignal (random.nextInt64(), 48000.0).fill (input, 0, blockSize);
        run->process (input);
        fresh.process (input);

        const auto& ours = run->getOutput();
        const auto& theirs = fresh.getOutput();
        bool same = ours.getNumChannels() == theirs.getNumChannels();

        for (int channel = 0; same && channel < ours.getNumChannels(); ++channel)
            same = std::equal (ours.getReadPointer (channel), ours.getReadPointer (channel) + blockSize,
                               theirs.getReadPointer (channel));

        tally.check (same, [&] {
            return name + ": the first block after the prepare differs from a fresh instance's";
        });
    }

    void playFor (double sampleRate, int blockSize)
    {
        const auto* sync = &run->getParameter ("Sync");

        for (int done = 0; done < (int) (sampleRate * secondsPerActivation);)
        {
            const int size = 1 + random.nextInt (blockSize);
            run->automate (sync);
            run->process (size);
            done += size;
        }
    }

    Tally& tally;
    juce::Random random;
    std::optional<HostedRun> run;
};
} // namespace

void checkActivations (Tally& tally)
{
    runJobs ({ [&tally] { ActivationCycles (tally).play(); } }, 1, false);
}

} // namespace lumivex::validation
