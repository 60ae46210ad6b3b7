/*
 * Damages valid state blocks and preset files at random and checks that the processor either takes
 * the result with finite, in-range values or keeps its state to the byte. MutationSources encodes
 * a valid text and its near misses once; each round picks one, mutate() damages a copy, and the
 * processor is set back to initial before the bytes go in. Which outcome is due comes from parsing
 * the same bytes in the test itself. One seeded generator drives the picks and mutations of a
 * test, so an added or reordered draw shifts the rounds after it.
 */
#include "engine/OrvantaConstants.h"
#include "engine/untrusted/DocumentReader.h"
#include "support/ProcessorInHome.h"
#include "support/StateBlocks.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{

using namespace orvanta;
using namespace orvanta::test;
using Bytes = std::vector<juce::uint8>;

// Fixed seeds: a failure names its seed and round, and the same run reproduces it.
constexpr juce::int64 stateSeed = 0x4c756d6976657831;
constexpr juce::int64 presetSeed = 0x4c756d6976657832;

Bytes bytesOf (const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const juce::uint8*> (block.getData());
    return { data, data + block.getSize() };
}

void flipBits (Bytes& bytes, juce::Random& random)
{
    // The range's end is exclusive, so one to eight flips are drawn, and the same bit can come up
    // twice and flip back. The loop condition tests for empty because nextInt() needs a bound
    // above zero.
    for (int i = random.nextInt ({ 1, 9 }); --i >= 0 && ! bytes.empty();)
        bytes[(size_t) random.nextInt ((int) bytes.size())] ^= (juce::uint8) (1 << random.nextInt (8));
}

void truncate (Bytes& bytes, juce::Random& random)
{
    // The new length runs from 0 to the present size, both included, so a later mutation can be
    // handed an empty vector.
    bytes.resize ((size_t) random.nextInt ((int) bytes.size() + 1));
}

void insertBytes (Bytes& bytes, juce::Random& random)
{
    const auto at = bytes.begin() + random.nextInt ((int) bytes.size() + 1);
    Bytes inserted ((size_t) random.nextInt ({ 1, 17 }));

    for (auto& b : inserted)
        b = (juce::uint8) random.nextInt (256);

    bytes.insert (at, inserted.begin(), inserted.end());
}

// Overwrites bytes 4 to 7, where a state block keeps the little-endian length of its text. A block
// is 8 bytes of header, the text and one closing byte, so the fitting length is size - 9: for 109
// bytes it is 100, and the fourth choice gives 96 to 104, the fitting one among them.
void rewriteLengthField (Bytes& bytes, juce::Random& random)
{
    if (bytes.size() < 8)
        return;

    const auto size = (int) bytes.size();
    const int choices[] = { 0, -1, -size, size - 9 + random.nextInt ({ -4, 5 }), size * 2, random.nextInt(),
                            (int) juce::ByteOrder::swap ((juce::uint32) (size - 9)) };
    const auto little = juce::ByteOrder::swapIfBigEndian ((juce::uint32) choices[random.nextInt (7)]);
    std::memcpy (bytes.data() + 4, &little, 4);
}

void copySpan (Bytes& bytes, juce::Random& random)
{
    if (bytes.size() < 2)
        return;

    // At most 63 bytes, as the end of the range is exclusive. Both positions leave room for the
    // whole span, so the size stays the same; the spans may overlap, hence memmove.
    const auto length = random.nextInt ({ 1, juce::jmin (64, (int) bytes.size()) });
    const auto from = random.nextInt ((int) bytes.size() - length + 1);
    const auto to = random.nextInt ((int) bytes.size() - length + 1);
    std::memmove (bytes.data() + to, bytes.data() + from, (size_t) length);
}

/** One to three mutations, drawn from the kinds that damaged storage and foreign writers produce. */
Bytes mutate (Bytes bytes, juce::Random& random, bool withLengthField)
{
    for (int i = random.nextInt ({ 1, 4 }); --i >= 0;)
    {
        // Preset files carry no length field: their draw ends at 3, so the default branch is out
        // of reach for them.
        switch (random.nextInt (withLengthField ? 5 : 4))
        {
            case 0:  flipBits (bytes, random); break;
            case 1:  truncate (bytes, random); break;
            case 2:  insertBytes (bytes, random); break;
            case 3:  copySpan (bytes, random); break;
            default: rewriteLengthField (bytes, random); break;
        }
    }

    return bytes;
}

using Replacement = std::pair<const char*, const char*>;

