#pragma once
// The conformance table (tests/support/conformance.txt): key scripts and the
// screen, transcript and exit code each must leave on every host. The file
// itself says how it is written.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct NamedKey {
  std::string name;
  std::optional<std::string> terminal;  // nullopt: no terminal can send it
  std::optional<std::string> pipe;
};

// Text typed before the script, shown before the next step; at a new
// screen size where `columns` is not 0.
struct TypeStep {
  int columns = 0;
  int rows = 0;
  std::vector<std::string> keys;  // words of the script notation
};

struct ScreenCursor {
  int row = 0;
  int column = 0;
};

struct ConformanceRow {
  std::string name;
  int line = 0;  // of its "row:" in the file
  std::optional<std::vector<std::string>> keys;
  std::optional<std::vector<std::string>> bytes;
  std::vector<TypeStep> steps;
  std::optional<std::vector<std::string>> screen;  // from row 10 on
  std::optional<ScreenCursor> cursor;
  std::optional<std::vector<std::string>> transcript;  // after the ten lines
  std::vector<uint16_t> words;
  int exit_code = 0;
};

// For a failing test's name line: the row and where it is.
inline void PrintTo(const ConformanceRow& row, std::ostream* out) {
  *out << "\"" << row.name << "\" (conformance.txt:" << row.line << ")";
}

struct ConformanceTable {
  std::vector<NamedKey> keys;
  std::vector<ConformanceRow> rows;
  std::string error;  // empty when the whole file was read
};

ConformanceTable read_conformance_table(const std::string& path);

// The project's table, read once.
const ConformanceTable& conformance_table();

enum class ByteSource : uint8_t { TERMINAL, PIPE };

// The bursts a terminal or a pipe gets for `words`: one a word, escapes and
// named keys turned into their bytes. nullopt when a key cannot be sent
// from that source.
std::optional<std::vector<std::string>> script_bursts(const std::vector<std::string>& words,
                                                      ByteSource source);

// The row's script as bursts: its bytes where it gives them, else its keys.
std::optional<std::vector<std::string>> row_bursts(const ConformanceRow& row, ByteSource source);

// What the row's screen or transcript lines say, each WORD*N written out.
std::vector<std::string> expected_text(const std::vector<std::string>& lines);

// The characters a step types, in UTF-8.
std::string typed_text(const TypeStep& step);

// The project's rows that a harness runs: those with a screen, or with a
// transcript, whose script can come from that source.
std::vector<ConformanceRow> rows_on_screen(ByteSource source);
std::vector<ConformanceRow> rows_in_transcript(ByteSource source);

// A test name of letters, digits and underscores.
std::string row_test_name(const ConformanceRow& row);
