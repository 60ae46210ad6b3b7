#include "engine/OrvantaConstants.h"
#include "support/ProcessorInHome.h"
#include "support/StateBlocks.h"

#include <cstring>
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
    for (int i = random.nextInt ({ 1, 9 }); --i >= 0 && ! bytes.empty();)
        bytes[(size_t) random.nextInt ((int) bytes.size())] ^= (juce::uint8) (1 << random.nextInt (8));
}

void truncate (Bytes& bytes, juce::Random& random)
{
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

class StateFuzzTest : public ProcessorInHome
{
protected:
    juce::MemoryBlock state()
    {
        juce::MemoryBlock block;
        processor->getStateInformation (block);
        return block;
    }
};

TEST_F (StateFuzzTest, MutatedStateBlocksLeaveAWellFormedState)
{
    setValue (kParameter_Mix, 37.5f);
    setValue (kParameter_Sync, 1.0f);
    presets().setCurrentPresetPath (home.getChildFile ("Presets/Fuzz.ov").getFullPathName());
    const auto valid = state();
    const auto validBytes = bytesOf (valid);
    juce::Random random (stateSeed);

    for (int round = 0; round < 4000; ++round)
    {
        const auto block = mutate (validBytes, random, true);
        processor->setStateInformation (block.data(), (int) block.size());

        ASSERT_TRUE (stateBytes::isWellFormed (state())) << "seed " << stateSeed << ", round " << round;

        if (round % 100 == 0)
            pumpMessages (1);
    }

    processor->setStateInformation (valid.getData(), (int) valid.getSize());
    EXPECT_EQ (state(), valid);
}

TEST_F (StateFuzzTest, MutatedPresetFilesLeaveAWellFormedState)
{
    const auto source = productPresetFolder().getChildFile ("User/Source.ov");
    ASSERT_TRUE (source.getParentDirectory().createDirectory());
    setValue (kParameter_Depth, 62.5f);
    presets().savePreset (source);

    juce::MemoryBlock validPreset;
    ASSERT_TRUE (source.loadFileAsData (validPreset));
    const auto validBytes = bytesOf (validPreset);
    const auto target = source.getSiblingFile ("Fuzzed.ov");
    juce::Random random (presetSeed);
    int loaded = 0, refused = 0;

    for (int round = 0; round < 1500; ++round)
    {
        const auto bytes = mutate (validBytes, random, false);
        ASSERT_TRUE (target.replaceWithData (bytes.data(), bytes.size()));

        presets().loadPreset (target);

        loaded += presets().getCurrentPresetPath() == target.getFullPathName() ? 1 : 0;
        refused += findAlertWindows().empty() ? 0 : 1;
        dismissAlertWindows();
        presets().setCurrentPresetPath (source.getFullPathName());

        ASSERT_TRUE (stateBytes::isWellFormed (state())) << "seed " << presetSeed << ", round " << round;
    }

    // The mutations reach every outcome: loaded, refused with the alert, and ignored.
    EXPECT_GT (loaded, 0);
    EXPECT_GT (refused, 0);
    EXPECT_LT (loaded + refused, 1500);
}

} // namespace
