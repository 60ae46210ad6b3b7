#pragma once

#include "Tally.h"

namespace lumivex::validation
{

/** Every sample rate and layout with fixed, varying and growing blocks, under automation every
    block or every 32 samples, for ten seconds of audio each. */
void checkAudioConfigurations (Tally& tally);

/** Prepare and release cycles that switch the layout and the sample rate between activations. */
void checkActivations (Tally& tally);

/** Every parameter automated through the process call, with the editor closed and then open
    throughout; the framework's own heap and lock calls in these runs are counted in the summary,
    as they repeat exactly there. */
void checkAutomation (Tally& tally);

/** Parameters set, and the state saved and restored, on other threads while audio runs; the
    state's round trip. */
void checkThreads (Tally& tally);

/** The editor opened and closed again and again while audio runs and another thread automates
    Sync. */
void checkEditor (Tally& tally);

} // namespace lumivex::validation
