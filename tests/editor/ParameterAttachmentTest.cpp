/*
 * Checks the link between one parameter and one listener in both directions: values and gestures
 * going out to the host, and parameter changes coming back. A ParameterRecorder stands on the
 * host's side and a ListenerRecorder on the editor's. Setting a listener on the message thread
 * already delivers the current value, so calls[0] is that first delivery and a later change is
 * found at calls[1]. Changes from other threads stay pending until the test dispatches messages.
 */
#include "editor/Orvanta_ParameterAttachment.h"
#include "engine/OrvantaTemplateAudioProcessor.h"
#include "support/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{

using orvanta::Orvanta_ParameterAttachment;
using orvanta::test::dispatchPendingMessages;
using orvanta::test::ListenerRecorder;
using orvanta::test::ParameterRecorder;

class ParameterAttachmentTest : public testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *tree.getParameter (id); }

    // Changes the parameter on a thread of its own, as host automation does.
    void setFromBackgroundThread (const juce::String& id, std::initializer_list<float> normalisedValues)
    {
        auto& target = parameter (id);
        // Capturing an initializer_list copies only its handle, not its elements, which live until
        // the caller's full expression ends. Joining within this function keeps them alive for as
        // long as the thread reads them.
        std::thread ([&target, normalisedValues] {
            for (auto value : normalisedValues)
                target.setValueNotifyingHost (value);
        }).join();
    }

    // The processor owns the tree and so comes first. The listener is a member while the
    // attachments are locals of the tests, so it outlives them.
    OrvantaTemplateAudioProcessor processor;
    juce::AudioProcessorValueTreeState& tree = processor.getValueTreeState();
    ListenerRecorder listener;
};

TEST_F (ParameterAttachmentTest, SetListenerDeliversTheCurrentValueSynchronously)
{
    Orvanta_ParameterAttachment attachment (tree, "RateDenominator");
    attachment.setListener (&listener);

    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_EQ (listener.calls[0].parameterId, "RateDenominator");
    EXPECT_EQ (listener.calls[0].value, 4.0f);
    EXPECT_TRUE (listener.calls[0].onMessageThread);
}

TEST_F (ParameterAttachmentTest, SetListenerFromAnotherThreadDeliversLaterOnTheMessageThread)
{
    Orvanta_ParameterAttachment attachment (tree, "Mix");
    std::thread ([&] { attachment.setListener (&listener); }).join();
    // The join proves that setListener has returned, so the empty list shows that nothing was
    // delivered on the calling thread.
    EXPECT_TRUE (listener.calls.empty());

    dispatchPendingMessages();
    ASSERT_EQ (listener.calls.size(), 1u);
    EXPECT_EQ (listener.calls[0].value, 100.0f);
    EXPECT_TRUE (listener.calls[0].onMessageThread);
}

TEST_F (ParameterAttachmentTest, SetNormalisedValueInformsHostAndListenerBeforeReturning)
{
    Orvanta_ParameterAttachment attachment (tree, "Range");
    attachment.setListener (&listener);
    ParameterRecorder host (parameter ("Range"));

    attachment.setNormalisedValue (0.25f);

    EXPECT_EQ (host.count ("value"), 1);
    ASSERT_EQ (listener.calls.size(), 2u);
    // A quarter of the way from 400 to 1200 is 400 + 0.25 × 800 = 600.
    EXPECT_FLOAT_EQ (listener.calls[1].value, 600.0f);
    EXPECT_TRUE (listener.calls[1].onMessageThread);
}

TEST_F (ParameterAttachmentTest, ChangesFromAnotherThreadArriveOnceWithTheLatestValue)
{
    Orvanta_ParameterAttachment attachment (tree, "Emphasis");
    attachment.setListener (&listener);

    setFromBackgroundThread ("Emphasis", { 0.1f, 0.2f, 0.7f });
    // The one call is still the initial delivery. The three changes then merge into a single call
    // with the last value, 0.7 or 70.
    EXPECT_EQ (listener.calls.size(), 1u);

    dispatchPendingMessages();
    ASSERT_EQ (listener.calls.size(), 2u);
    EXPECT_FLOAT_EQ (listener.calls[1].value, 70.0f);
    EXPECT_TRUE (listener.calls[1].onMessageThread);
}

TEST_F (ParameterAttachmentTest, ValueWithinFloatToleranceChangesNothing)
{
    Orvanta_ParameterAttachment attachment (tree, "Mix");
    attachment.setListener (&listener);
    auto& mix = parameter ("Mix");
    const auto current = mix.getValue();

    // One step below the current value survives the round trip through the range, so only
    // the tolerance keeps it from reaching the host.
    const auto nudged = std::nextafter (current, 0.0f);
    // If the conversion to real units and back rounded the nudge away, the test would pass without
    // the tolerance doing anything, so this is ruled out first.
    ASSERT_NE (mix.convertTo0to1 (mix.convertFrom0to1 (nudged)), current);

    ParameterRecorder host (mix);
    attachment.setNormalisedValue (current);
    attachment.setNormalisedValue (nudged);

    EXPECT_TRUE (host.events.empty());
    EXPECT_EQ (listener.calls.size(), 1u);
    EXPECT_EQ (mix.getValue(), current);
}

