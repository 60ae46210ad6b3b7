/*
 * Times Orvanta_Canvas::paint on its own, drawing into an in-memory image at one or two pixels per
 * logical unit. No timer is involved: each paint advances the canvas's phase itself, so successive
 * iterations draw slightly different frames.
 */
#include "editor/Orvanta_Canvas.h"

#include "engine/OrvantaConstants.h"
#include "engine/OrvantaTemplateAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{

// One paint of the waveform at the panel's logical size, at the given zoom, with the
// parameters at their defaults.
void canvasPaint (benchmark::State& state)
{
    const auto scale = (float) state.range (0);
    OrvantaTemplateAudioProcessor processor;
    // The canvas binds to the processor's parameter tree, so the processor is declared first and
    // outlives it.
    orvanta::Orvanta_Canvas canvas { processor.getValueTreeState(),
                                     orvanta::kParameter_Depth, orvanta::kParameter_Frequency,
                                     orvanta::kParameter_RateN, orvanta::kParameter_RateD,
                                     orvanta::kParameter_Sync, orvanta::kParameter_Stereo,
                                     orvanta::kParameter_Range, orvanta::kParameter_Emphasis };
    canvas.setBounds (0, 0, 498, 108);
    // At scale 2 the image is 996 by 216 pixels.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (498.0f * scale), juce::roundToInt (108.0f * scale), true);

    for (auto _ : state)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        canvas.paint (g);
    }

    state.SetLabel ("498 x 108 at " + std::to_string ((int) scale) + "x");
}

BENCHMARK (canvasPaint)->Arg (1)->Arg (2)->Unit (benchmark::kMicrosecond);

} // namespace
