/*
 * Compares two dumps of the same layout and maps each place where they differ to both sides'
 * values. Registers, cursor location, BIOS data fields and video memory are compared in turn, all
 * adding to one map under keys that begin with the case's name. A key tells the place and, for
 * video memory, the kind of difference, but not the bytes found, so a listed difference still
 * matches when only its values change. The helpers index straight into the dumps and rely on the
 * size check made first.
 */
#include "dosbox_tests/dump_differences.h"

#include <cstdio>

#include "dosbox_tests/dump_layout.h"
#include "platform/real_mode_memory.h"
#include "sim/machine_layout.h"

namespace {

// `offset` counts from the start of the BIOS data segment, and `bytes` must be 1 or 2, the two
// widths field() can read.
struct BdaField {
  uint16_t offset;
  int bytes;
  const char* name;
};

// The fields a mode set gives value to and the simulated PC keeps.
constexpr BdaField BDA_FIELDS[] = {
    {BDA_VIDEO_MODE, 1, "video mode"},      {BDA_COLUMNS, 2, "columns"},
    {BDA_PAGE_SIZE, 2, "page size"},        {0x004E, 2, "page start"},
    {BDA_CURSOR_PAGE0, 2, "page-0 cursor"}, {BDA_CURSOR_SHAPE, 2, "cursor shape"},
    {BDA_ACTIVE_PAGE, 1, "active page"},    {BDA_CRTC_PORT, 2, "video controller port"},
    {BDA_ROWS_MINUS_ONE, 1, "last row"},    {BDA_EGA_CONTROL, 1, "EGA/VGA control"},
};

// Pads with zeros to `digits`: hex(0x607, 4) gives 0607h.
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*Xh", digits, value);
  return text;
}

unsigned field(const std::vector<uint8_t>& dump, const BdaField& f) {
  // The dump holds the area from DUMP_BDA_FIRST on, so the field at 004Eh lies 5 bytes past
  // DUMP_BDA_AT. Words are low byte first: 00h 10h reads as 1000h.
  const size_t at = DUMP_BDA_AT + (f.offset - DUMP_BDA_FIRST);
  return f.bytes == 1 ? dump[at] : unsigned(dump[at] | dump[at + 1] << 8);
}

std::string both(const std::string& simulated, const std::string& dosbox) {
  return "simulated PC " + simulated + ", DOSBox " + dosbox;
}

// Byte 0 of a dump counts the register bytes kept, and the values follow from byte 1. A name
// beyond a side's count shows as "nothing"; if both sides lack it, it is still entered, so a value
// that was never kept does not pass unnoticed.
void compare_registers(const CrossCheckCase& c, const std::vector<uint8_t>& s,
                       const std::vector<uint8_t>& d, const std::string& prefix, Differences& out) {
  const std::vector<std::string> names = kept_register_names(c);
  for (size_t i = 0; i < names.size() && i < DUMP_RECORD_CAPACITY; ++i) {
    const bool in_s = i < s[0];
    const bool in_d = i < d[0];
    if (in_s && in_d && s[1 + i] == d[1 + i]) continue;
    out[prefix + names[i]] =
        both(in_s ? hex(s[1 + i], 2) : "nothing", in_d ? hex(d[1 + i], 2) : "nothing");
  }
}

// Where one row of video memory differs: the first to the last cell, and in
// what; the first few cells that differ, for the reader.
struct RowDifference {
  // Stays -1 when the row is equal on both sides.
  int first = -1;
  int last = -1;
  std::string what;
  std::string cells;
  // Leaves `cells` out, so neighbouring rows with different bytes still join when their span and
  // kind agree.
  bool same_span(const RowDifference& o) const {
    return first == o.first && last == o.last && what == o.what;
  }
};

