/*
 * Checks the waveform canvas against a real processor's parameter tree, without opening an editor.
 * A test sets parameters through the tree, then reads the canvas back as path points from
 * addTrace, as its amplitude and phase numbers, or as rendered pixels. Building a trace takes the
 * size as arguments and does not move the wave, whereas painting uses the component's bounds and
 * moves the phase on by one step. Expected values that assume phase 0 therefore hold only until
 * the canvas has been painted once.
 */
#include "editor/Orvanta_Canvas.h"

#include "editor/OrvantaColours.h"
#include "engine/OrvantaConstants.h"
#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using orvanta::Orvanta_Canvas;

class CanvasTest : public testing::Test
{
protected:
    void setReal (const juce::String& id, float value)
    {
        // The ID must exist in the tree, as getParameter returns null for an unknown one. The
        // setter below takes a normalised value, so a real one such as a 4 for the ratio is mapped
        // through the parameter's own range first.
        auto* parameter = tree.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void setNormalised (const juce::String& id, float value)
    {
        tree.getParameter (id)->setValueNotifyingHost (value);
    }

    // The four traces of one paint, as the paint builds them.
    juce::Path allTraces (float width, float height) const
    {
        juce::Path path;
        for (int pass = 0; pass < 4; ++pass)
            canvas.addTrace (path, pass, width, height);
        return path;
    }

    // Splits a path into one list of points per sub-path. It reads x1 and y1 of each element,
    // which is the end point of a move or a line but a control point of a curve, so it suits
    // traces made of straight segments. The path has to begin with a move, because back() needs a
    // list to be there already.
    static std::vector<std::vector<juce::Point<float>>> subPaths (const juce::Path& path)
    {
        std::vector<std::vector<juce::Point<float>>> result;
        for (juce::Path::Iterator it (path); it.next();)
        {
            if (it.elementType == juce::Path::Iterator::startNewSubPath)
                result.emplace_back();
            result.back().emplace_back (it.x1, it.y1);
        }
        return result;
    }

    // The y of pass 0..3 at a whole-numbered x, read from the built path.
    float traceY (int pass, float x, float width, float height) const
    {
        juce::Path path;
        canvas.addTrace (path, pass, width, height);
        // Points lie one pixel apart from x = -2 on, so x = 249 is point 251. Valid x run from -2
        // to width + 2.
        return subPaths (path)[0][(size_t) (x + 2.0f)].y;
    }

    // The order of these members matters: the canvas is built from the tree, which belongs to the
    // processor, and is destroyed before both.
    OrvantaTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree { processor.getValueTreeState() };
    Orvanta_Canvas canvas { tree,
                            orvanta::kParameter_Depth, orvanta::kParameter_Frequency,
                            orvanta::kParameter_RateN, orvanta::kParameter_RateD,
                            orvanta::kParameter_Sync, orvanta::kParameter_Stereo,
                            orvanta::kParameter_Range, orvanta::kParameter_Emphasis };
};

TEST_F (CanvasTest, AmplitudeFollowsDepth)
{
    // Half depth gives 0.36 rather than half of 0.48, so the response is not linear. At full depth
    // the wave spans 0.02 to 0.98 of the height.
    const struct { float depth; float amplitude; } cases[] = { { 0.0f, 0.0f }, { 0.5f, 0.36f }, { 1.0f, 0.48f } };

    for (const auto& c : cases)
    {
        setNormalised (orvanta::kParameter_Depth, c.depth);
        EXPECT_FLOAT_EQ (canvas.getAmplitude(), c.amplitude) << "depth " << c.depth;
    }
}

TEST_F (CanvasTest, DepthZeroDrawsFlatLinesAtHalfHeight)
{
    setNormalised (orvanta::kParameter_Depth, 0.0f);

    // Exact equality works here because a zero amplitude cancels the sine and the envelope,
    // leaving 0.5 × 108 = 54 at every point.
    for (const auto& trace : subPaths (allTraces (498.0f, 108.0f)))
        for (const auto& point : trace)
            ASSERT_EQ (point.y, 54.0f) << "x " << point.x;
}

TEST_F (CanvasTest, PhaseStepFollowsFrequencyOrSyncedRatio)
{
    // The step is speed² × 0.0125 + 0.0015. The tolerance tells the synced speed's exponent
    // 0.333333 from a third, which would make the 4/4 step 3.7e-9 smaller.
    const struct { bool sync; float frequency; float numerator; float denominator; double speed; } cases[] = {
        { false, 0.0f, 1.0f, 4.0f, 0.0 },
        { false, 1.0f, 1.0f, 4.0f, 1.0 },
        { true, 0.0f, 1.0f, 32.0f, 1.0 },
        { true, 0.0f, 32.0f, 1.0f, 0.0992128 },
        { true, 1.0f, 4.0f, 4.0f, 0.3149807 },
    };

    // The unsynced rows take their speed from Frequency alone, the synced rows from the ratio
    // alone. The synced speeds follow the cube root of denominator / (32 × numerator): 1/32 gives
    // 1, and 32/1 gives the root of 1/1024, about 0.0992, hence a step of about 0.00162.
    for (const auto& c : cases)
    {
        setReal (orvanta::kParameter_Sync, c.sync ? 1.0f : 0.0f);
        setNormalised (orvanta::kParameter_Frequency, c.frequency);
        setReal (orvanta::kParameter_RateN, c.numerator);
        setReal (orvanta::kParameter_RateD, c.denominator);
        EXPECT_NEAR (canvas.getPhaseStep(), c.speed * c.speed * 0.0125 + 0.0015, 1.0e-9)
            << "sync " << c.sync << ", " << c.numerator << "/" << c.denominator;
    }
}

TEST_F (CanvasTest, PaintLeavesFourSubPathsOfWidthPlusFivePoints)
{
    for (const auto width : { 498.0f, 100.0f })
    {
        const auto traces = subPaths (allTraces (width, 108.0f));

        ASSERT_EQ (traces.size(), 4u);
        for (const auto& trace : traces)
        {
            // From -2 to width + 2 inclusive, a 498-pixel canvas gets 503 points. The two extra
            // pixels on either side put the ends of the line outside the visible area.
            EXPECT_EQ (trace.size(), (size_t) width + 5);
            EXPECT_EQ (trace.front().x, -2.0f);
            EXPECT_EQ (trace.back().x, width + 2.0f);
        }
    }
}

TEST_F (CanvasTest, TraceValuesAtKnownPoints)
{
    // Full depth, phase 0. At the centre the Range terms cancel; off centre the envelope's power
    // and, left of the canvas, the flipped sign of the amplitude show.
    const auto hump = std::sin (juce::MathConstants<float>::pi * 250.0f / 400.0f);
    // The envelope's size two pixels outside a 400-pixel canvas, about 0.0157.
    const auto edge = std::sin (juce::MathConstants<float>::pi * 2.0f / 400.0f);
    // With Range at 0, x = 250 of 400 is a crest of the sine, so only the envelope shows: hump is
    // about 0.924 and y is 94.35. Emphasis at 1 raises it to the fourth power, about 0.729, and y
    // falls to 84.97. At x = -2 both sine and envelope are negative, so y ends about 0.047 below
    // 50 on the downward axis, far more than the tolerance.
    const struct { float range; float emphasis; int pass; float width; float x; float share; } cases[] = {
        { 0.0f, 0.0f, 0, 498.0f, 249.0f, 0.5f },
        { 1.0f, 0.0f, 2, 498.0f, 249.0f, 0.5f + 0.48f * std::sin (0.5f) },
        { 0.0f, 1.0f, 3, 498.0f, 249.0f, 0.5f + 0.48f * std::sin (0.75f) },
        { 0.0f, 0.0f, 0, 400.0f, 250.0f, 0.5f + 0.48f * hump },
        { 0.0f, 1.0f, 0, 400.0f, 250.0f, 0.5f + 0.48f * std::pow (hump, 4.0f) },
        { 0.0f, 0.0f, 0, 400.0f, -2.0f, 0.5f + edge * 0.48f * std::sin (8.0f * juce::MathConstants<float>::pi / 400.0f) },
    };

    setNormalised (orvanta::kParameter_Depth, 1.0f);

    for (const auto& c : cases)
    {
        setNormalised (orvanta::kParameter_Range, c.range);
        setNormalised (orvanta::kParameter_Emphasis, c.emphasis);
        EXPECT_NEAR (traceY (c.pass, c.x, c.width, 100.0f), c.share * 100.0f, 1.0e-4f)
            << "range " << c.range << ", emphasis " << c.emphasis << ", pass " << c.pass << ", x " << c.x;
    }
}

TEST_F (CanvasTest, RangeSetsCyclesAcrossTheWidth)
{
    // A pass-1 trace is shifted off the zero crossings at whole x: each half cycle inside the
    // canvas crosses the middle once.
    const struct { float range; int crossings; } cases[] = { { 0.0f, 4 }, { 1.0f, 6 } };

    for (const auto& c : cases)
    {
        setNormalised (orvanta::kParameter_Range, c.range);
        juce::Path path;
        canvas.addTrace (path, 1, 498.0f, 108.0f);
        const auto trace = subPaths (path)[0];

        int crossings = 0;
        // Starting at 4 and stopping three short of the end compares the points from x = 1 to x =
        // 497. The envelope is zero at the edges and changes sign beyond them, which would add
        // crossings that belong to no half cycle. Four crossings mean two cycles, six mean three.
        for (size_t i = 4; i < trace.size() - 3; ++i)
            crossings += (trace[i - 1].y < 54.0f) != (trace[i].y < 54.0f) ? 1 : 0;

        EXPECT_EQ (crossings, c.crossings) << "range " << c.range;
    }
}

TEST_F (CanvasTest, WavePhaseAdvancesByOneStepPerPaintAndWraps)
{
    setNormalised (orvanta::kParameter_Frequency, 1.0f);
    juce::Image image (juce::Image::ARGB, 498, 108, true);
    canvas.setBounds (0, 0, 498, 108);

    auto expected = 0.0f;
    // At 0.014 a paint, 150 paints cover 2.1 cycles, so the phase wraps twice.
    for (int paint = 0; paint < 150; ++paint)
    {
        juce::Graphics g (image);
        canvas.paint (g);
        // Summed in float and wrapped on each round, as a single product would round differently
        // from a running phase.
        expected += 0.014f;
        expected -= std::floor (expected);

        ASSERT_GE (canvas.getWavePhase(), 0.0f);
        ASSERT_LT (canvas.getWavePhase(), 1.0f);
        ASSERT_FLOAT_EQ (canvas.getWavePhase(), expected) << "paint " << paint;
    }
}

TEST_F (CanvasTest, NextPaintDrawsTheAdvancedPhase)
{
    // At the centre the Range terms cancel, so each trace shows the sine of 2π × phase + 0.25 × pass.
    setNormalised (orvanta::kParameter_Depth, 1.0f);
    setNormalised (orvanta::kParameter_Frequency, 1.0f);
    canvas.setBounds (0, 0, 498, 108);
    juce::Image image (juce::Image::ARGB, 498, 108, true);
    juce::Graphics g (image);
    canvas.paint (g);

    for (int pass = 0; pass < 4; ++pass)
    {
        // One paint has left the phase at 0.014, an angle of about 0.088 for pass 0, which puts
        // its centre point near y = 54.2 instead of 50.
        const auto angle = juce::MathConstants<float>::twoPi * 0.014f + 0.25f * (float) pass;
        EXPECT_NEAR (traceY (pass, 249.0f, 498.0f, 100.0f), (0.5f + 0.48f * std::sin (angle)) * 100.0f, 1.0e-3f)
            << "pass " << pass;
    }
}

TEST_F (CanvasTest, ParameterChangesLeaveTheRepaintToThePanelsTimer)
{
    canvas.setVisible (true);
    // Attached after the canvas becomes visible, so that showing it is not counted. The result is
    // a reference and gives the current count whenever it is read.
    const auto& repaints = orvanta::test::countRepaints (canvas);

    setNormalised (orvanta::kParameter_Depth, 0.3f);
    setReal (orvanta::kParameter_Sync, 1.0f);
    setReal (orvanta::kParameter_RateN, 3.0f);

    EXPECT_EQ (repaints, 0);
}

TEST_F (CanvasTest, StereoChangesNothing)
{
    // The depth must not be zero, or the traces would be flat and hide a difference in shape.
    setNormalised (orvanta::kParameter_Depth, 0.7f);
    const auto path = allTraces (498.0f, 108.0f);
    const auto step = canvas.getPhaseStep();

    setReal (orvanta::kParameter_Stereo, 90.0f);

    EXPECT_EQ (canvas.getPhaseStep(), step);
    EXPECT_EQ (allTraces (498.0f, 108.0f), path);
}

TEST_F (CanvasTest, EachPassStrokesAllTracesSoFarAtItsOpacity)
{
    // On a very wide canvas the traces cross the centre almost level, 10 pixels or more apart,
    // so the pixel under each trace's centre point shows how often, and how opaquely, it was
    // stroked: pass 0's trace at 1, 0.75, 0.5 and 0.25, pass 3's only at 0.25.
    setNormalised (orvanta::kParameter_Depth, 1.0f);
    canvas.setBounds (0, 0, 20000, 108);
    const auto image = canvas.createComponentSnapshot ({ 9990, 0, 20, 108 });
    // Repeated strokes multiply what is left transparent. Pass 1's trace gets 0.75, 0.5 and 0.25,
    // so 0.25 × 0.5 × 0.75 = 0.094 stays clear and alpha is 231; pass 2's gets 0.5 and 0.25,
    // giving 159.
    const int alphas[] = { 255, 231, 159, 64 };

    for (int pass = 0; pass < 4; ++pass)
    {
        // The snapshot starts at x = 9990, so its column 10 is the canvas centre. The four rows
        // come out near 54, 66, 78 and 89.
        const auto y = (0.48f * std::sin (0.25f * (float) pass) + 0.5f) * 108.0f;
        EXPECT_NEAR (image.getPixelAt (10, (int) y).getAlpha(), alphas[pass], 6) << "pass " << pass;
    }
}

TEST_F (CanvasTest, FlatWaveIsPaintedAlongTheMiddleAtBothScales)
{
    setNormalised (orvanta::kParameter_Depth, 0.0f);
    canvas.setColour (Orvanta_Canvas::waveColourId, orvanta::Colours::blue);
    canvas.setBounds (0, 0, 498, 108);

    for (const auto scale : { 1, 2 })
    {
        // The first snapshot moves the phase on, which does not matter to the second because a
        // flat wave looks the same at any phase.
        const auto image = canvas.createComponentSnapshot (canvas.getLocalBounds(), true, (float) scale);
        const auto middle = image.getPixelAt (100 * scale, 54 * scale);

        // The four overlapping strokes blend with rounding: the channels may miss by a step or two.
        EXPECT_EQ (middle.getAlpha(), 255) << "scale " << scale;
        EXPECT_NEAR (middle.getRed(), orvanta::Colours::blue.getRed(), 3) << "scale " << scale;
        EXPECT_NEAR (middle.getGreen(), orvanta::Colours::blue.getGreen(), 3) << "scale " << scale;
        EXPECT_NEAR (middle.getBlue(), orvanta::Colours::blue.getBlue(), 3) << "scale " << scale;
        // Rows 51 and 57 are clear, so the stroke stays between y = 52 and y = 57.
        EXPECT_EQ (image.getPixelAt (100 * scale, 51 * scale).getAlpha(), 0) << "scale " << scale;
        EXPECT_EQ (image.getPixelAt (100 * scale, 57 * scale).getAlpha(), 0) << "scale " << scale;
    }
}

} // namespace
