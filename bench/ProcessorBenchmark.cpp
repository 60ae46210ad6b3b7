#include "engine/OrvantaTemplateAudioProcessor.h"

#include "support/ProcessorDriver.h"

#include <juce_dsp/juce_dsp.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using namespace orvanta::test;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int seconds = 60;
constexpr int totalSamples = seconds * (int) sampleRate;

const juce::AudioBuffer<float>& stereoNoise()
{
    static const auto stereo = noise (2, totalSamples, 42);
    return stereo;
}

/** Wall-clock seconds that processBlock (block, offset) takes over the whole noise, block by block. */
template <typename ProcessBlock>
double secondsToProcess (ProcessBlock&& processBlock)
{
    const auto& noise = stereoNoise();
    juce::AudioBuffer<float> block (2, blockSize);
    const auto start = std::chrono::steady_clock::now();

    for (int offset = 0; offset + blockSize <= totalSamples; offset += blockSize)
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, noise, channel, offset, blockSize);

        processBlock (block, offset);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
}

double lumivexSeconds()
{
    OrvantaTemplateAudioProcessor processor;
    ScriptedPlayHead playHead;
    processor.setPlayHead (&playHead);
    processor.prepareToPlay (sampleRate, blockSize);
    juce::MidiBuffer midi;

    return secondsToProcess ([&] (juce::AudioBuffer<float>& block, int offset)
    {
        // A transport playing steadily at 120 BPM, as a host's would be during playback.
        playHead.position = positionAt (offset, offset / sampleRate * 2.0);
        processor.processBlock (block, midi);
    });
}

double phaserSeconds()
{
    juce::dsp::Phaser<float> phaser;
    phaser.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    phaser.setRate (2.5f);
    phaser.setDepth (1.0f);
    phaser.setMix (1.0f);

    return secondsToProcess ([&] (juce::AudioBuffer<float>& block, int)
    {
        juce::dsp::AudioBlock<float> audio (block);
        phaser.process (juce::dsp::ProcessContextReplacing<float> (audio));
    });
}

/** 60 s of stereo noise at 48 kHz in 512-sample blocks through Lumivex and through the
    framework's six-stage phaser; the counters are real-time factors and their ratio. */
void LumivexAgainstJucePhaser (benchmark::State& state)
{
    double lumivex = 0.0, phaser = 0.0;

    for (auto _ : state)
    {
        lumivex += lumivexSeconds();
        phaser += phaserSeconds();
    }

    const auto audio = (double) seconds * (double) state.iterations();
    state.counters["lumivex_x_realtime"] = audio / lumivex;
    state.counters["phaser_x_realtime"] = audio / phaser;
    state.counters["lumivex_over_phaser"] = (audio / lumivex) / (audio / phaser);
}
} // namespace

BENCHMARK (LumivexAgainstJucePhaser)->Unit (benchmark::kSecond)->Iterations (3)->UseRealTime();
