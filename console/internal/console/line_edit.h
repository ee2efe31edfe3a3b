#pragma once
#include <cstdint>

#include "console/console_operations.h"

// The line editor's working state for one console_read_line call. The line is
// built in place from index 0; erasing only lowers `length`, so the recall
// keys can bring the old characters back.
struct LineEdit {
  Console& console;
  TextChannel& channel;
  uint16_t capacity = 0;      // buffer_size - LINE_RESERVE
  uint16_t length = 0;        // characters so far; index of the next one
  uint16_t recall_limit = 0;  // old contents may be recalled up to here
  bool finished = false;
};

// One function an editing action; `count` is how many characters at most.
void line_erase(LineEdit& edit, uint16_t count);
void line_recall(LineEdit& edit, uint16_t count);
void line_insert(LineEdit& edit, uint8_t character);
void line_enter(LineEdit& edit);
void line_end_of_file(LineEdit& edit);

// Acts on one key code by the editing table.
void line_edit_key(LineEdit& edit, uint8_t code);

inline constexpr uint16_t WHOLE_LINE = UINT16_MAX;
