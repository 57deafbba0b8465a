#pragma once
// The two key waits of every screen.
#include "pc/key.h"
#include "pc/pc.h"
#include "program_state/state_table.h"

namespace korvane {

// The next key; then, when a message stands on row 1 (messagePending), blanks
// columns 1 to 68 of row 1 and clears the flag. Never before the key.
platform::Key WaitKey(platform::Pc& pc, StateTable& state);

// The next key; while pacedKeys is 1 the program then pauses 0.1 s, so that a
// held key steps at a steady pace. The prompt line is not touched.
platform::Key WaitKeyPaced(platform::Pc& pc, StateTable& state);

// The tone of a refused key: 2000 Hz for one clock tick.
inline void RefusalTone(platform::Pc& pc) { pc.Tone(2000, 1); }

}  // namespace korvane