RowDifference row_difference(const std::vector<uint8_t>& s, const std::vector<uint8_t>& d,
                             size_t row_start, size_t columns) {
  RowDifference row;
  bool characters = false;
  bool attributes = false;
  int shown = 0;
  // `row_start` counts cells, not bytes. The second bound cuts the last row short: at 80 columns,
  // row 51 starts at cell 4080 and has only 16 of the 4096 cells.
  for (size_t col = 0; col < columns && row_start + col < DUMP_VIDEO_BYTES / 2; ++col) {
    const size_t at = DUMP_VIDEO_AT + 2 * (row_start + col);
    const bool character_differs = s[at] != d[at];
    const bool attribute_differs = s[at + 1] != d[at + 1];
    if (!character_differs && !attribute_differs) continue;
    if (row.first < 0) row.first = int(col);
    row.last = int(col);
    characters |= character_differs;
    attributes |= attribute_differs;
    if (shown++ < 4) {
      row.cells +=
          "\n    column " + std::to_string(col) + ": " +
          both(hex(s[at], 2) + "/" + hex(s[at + 1], 2), hex(d[at], 2) + "/" + hex(d[at + 1], 2));
    }
  }
  // An equal row also ends up as "attribute" here, so `first` must be checked before `what` is
  // used.
  row.what = characters && attributes ? "character and attribute"
             : characters             ? "character"
                                      : "attribute";
  return row;
}

// Video memory by rows of the screen's width; a run of rows that differ in
// the same columns and the same way is one difference.
void compare_video(const std::vector<uint8_t>& s, const std::vector<uint8_t>& d,
                   const std::string& prefix, Differences& out) {
  // Index 1 is the columns entry, so the order of BDA_FIELDS matters. The simulated PC's width
  // cuts both dumps into rows, and a width of zero falls back to 80, which keeps the division
  // below valid.
  const unsigned columns = field(s, BDA_FIELDS[1]) ? field(s, BDA_FIELDS[1]) : PATTERN_COLUMNS;
  // Rounds up to take in the partial last row: (4096 + 79) / 80 gives 52 rows.
  const size_t rows = (DUMP_VIDEO_BYTES / 2 + columns - 1) / columns;
  size_t row = 0;
  while (row < rows) {
    const RowDifference first = row_difference(s, d, row * columns, columns);
    size_t end = row + 1;
    if (first.first >= 0) {
      while (end < rows && row_difference(s, d, end * columns, columns).same_span(first)) ++end;
      const std::string rows_named =
          end - row == 1 ? "row " + std::to_string(row)
                         : "rows " + std::to_string(row) + "-" + std::to_string(end - 1);
      // Rows 3 to 5 differing in attribute across the full width give one key, "video rows 3-5
      // columns 0-79: attribute", with the cells of row 3 as its sample.
      out[prefix + "video " + rows_named + " columns " + std::to_string(first.first) + "-" +
          std::to_string(first.last) + ": " + first.what] = first.cells;
    }
    row = end;
  }
}

}  // namespace

Differences dump_differences(const CrossCheckCase& c, const std::vector<uint8_t>& simulated,
                             const std::vector<uint8_t>& dosbox) {
  Differences out;
  const std::string prefix = c.name + ": ";
  if (simulated.size() != DUMP_BYTES || dosbox.size() != DUMP_BYTES) {
    out[prefix + "dump size"] =
        both(std::to_string(simulated.size()), std::to_string(dosbox.size()));
    return out;
  }
  compare_registers(c, simulated, dosbox, prefix, out);
  // The cursor location is stored high byte first, unlike the BIOS data words: 07h 80h is 0780h,
  // cell 1920, the start of row 24 at 80 columns.
  const unsigned s_crtc = unsigned(simulated[DUMP_CRTC_AT] << 8 | simulated[DUMP_CRTC_AT + 1]);
  const unsigned d_crtc = unsigned(dosbox[DUMP_CRTC_AT] << 8 | dosbox[DUMP_CRTC_AT + 1]);
  if (s_crtc != d_crtc)
    out[prefix + "video controller cursor location"] = both(hex(s_crtc, 4), hex(d_crtc, 4));
  for (const BdaField& f : BDA_FIELDS) {
    const unsigned s = field(simulated, f);
    const unsigned d = field(dosbox, f);
    if (s == d) continue;
    out[prefix + "BIOS data area " + hex(f.offset, 4) + " " + f.name] =
        both(hex(s, 2 * f.bytes), hex(d, 2 * f.bytes));
  }
  compare_video(simulated, dosbox, prefix, out);
  return out;
}
