#include "FuzzSession.h"

#include <cstddef>
#include <cstdint>

// Every input is a preset file that a new instance loads, as the preset bar does when the user picks it.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& session = FuzzSession::get();
    const auto preset = session.home.getChildFile ("Fuzzed.ov");

    if (! preset.replaceWithData (data, size))
        std::abort();

    OrvantaTemplateAudioProcessor processor;
    processor.getPresetManager().loadPreset (preset);
    FuzzSession::settleMessages();
    FuzzSession::requireSoundProcessor (processor);
    return 0;
}
