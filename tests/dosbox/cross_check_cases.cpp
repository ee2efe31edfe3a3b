/*
 * Builds the named sequences of BIOS and DOS calls to be cross-checked, and the labels for the
 * register bytes each one records. Small helpers return short call lists, and make_case joins them
 * in order behind a mode 3 set. The finished list is built on first use and then shared.
 * case_program turns a case into assembly, and the labels follow the order in which that program
 * records its answers.
 */
#include "dosbox_tests/cross_check_cases.h"

#include <cstdio>
#include <initializer_list>

namespace {

using Calls = std::vector<ServiceCall>;

// Bit 7 of the mode asks the BIOS not to clear the screen, so 83h is mode 3 with the contents
// kept.
Calls set_video_mode(uint8_t mode) { return {{CallKind::SET_VIDEO_MODE, mode}}; }
// Positions are passed on unchecked, because some cases place the cursor outside the screen, at
// row 30 or column 90 for instance.
Calls set_cursor(uint8_t row, uint8_t column) {
  return {{CallKind::SET_CURSOR_POSITION, row, column}};
}
Calls read_cursor() { return {{CallKind::READ_CURSOR_POSITION}}; }
// Both corners belong to the window: top 10 and bottom 15 make six rows, so scrolling by 6
// replaces all of them. The argument order must match the fields that call_source packs into BH,
// CX and DX.
Calls scroll_up(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                uint8_t right) {
  return {{CallKind::SCROLL_WINDOW_UP, lines, attribute, top, left, bottom, right}};
}
Calls read_cell() { return {{CallKind::READ_CHARACTER_ATTRIBUTE}}; }
// The service writes from the cursor on and leaves the cursor where it was, so a read_cursor after
// the run returns the position set before it.
Calls write_cells(uint8_t character, uint8_t attribute, uint16_t count) {
  ServiceCall call{CallKind::WRITE_CHARACTER_ATTRIBUTE, character, attribute};
  call.count = count;
  return {call};
}
// Each character is a call of its own: "mono\r\n" makes six calls, and empty text makes none.
// These calls record nothing, but they still advance the call numbers used in the labels.
Calls teletype(std::string_view text) {
  Calls calls;
  for (char c : text) calls.push_back({CallKind::TELETYPE_OUTPUT, static_cast<uint8_t>(c)});
  return calls;
}
Calls read_mode() { return {{CallKind::READ_VIDEO_MODE}}; }
// The argument does not select a font. It preloads DL, the register in which the service answers.
Calls font_information(uint8_t last_row) { return {{CallKind::READ_FONT_INFORMATION, last_row}}; }
Calls dos_output(std::string_view text) {
  Calls calls;
  for (char c : text) calls.push_back({CallKind::DIRECT_CONSOLE_OUTPUT, static_cast<uint8_t>(c)});
  return calls;
}
// Takes no operands and records nothing; the drawing is left to a routine in the generated
// program.
Calls fill_pattern() { return {{CallKind::FILL_PATTERN}}; }

CrossCheckCase make_case(std::string name, std::initializer_list<Calls> pieces) {
  // The mode set is call 1 of every case, so the first call of the first piece is call 2. A case
  // that needs another mode sets it as a further call.
  CrossCheckCase c{std::move(name), set_video_mode(3)};
  for (const Calls& piece : pieces) c.calls.insert(c.calls.end(), piece.begin(), piece.end());
  return c;
}

// The pattern's attribute on row r is r + 1, so a row that arrives from
// below shows by its attribute.
std::vector<CrossCheckCase> make_cases() {
  // The order matters wherever a position in this list is given to case_file_stem, since inserting
  // a case shifts the stems of those after it. In the last-column case, XY fills columns 78 and 79
  // of row 3, and the cursor is read before and after Z to show where the wrap happens. In the
  // row-end case, 12 cells from column 75 put five on row 7 and leave seven to run on.
  return {
      // The BIOS data area, the reported mode and the font answer after a set.
      make_case("mode 3", {read_mode(), read_cursor(), font_information(0x55)}),
      make_case("mode 83h keeps the screen",
                {fill_pattern(), set_video_mode(0x83), read_mode(), read_cursor()}),
      make_case("mode 1, 40 columns",
                {fill_pattern(), set_video_mode(1), read_mode(), teletype("forty"), read_cursor(),
                 set_cursor(3, 38), teletype("wrap"), read_cursor()}),
      make_case("mode 7, monochrome",
                {set_video_mode(7), read_mode(), teletype("mono\r\n"), read_cursor()}),
      make_case("cursor set and read",
                {set_cursor(5, 10), read_cursor(), set_cursor(24, 79), read_cursor(), read_cell()}),
      make_case("read cell", {fill_pattern(), set_cursor(6, 33), read_cell(), set_cursor(0, 0),
                              read_cell(), set_cursor(24, 79), read_cell()}),
      // The teletype: wrap at the last column, scroll at the corner and on
      // LF in the bottom row, the control codes.
      make_case("teletype at the last column", {fill_pattern(), set_cursor(3, 78), teletype("XY"),
                                                read_cursor(), teletype("Z"), read_cursor()}),
      make_case("teletype at the bottom-right corner",
                {fill_pattern(), set_cursor(24, 79), teletype("Y"), read_cursor(), teletype("Z"),
                 read_cursor()}),
      make_case("teletype LF in the bottom row",
                {fill_pattern(), set_cursor(24, 40), teletype("\n"), read_cursor(),
                 teletype("\r\n"), read_cursor()}),
      make_case("teletype CR LF BS BEL",
                {fill_pattern(), set_cursor(10, 5), teletype("ab\r"), read_cursor(), teletype("\b"),
                 read_cursor(), teletype("cd\b\b"), read_cursor(), teletype("\a"), read_cursor(),
                 teletype("\n"), read_cursor(), teletype("\a\r\n\b"), read_cursor()}),
      make_case("teletype TAB", {fill_pattern(), set_cursor(2, 3), teletype("\t"), read_cursor()}),
      // Scrolls in windows smaller than the screen.
      make_case("scroll 0 lines blanks the window",
                {fill_pattern(), scroll_up(0, 0x4E, 5, 10, 9, 30)}),
      make_case(
          "scroll n lines in windows",
          {fill_pattern(), scroll_up(1, 0x1F, 12, 0, 20, 79), scroll_up(3, 0x2A, 2, 40, 14, 60),
           scroll_up(1, 0x3C, 22, 70, 22, 79), scroll_up(2, 0x5D, 0, 5, 24, 5)}),
      make_case("scroll a window past the screen",
                {fill_pattern(), scroll_up(1, 0x30, 20, 70, 30, 100)}),
      make_case("scroll as many lines as the window has",
                {fill_pattern(), scroll_up(6, 0x6B, 10, 3, 15, 20)}),
      make_case("scroll more lines than the window has",
                {fill_pattern(), scroll_up(12, 0x5C, 3, 3, 8, 20)}),
      // 09h: the run goes on past the row's end, and past the page's.
      make_case("write cells past the row end",
                {fill_pattern(), set_cursor(7, 75), write_cells('*', 0x5A, 12), read_cursor()}),
      make_case("write cells past the page end",
                {fill_pattern(), set_cursor(24, 75), write_cells('#', 0x3B, 30), read_cursor()}),
      // The cursor set beyond the screen: below it, and right of it.
      make_case("cursor below the screen",
                {fill_pattern(), set_cursor(30, 10), read_cursor(), read_cell(), teletype("AB"),
                 read_cursor(), write_cells('c', 0x71, 3), teletype("\n"), read_cursor(),
                 set_cursor(255, 7), teletype("\n"), read_cursor()}),
      make_case("cursor right of the screen",
                {fill_pattern(), set_cursor(3, 90), read_cell(), teletype("Q"), read_cursor(),
                 teletype("\r"), read_cursor()}),
      // DOS direct console output goes through the teletype.
      make_case("DOS direct console output",
                {fill_pattern(), set_cursor(10, 0), dos_output("Hi\r\n"), read_cursor(),
                 dos_output("\b\bx\a"), read_cursor(), set_cursor(24, 78), dos_output("abc"),
                 read_cursor(), dos_output("\n"), read_cursor()}),
  };
}

// A new kind that records an answer needs an entry here, in the switch of kept_register_names and
// in call_source.
const char* service_name(CallKind kind) {
  switch (kind) {
    case CallKind::READ_CURSOR_POSITION:
      return "03h";
    case CallKind::READ_CHARACTER_ATTRIBUTE:
      return "08h";
    case CallKind::READ_VIDEO_MODE:
      return "0Fh";
    case CallKind::READ_FONT_INFORMATION:
      return "11h/30h";
    // The empty name does not reach a label, as kept_register_names adds nothing for these kinds.
    default:
      return "";
  }
}

}  // namespace

