#include "fuzz/FuzzTargets.h"
#include "support/TemporaryHome.h"

namespace orvanta::fuzz
{
void PrintTo (const Target& target, std::ostream* out)
{
    *out << target.name;
}
} // namespace orvanta::fuzz

namespace
{

using namespace orvanta;

/** Every input that ever made a fuzzer fail, kept in tests/fuzz/regressions/<target>, goes through
    that target once more, as the fuzzer ran it. Every target keeps at least one. */
class FuzzRegressionTest : public test::TemporaryHome,
                           public testing::WithParamInterface<fuzz::Target>
{
};

TEST_P (FuzzRegressionTest, EveryKeptInputLeavesThePlugInSound)
{
    const auto [name, run] = GetParam();
    const auto inputs = juce::File (LUMIVEX_FUZZ_REGRESSIONS).getChildFile (name).findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (inputs.isEmpty()) << "no input kept for " << name;

    for (const auto& input : inputs)
    {
        SCOPED_TRACE (input.getFileName().toStdString());
        juce::MemoryBlock data;
        ASSERT_TRUE (input.loadFileAsData (data));
        EXPECT_EQ (run (data.getData(), data.getSize()).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P (Targets, FuzzRegressionTest, testing::ValuesIn (fuzz::targets),
                          [] (const auto& target) { return std::string (target.param.name); });

} // namespace