// Near misses of a valid text, which a check too lenient would take for valid: a root or product in
// other case or another one, and the parameters' copy in other case (accepted) or under another name.
const Replacement stateNearMisses[] = {
    { "Orvanta", "orvanta" }, { "Orvanta", "Other" }, { "Parameters", "PARAMETERS" }, { "Parameters", "Settings" },
};
const Replacement presetNearMisses[] = {
    { "Orvanta", "orvanta" },       { "Orvanta", "Elsewhere" },       { "Lumivex", "lumivex" },
    { "Lumivex", "Lumivox" },       { "Parameters", "PARAMETERS" },  { "Parameters", "Settings" },
};

/** The bytes each round mutates: the valid ones in half the rounds, a near miss of them in the others. */
class MutationSources
{
public:
    template <size_t count, typename Encode>
    MutationSources (const juce::String& validText, const Replacement (&nearMisses)[count], Encode encode)
    {
        valid = encode (validText);

        // String::replace() changes every occurrence, so a renamed element keeps matching start
        // and end tags. The text is changed before it is encoded, so the bytes are built for its
        // new length, as when Orvanta becomes the shorter Other.
        for (const auto& [from, to] : nearMisses)
            misses.push_back (encode (validText.replace (from, to)));
    }

    // Returns a reference into this object; mutate() takes its bytes by value, so the sources stay
    // intact from round to round. At least one near miss must exist, as nextInt() needs a bound
    // above zero.
    const Bytes& pick (juce::Random& random) const
    {
        return random.nextBool() ? valid : misses[(size_t) random.nextInt ((int) misses.size())];
    }

private:
    Bytes valid;
    std::vector<Bytes> misses;
};

// Prepares the processor and lets the tests set, read back and judge its state.
// setStateInformation() returns nothing, so a refusal shows only in what the processor reports
// afterwards.
class StateFuzzTest : public ProcessorInHome
{
protected:
    void SetUp() override
    {
        ProcessorInHome::SetUp();
        processor->prepareToPlay (48000.0, blockSize);
        initial = state();
    }

    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block;
    }

    void restore (const void* data, size_t size) { processor->setStateInformation (data, (int) size); }

    testing::AssertionResult stateIs (const juce::MemoryBlock& expected)
    {
        // The comparison covers the whole block, header included; the message shows just the text,
        // without the 8 header bytes and the closing byte.
        if (const auto now = state(); now != expected)
            return testing::AssertionFailure() << "the state is now "
                                               << juce::String::fromUTF8 (static_cast<const char*> (now.getData()) + 8,
                                                                          (int) now.getSize() - 9);

        return testing::AssertionSuccess();
    }

    /** Every parameter holds a finite value inside its range, and a block of noise comes out finite. */
    testing::AssertionResult parametersAndAudioAreSound()
    {
        for (auto* parameter : processor->getParameters())
        {
            const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            const auto& range = ranged->getNormalisableRange();
            const auto value = valueOf (ranged->getParameterID());

            // NaN fails neither comparison with the range, so it needs the isfinite() test.
            if (! std::isfinite (value) || value < range.start || value > range.end)
                return testing::AssertionFailure() << ranged->getParameterID() << " is " << value;
        }

        for (int c = 0; c < audio.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                audio.setSample (c, i, noise.nextFloat() * 2.0f - 1.0f);

        juce::MidiBuffer midi;
        processor->processBlock (audio, midi);

        for (int c = 0; c < audio.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (audio.getSample (c, i)))
                    return testing::AssertionFailure() << "sample " << i << " of channel " << c << " is not finite";

        return testing::AssertionSuccess();
    }

    static constexpr int blockSize = 256;

    // Each round starts here: the mutated sources differ from it in their values and their path, so
    // anything a refused input changes shows in the state.
    juce::MemoryBlock initial;

private:
    juce::AudioBuffer<float> audio { 2, blockSize };
    // A generator of its own: the audio of accepted rounds takes nothing from the sequence that
    // drives the mutations.
    juce::Random noise { 1 };
};