const std::vector<CrossCheckCase>& cross_check_cases() {
  // Built once, on the first call, and kept until the program ends, so references to its cases
  // stay valid.
  static const std::vector<CrossCheckCase> cases = make_cases();
  return cases;
}

// Gives one label for each recorded byte. For the "mode 3" case, call 1 adds nothing, call 2 adds
// mode and columns, call 3 row and column, and call 4 DL: five labels for five bytes.
std::vector<std::string> kept_register_names(const CrossCheckCase& c) {
  std::vector<std::string> names;
  for (size_t i = 0; i < c.calls.size(); ++i) {
    // Numbers count from 1 and include the calls that record nothing, so a label points to the
    // call's place in the whole case.
    const std::string call =
        "call " + std::to_string(i + 1) + " (" + service_name(c.calls[i].kind) + ") ";
    switch (c.calls[i].kind) {
      case CallKind::READ_CURSOR_POSITION:
        // Row comes first because DH is recorded before DL.
        names.push_back(call + "row");
        names.push_back(call + "column");
        break;
      case CallKind::READ_CHARACTER_ATTRIBUTE:
        names.push_back(call + "character");
        names.push_back(call + "attribute");
        break;
      case CallKind::READ_VIDEO_MODE:
        // The mode is the answer in AL and the columns the one in AH, recorded in that order.
        names.push_back(call + "mode");
        names.push_back(call + "columns");
        break;
      case CallKind::READ_FONT_INFORMATION:
        names.push_back(call + "DL");
        break;
      default:
        break;
    }
  }
  return names;
}

// Index 0 gives CASE01 and index 9 gives CASE10. Two digits are only a minimum: index 99 gives
// CASE100. The stem fits the eight characters of a DOS file name up to CASE9999.
std::string case_file_stem(size_t index) {
  char stem[16];
  std::snprintf(stem, sizeof stem, "CASE%02zu", index + 1);
  return stem;
}
