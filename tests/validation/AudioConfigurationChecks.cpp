/*
 * Plays the plug-in through a table of sample rates, layouts, block-size patterns and automation
 * rates. Each table row becomes one job, which creates and prepares its own hosted instance, feeds
 * it blocks until ten seconds of audio have passed, and destroys it. Creating, preparing and
 * destroying go through the message thread, while the blocks are processed on the job's own
 * thread. The row's index seeds the block sizes, so a row repeats the same sequence in every run.
 */
#include "Checks.h"
#include "HostThreads.h"
#include "HostedRun.h"

#include <cmath>
#include <optional>

namespace lumivex::validation
{

namespace
{
enum class Blocks
{
    fixed,   // every call the prepared size
    varying, // a new size from 0 to the prepared size at every call, small sizes as often as large
    growing  // each block larger than the last, from 64 up to `blockSize`, and then again from 64; a
             // block beyond the prepared size is prepared for first
};

struct AudioConfiguration
{
    double sampleRate;
    Layout layout;
    Blocks blocks;
    // The prepared size for fixed and varying blocks, but the peak of the climb for growing ones.
    int blockSize;
    int automationInterval; // 0: new values before every call; otherwise every so many samples
};

constexpr auto mono = Layout::monoToMono;
constexpr auto widening = Layout::monoToStereo;
constexpr auto stereo = Layout::stereoToStereo;

// Each sample rate meets every layout, fixed sizes from 1 to 4096, varying and growing blocks,
// and both automation rates.
constexpr AudioConfiguration configurations[] = {
    //    rate  layout    blocks           size  automation
    {   8000.0, mono,     Blocks::fixed,      1,  0 },
    {   8000.0, widening, Blocks::varying, 4096,  0 },
    {   8000.0, stereo,   Blocks::varying, 4096, 32 },
    {   8000.0, mono,     Blocks::growing, 4096,  0 },
    {  22050.0, stereo,   Blocks::fixed,      3,  0 },
    {  22050.0, mono,     Blocks::varying, 4096,  0 },
    {  22050.0, widening, Blocks::varying, 4096, 32 },
    {  22050.0, stereo,   Blocks::growing, 4096,  0 },
    {  44100.0, widening, Blocks::fixed,    127,  0 },
    {  44100.0, stereo,   Blocks::varying, 4096,  0 },
    {  44100.0, mono,     Blocks::varying, 4096, 32 },
    {  44100.0, widening, Blocks::growing, 4096,  0 },
    {  48000.0, mono,     Blocks::fixed,    441,  0 },
    {  48000.0, widening, Blocks::varying, 4096,  0 },
    {  48000.0, stereo,   Blocks::varying, 4096, 32 },
    {  48000.0, mono,     Blocks::fixed,   4096,  0 },
    {  96000.0, stereo,   Blocks::fixed,   1023,  0 },
    {  96000.0, mono,     Blocks::varying, 4096,  0 },
    {  96000.0, widening, Blocks::varying, 4096, 32 },
    {  96000.0, stereo,   Blocks::growing, 4096,  0 },
    { 192000.0, widening, Blocks::fixed,   4095,  0 },
    { 192000.0, stereo,   Blocks::varying, 4096,  0 },
    { 192000.0, mono,     Blocks::varying, 4096, 32 },
    { 192000.0, widening, Blocks::fixed,   4096,  0 },
};

constexpr double secondsPerConfiguration = 10.0;
constexpr int firstGrowingSize = 64;

juce::String describe (const AudioConfiguration& configuration)
{
    // Indexed by the enumerator's value, so the names must stay in the order of `Blocks`.
    static const char* blockNames[] = { "fixed", "varying", "growing" };
    return juce::String (configuration.sampleRate) + " Hz " + describe (configuration.layout) + " "
           + blockNames[(int) configuration.blocks] + " " + juce::String (configuration.blockSize)
           + (configuration.automationInterval > 0 ? " automated every 32 samples" : " automated every block");
}

class ConfigurationRun
{
public:
    ConfigurationRun (Tally& tally, const AudioConfiguration& configurationToRun, int index)
        : configuration (configurationToRun),
          random (index)
    {
        onMessageThread ([&] {
            run.emplace (tally, describe (configuration), index);
            // Growing blocks start from a small preparation, so that the climb outgrows it and
            // forces new ones during play.
            prepare (configuration.blocks == Blocks::growing ? firstGrowingSize : configuration.blockSize);
        });
    }

    ~ConfigurationRun()
    {
        onMessageThread ([this] { run.reset(); });
    }

    void play()
    {
        // Without a successful prepare and a known processing lock, no block is played.
        if (! prepared || ! run->findProcessingLock())
            return;

        // At 8000 Hz this is 80000 samples, at 192000 Hz 1920000; the last block may run past it.
        const auto total = (juce::int64) (configuration.sampleRate * secondsPerConfiguration);

        for (juce::int64 done = 0; done < total;)
        {
            const int size = nextBlockSize();

            // Only growing blocks get here, since the other patterns never exceed the size
            // prepared in the constructor.
            if (size > run->getPreparedBlockSize())
                onMessageThread ([&] { prepare (size); });

            playBlock (size);
            done += size;
        }
    }

private:
    void prepare (int maximumBlockSize)
    {
        prepared = run->prepare (configuration.sampleRate, maximumBlockSize, configuration.layout);
    }

    int nextBlockSize()
    {
        if (configuration.blocks == Blocks::fixed)
            return configuration.blockSize;

        // The random exponent spreads sizes evenly on a logarithmic scale: for 4096, an exponent
        // of 0.5 gives 4097^0.5, cut to 64, less one is 63, so about half the blocks are that
        // small. Exponents near 0 give empty blocks.
        if (configuration.blocks == Blocks::varying)
            return (int) std::pow ((double) configuration.blockSize + 1.0, random.nextDouble()) - 1;

        // Growing by up to an eighth at a time, a climb takes about seventy blocks.
        const bool climbStarts = lastGrowingSize == 0 || lastGrowingSize >= configuration.blockSize;
        // The added one makes every step grow: after 64 comes 65 to 72. The cap lets a climb end
        // exactly on the peak, and the next call starts again from 64.
        lastGrowingSize = climbStarts ? firstGrowingSize
                                      : juce::jmin (configuration.blockSize,
                                                    lastGrowingSize + 1 + random.nextInt (lastGrowingSize / 8));
        return lastGrowingSize;
    }

    void playBlock (int size)
    {
        if (configuration.automationInterval == 0)
        {
            run->automate();
            run->process (size);
            return;
        }

        // A block of 100 samples at an interval of 32 becomes calls of 32, 32, 32 and 4. An empty
        // block makes no call here, whereas the branch above passes it on.
        for (int start = 0; start < size; start += configuration.automationInterval)
        {
            run->automate();
            run->process (juce::jmin (configuration.automationInterval, size - start));
        }
    }

    // A reference, so the configuration must outlive the run; the table's rows do.
    const AudioConfiguration& configuration;
    juce::Random random;
    std::optional<HostedRun> run;
    bool prepared = false;
    // Zero until the first climb begins.
    int lastGrowingSize = 0;
};
} // namespace

void checkAudioConfigurations (Tally& tally)
{
    std::vector<std::function<void()>> jobs;

    // The index is captured by value because the jobs run after this loop has ended.
    for (int i = 0; i < (int) std::size (configurations); ++i)
        jobs.push_back ([&tally, i] { ConfigurationRun (tally, configurations[i], i).play(); });

    runJobs (jobs, 4, false);
}

} // namespace lumivex::validation