TEST_F (StateFuzzTest, MutatedStateBlocksAreRefusedWholeOrLeaveSoundParameters)
{
    setValue (kParameter_Mix, 37.5f);
    setValue (kParameter_Sync, 1.0f);
    presets().setCurrentPresetPath (home.getChildFile ("Presets/Fuzz.ov").getFullPathName());
    const auto valid = state();
    const MutationSources sources (juce::String::fromUTF8 (static_cast<const char*> (valid.getData()) + 8,
                                                           (int) valid.getSize() - 9),
                                   stateNearMisses,
                                   [] (const juce::String& text) { return bytesOf (stateBytes::xmlBlock (text)); });
    juce::Random random (stateSeed);
    int accepted = 0;

    for (int round = 0; round < 4000; ++round)
    {
        SCOPED_TRACE (testing::Message() << "seed " << stateSeed << ", round " << round);
        const auto block = mutate (sources.pick (random), random, true);
        restore (initial.getData(), initial.getSize());
        // Read back after the reset, so a refused block is compared with what the processor
        // reports at this very point.
        const auto before = state();
        const auto path = presets().getCurrentPresetPath();

        restore (block.data(), block.size());

        // Only a document whose root is the maker's own, in that case, may change anything.
        const auto document = stateBytes::documentOf (block.data(), (int) block.size());

        // The tag name is compared with its case, so the near miss orvanta belongs here, together
        // with bytes that hold no readable document.
        if (document == nullptr || document->getTagName() != "Orvanta")
        {
            ASSERT_TRUE (stateIs (before));
        }
        else
        {
            ++accepted;
            // Mutated values cannot be predicted, so an accepted block is judged by ranges and
            // audio. An absent or empty presetPath must leave the path from before.
            ASSERT_TRUE (parametersAndAudioAreSound());
            const auto stored = document->getStringAttribute ("presetPath");
            ASSERT_EQ (presets().getCurrentPresetPath(), stored.isEmpty() ? path : stored);
        }

        if (round % 100 == 0)
            pumpMessages (1);
    }

    // The mutations reach both outcomes.
    EXPECT_GT (accepted, 0);
    EXPECT_LT (accepted, 4000);

    // After all the damaged blocks, an intact one must still be taken whole, down to the same
    // bytes.
    restore (valid.getData(), valid.getSize());
    EXPECT_TRUE (stateIs (valid));
}

TEST_F (StateFuzzTest, MutatedPresetFilesAreRefusedWholeOrLeaveSoundParameters)
{
    const auto source = productPresetFolder().getChildFile ("User/Source.ov");
    ASSERT_TRUE (source.getParentDirectory().createDirectory());
    setValue (kParameter_Depth, 62.5f);
    presets().savePreset (source);

    const MutationSources sources (source.loadFileAsString(), presetNearMisses, [] (const juce::String& text)
    {
        return Bytes (text.toRawUTF8(), text.toRawUTF8() + text.getNumBytesAsUTF8());
    });
    const auto target = source.getSiblingFile ("Fuzzed.ov");
    juce::Random random (presetSeed);
    int loaded = 0, refused = 0;

    for (int round = 0; round < 1500; ++round)
    {
        SCOPED_TRACE (testing::Message() << "seed " << presetSeed << ", round " << round);
        const auto bytes = mutate (sources.pick (random), random, false);
        // When the mutations leave nothing, replaceWithData() deletes the file, and the round
        // loads a preset that does not exist.
        ASSERT_TRUE (target.replaceWithData (bytes.data(), bytes.size()));
        restore (initial.getData(), initial.getSize());
        const auto before = state();

        presets().loadPreset (target);

        // Loaded only with the maker's root, the product's name and a parameters' copy; the alert
        // exactly for another root or product.
        const auto document = readDocument (bytes.data(), bytes.size());
        const auto foreign = document != nullptr
                             && (document->getTagName() != "Orvanta" || document->getStringAttribute ("product") != "Lumivex");
        // getChildByName() ignores case, so PARAMETERS counts as the copy, while the root and
        // product above must match exactly. A document of the right root and product without the
        // copy, like one that cannot be read, is passed over without an alert.
        const auto loads = document != nullptr && ! foreign && document->getChildByName ("Parameters") != nullptr;

        ASSERT_EQ (! findAlertWindows().empty(), foreign);
        // Needed in each round: a window left open would count as the next round's alert.
        dismissAlertWindows();

        if (loads)
        {
            ASSERT_EQ (presets().getCurrentPresetPath(), target.getFullPathName());
            ASSERT_TRUE (parametersAndAudioAreSound());
        }
        else
        {
            ASSERT_TRUE (stateIs (before));
        }

        // loads and foreign exclude each other, so what remains of the 1500 rounds is the number
        // of ignored files.
        loaded += loads ? 1 : 0;
        refused += foreign ? 1 : 0;
    }

    // The mutations reach every outcome: loaded, refused with the alert, and ignored.
    EXPECT_GT (loaded, 0);
    EXPECT_GT (refused, 0);
    EXPECT_LT (loaded + refused, 1500);
}

} // namespace