struct SnapCase
{
    const char* parameterId;
    float normalised;
    float expected;
};

TEST_F (ParameterAttachmentTest, ValuesAreClampedAndSnappedToTheParameterRange)
{
    // The processor is shared by the cases, so each one starts from the value the previous one
    // left. Each has to move its parameter, as an unchanged value would bring no second call:
    // Range goes to 1200 and then to 400.
    const SnapCase cases[] = {
        { "Range", 1.5f, 1200.0f },
        { "Range", -0.2f, 400.0f },
        { "RateDenominator", 0.52f, 17.0f },     // 1 + 31 × 0.52 = 17.12
        { "RateNumerator", 0.1f, 4.0f },         // 1 + 3.1
        { "RateNumerator", 2.0f, 32.0f },
        { "Sync", 0.7f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parameterId) + " at " + juce::String (c.normalised));
        // Declared before the attachment so that it is destroyed after it.
        ListenerRecorder recorder;
        Orvanta_ParameterAttachment attachment (tree, c.parameterId);
        attachment.setListener (&recorder);

        attachment.setNormalisedValue (c.normalised);

        ASSERT_EQ (recorder.calls.size(), 2u);
        EXPECT_EQ (recorder.calls[1].value, c.expected);
        // The parameter itself has to hold the snapped value too, not just the number handed to
        // the listener.
        EXPECT_EQ (parameter (c.parameterId).convertFrom0to1 (parameter (c.parameterId).getValue()), c.expected);
    }
}

TEST_F (ParameterAttachmentTest, GesturesAndResetReachTheHostInOrder)
{
    Orvanta_ParameterAttachment attachment (tree, "Depth");
    attachment.setListener (&listener);
    ParameterRecorder host (parameter ("Depth"));

    attachment.beginGesture();
    attachment.setNormalisedValue (0.3f);
    attachment.resetToDefault();
    attachment.endGesture();

    // The reset sends a plain value and no gesture of its own, so it fits inside a gesture the
    // caller has opened.
    EXPECT_EQ (host.events, (std::vector<std::string> { "begin", "value", "value", "end" }));
    EXPECT_FLOAT_EQ (listener.calls.back().value, 100.0f);
}

TEST_F (ParameterAttachmentTest, UnknownIdLeavesTheAttachmentInert)
{
    Orvanta_ParameterAttachment attachment (tree, "Volume");
    attachment.setListener (&listener);

    // Recorders on all the processor's parameters would also reveal a write that went to a wrong
    // one.
    std::vector<std::unique_ptr<ParameterRecorder>> hosts;
    for (auto* p : processor.getParameters())
        hosts.push_back (std::make_unique<ParameterRecorder> (*p));

    attachment.beginGesture();
    attachment.setNormalisedValue (0.3f);
    attachment.resetToDefault();
    attachment.endGesture();
    dispatchPendingMessages();

    EXPECT_EQ (attachment.getParameterId(), "");
    // Not even the initial delivery of setListener takes place, as there is no value to give.
    EXPECT_TRUE (listener.calls.empty());
    for (const auto& host : hosts)
        EXPECT_TRUE (host->events.empty());
}

TEST_F (ParameterAttachmentTest, ClearedListenerHearsNothing)
{
    Orvanta_ParameterAttachment attachment (tree, "Stereo");
    attachment.setListener (&listener);
    attachment.setListener (nullptr);

    // The direct change and the one from another thread cover both ways a value could reach the
    // listener. The single call counted below came from the first setListener.
    attachment.setNormalisedValue (0.9f);
    setFromBackgroundThread ("Stereo", { 0.1f });
    dispatchPendingMessages();

    EXPECT_EQ (listener.calls.size(), 1u);
}

TEST_F (ParameterAttachmentTest, ChangePendingAtDestructionIsNeverDelivered)
{
    auto attachment = std::make_unique<Orvanta_ParameterAttachment> (tree, "Frequency");
    attachment->setListener (&listener);

    setFromBackgroundThread ("Frequency", { 0.9f });
    // The change is still pending here, since no message has been dispatched since the thread set
    // it. Destroying the attachment has to cancel it, or the dispatch below would reach a deleted
    // object.
    attachment.reset();
    dispatchPendingMessages();

    EXPECT_EQ (listener.calls.size(), 1u);
}

TEST_F (ParameterAttachmentTest, ParameterIdIsTheBoundParametersId)
{
    EXPECT_EQ (Orvanta_ParameterAttachment (tree, "RateNumerator").getParameterId(), "RateNumerator");
}

} // namespace
