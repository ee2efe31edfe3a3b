/*
 * Hands the transcript a fresh view of the screen, before a scroll moves rows or after the cursor
 * moved.
 */
#include "hosting/transcript_hooks.h"

void transcript_scroll_coming(Transcript& t, SimulatedPc& pc, const ScrollRequest& request) {
  transcript_before_scroll(t, screen_view(pc), request.lines, request.top, request.bottom);
}

void transcript_cursor_set(Transcript& t, SimulatedPc& pc) {
  const ScreenView screen = screen_view(pc);
  transcript_cursor_moved(t, screen, screen.cursor_row);
}
