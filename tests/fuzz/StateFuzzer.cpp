#include "FuzzSession.h"

#include <cstddef>
#include <cstdint>

// Every input is a block that a host hands to a new instance on restore.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzSession::get();

    OrvantaTemplateAudioProcessor processor;
    processor.setStateInformation (data, (int) size);
    FuzzSession::settleMessages();
    FuzzSession::requireSoundProcessor (processor);
    return 0;
}
