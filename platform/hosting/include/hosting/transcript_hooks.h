#pragma once

#include "hosting/transcript.h"
#include "sim/simulated_pc.h"

// The machine's moments as a host whose screen is a transcript takes them
// (in its before_scroll and cursor_set hooks): the rows a scroll is about
// to lose, and the rows the cursor has left downward.
void transcript_scroll_coming(Transcript& t, SimulatedPc& pc, const ScrollRequest& request);
void transcript_cursor_set(Transcript& t, SimulatedPc& pc);
