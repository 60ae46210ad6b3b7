#include "FuzzSession.h"
#include "FuzzTargets.h"

#include <cstdint>
#include <cstdio>

// Built once for each target, which LUMIVEX_FUZZ_TARGET names. A fault ends the run as a crash, which
// libFuzzer reports with the input.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzSession::get();

    if (const auto fault = orvanta::fuzz::LUMIVEX_FUZZ_TARGET (data, size); fault.isNotEmpty())
    {
        std::fprintf (stderr, "Lumivex fuzz check failed: %s\n", fault.toRawUTF8());
        std::abort();
    }

    return 0;
}
