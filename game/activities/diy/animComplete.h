// The pressing machine's reset, on each knife: the knife clip's end event
// calls ResetAnim, which puts the machine back for the next piece. It hides
// the current handle, knife and cut button and shows the press button; it
// then moves to the next piece (pressScript::slimeVal + 1, showing its
// piece and handle) or, after the third, shows the last knife (knife[3])
// and hides the press button for good.
//
// Decisions a reader may question:
// - The machine is the pressScript on "MainScript", looked up when the
//   event fires; without it the event logs a warning and does nothing.
// - The advance is written back to the class-wide slimeVal, so the next
//   press and cut act on the next piece. Every list entry is range-checked
//   (a missing one logs a warning and skips that step).
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/script.h"

class animComplete : public sl::Script {
public:
    static void describe(sl::ClassBuilder<animComplete>& c);

    sl::Ref<sl::AudioSource> slimeCut;  // the cutting sound, stopped at the advance

    void ResetAnim();
};
