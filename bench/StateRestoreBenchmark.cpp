#include "engine/OrvantaTemplateAudioProcessor.h"
#include "engine/untrusted/DocumentReader.h"

#include "support/StateBlocks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace
{
/** What fills a state to its size: the forms whose cost could grow faster than their length. */
enum class Filler
{
    references, // one value spelt as character references, "&#48;" after "&#48;"
    digits,     // the same value spelt as plain digits
    elements,   // empty elements side by side in the parameters' copy
    names,      // the same, each of another name
    comments    // comments side by side in the parameters' copy
};

constexpr std::array<const char*, 5> fillerNames { "references", "digits", "elements", "names", "comments" };

/** The text of a state of the given size in bytes, filled as given. */
std::string stateText (Filler filler, size_t size)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Orvanta presetPath=\"\"><Parameters>";
    const std::string tail = "</Parameters></Orvanta>";
    const bool inValue = filler == Filler::references || filler == Filler::digits;
    const std::string valueHead = inValue ? "<PARAM id=\"Mix\" value=\"" : "";
    const std::string valueTail = inValue ? "\"/>" : "";
    auto unit = [filler, count = 0]() mutable -> std::string
    {
        switch (filler)
        {
            case Filler::references: return "&#48;";
            case Filler::digits:     return "0";
            case Filler::elements:   return "<a/>";
            case Filler::names:      return "<n" + std::to_string (count++) + "/>";
            case Filler::comments:   break;
        }

        return "<!---->";
    };

    auto text = head + valueHead;

    for (auto next = unit(); text.size() + next.size() + valueTail.size() + tail.size() <= size; next = unit())
        text += next;

    return text + valueTail + tail;
}

/** One restore of a state of the given filler and size (in KiB) by a processor that has restored it
    before; the label gives whether the state was read. Sizes from a preset's to beyond the longest
    document read, which is refused before it is parsed, as a state of too many names is refused as
    soon as it is read that far. */
void StateRestore (benchmark::State& state)
{
    const auto filler = (Filler) state.range (0);
    const auto block = orvanta::test::stateBytes::xmlBlockOfBytes (stateText (filler, (size_t) state.range (1) * 1024));
    OrvantaTemplateAudioProcessor processor;

    for (auto _ : state)
        processor.setStateInformation (block.getData(), (int) block.getSize());

    const auto read = orvanta::readDocument (static_cast<const char*> (block.getData()) + 8, block.getSize() - 9) != nullptr;
    state.SetLabel (std::string (fillerNames[(size_t) filler]) + (read ? ", read" : ", refused"));
    state.SetBytesProcessed ((int64_t) (state.iterations() * block.getSize()));
}
} // namespace

BENCHMARK (StateRestore)
    ->ArgsProduct ({ { 0, 1, 2, 3, 4 }, { 1, 64, 256, 1023, 1024, 1025, 8192 } })
    ->ArgNames ({ "filler", "KiB" })
    ->Unit (benchmark::kMillisecond)
    ->UseRealTime();
