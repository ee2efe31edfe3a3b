/*
 * Parses a text table of named keys and test rows, then turns its rows into the bytes to send and
 * the text to expect. Reader gathers the table line by line and records the first error in it
 * instead of stopping. Scripts are checked as their line is read, so a key has to stand above the
 * rows that use it. The functions after the parser work on one shared table, parsed at its first
 * use, and leave out rows whose script the chosen byte source cannot send.
 */
#include "conformance_table/conformance_table.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> split_words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// WORD*N as N copies of WORD; any other word as it is.
std::string repeated(const std::string& word) {
  // The last star is the one that counts, so a**3 repeats "a*" three times. A star at either end,
  // or one followed by anything but digits, is plain text. A count of 0 gives an empty string.
  const size_t star = word.rfind('*');
  if (star == std::string::npos || star == 0 || star + 1 == word.size()) return word;
  for (size_t i = star + 1; i < word.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return word;
  }
  const std::string unit = word.substr(0, star);
  std::string text;
  for (int n = std::stoi(word.substr(star + 1)); n > 0; --n) text += unit;
  return text;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// \e \r \n \t \\ \xHH as their bytes; false on any other escape.
bool unescape(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes += text[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text is an error.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'e': bytes += '\x1b'; break;
      case 'r': bytes += '\r'; break;
      case 'n': bytes += '\n'; break;
      case 't': bytes += '\t'; break;
      case '\\': bytes += '\\'; break;
      case 'x': {
        // A digit missing at the end of the text counts as -1, like a wrong one. For \x1b the byte
        // is 1 * 16 + 11 = 27; i then moves over both digits, and the loop's own step goes on to
        // the next character.
        const int high = i + 1 < text.size() ? hex_digit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? hex_digit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

bool is_named(const std::string& word) {
  return word.size() > 2 && word.front() == '<' && word.back() == '>';
}

// The pointer leads into keys, so it holds only while that vector is unchanged. Of two keys with
// the same name the first is found.
const NamedKey* find_key(const std::vector<NamedKey>& keys, const std::string& word) {
  for (const NamedKey& k : keys) {
    if ("<" + k.name + ">" == word) return &k;
  }
  return nullptr;
}

struct Reader {
  ConformanceTable table;
  int line = 0;

  void fail(const std::string& what) {
    // Only the first error is kept, since reading goes on after it and later ones may merely
    // follow from it.
    if (table.error.empty()) table.error = "conformance.txt:" + std::to_string(line) + ": " + what;
  }

  void read_key(const std::string& text) {
    const std::vector<std::string> fields = split_words(text);
    // The word "key" itself is fields[0], so four values make five fields.
    if (fields.size() != 5) return fail("a key takes a name, its terminal, pipe and page keys");
    NamedKey key;
    key.name = fields[1];
    std::string bytes;
    // A "-" leaves the key without bytes for that source, and script_bursts then gives nothing for
    // a script that uses it.
    if (fields[2] != "-") {
      if (!unescape(fields[2], bytes)) return fail("bad escape in " + fields[2]);
      key.terminal = bytes;
    }
    // "=" copies the terminal's bytes, or their absence, so the terminal field has to be decoded
    // first.
    if (fields[3] == "=") {
      key.pipe = key.terminal;
    } else if (fields[3] != "-") {
      if (!unescape(fields[3], bytes)) return fail("bad escape in " + fields[3]);
      key.pipe = bytes;
    }
    table.keys.push_back(key);
  }

  // Every <NAME> of a script a key of the table.
  void check_script(const std::vector<std::string>& words) {
    for (const std::string& word : words) {
      // The count is cut off before the lookup: <NAME>*3 is checked as <NAME>.
      const std::string unit = repeated(word) == word ? word : word.substr(0, word.rfind('*'));
      if (is_named(unit) && find_key(table.keys, unit) == nullptr) fail("no key " + unit);
    }
  }

  // Repeated type, screen, transcript and words lines add to the row; a repeated keys, bytes,
  // cursor or exit line replaces the earlier value.
  void read_field(ConformanceRow& row, const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return fail("not \"field: value\"");
    const std::string field = text.substr(0, colon);
    const std::string value = text.substr(colon + 1);
    const std::vector<std::string> words = split_words(value);
    if (field == "keys") {
      row.keys = words;
      check_script(words);
    } else if (field == "bytes") {
      row.bytes = words;
      check_script(words);
    } else if (field == "type") {
      TypeStep step;
      step.keys = words;
      char x = 0;
      std::istringstream size(words.empty() ? "" : words[0]);
      // Only a whole first word such as 80x25 is a size; 80x25a fails the end-of-text check and
      // stays as text to type.
      if (size >> step.columns >> x >> step.rows && x == 'x' && size.peek() == std::char_traits<char>::eof()) {
        step.keys.erase(step.keys.begin());
      } else {
        // A failed match may already have stored a number, as 12ab does in columns, so both are
        // cleared. Zero columns is how rows_in_transcript knows a step without a size.
        step.columns = step.rows = 0;
      }
      for (const std::string& word : step.keys) {
        if (is_named(word)) return fail("a step types text only");
      }
      row.steps.push_back(step);
    } else if (field == "screen" || field == "transcript") {
      auto& lines = field == "screen" ? row.screen : row.transcript;
      // Each line of the field is one expected line, and an empty value still adds an empty one.
      // Counts such as a*3 stay as written until expected_text expands them.
      if (!lines) lines.emplace();
      // Words joined by one space, as they show.
      std::string shown;
      for (const std::string& word : words) shown += (shown.empty() ? "" : " ") + word;
      lines->push_back(shown);
    } else if (field == "cursor") {
      if (words.size() != 2) return fail("a cursor is ROW COLUMN");
      row.cursor = ScreenCursor{std::stoi(words[0]), std::stoi(words[1])};
    } else if (field == "words") {
      for (const std::string& word : words) {
        row.words.push_back(static_cast<uint16_t>(std::stoul(word, nullptr, 16)));
      }
    } else if (field == "exit") {
      if (words.size() != 1) return fail("an exit code is one number");
      row.exit_code = std::stoi(words[0]);
    } else {
      fail("no field " + field);
    }
  }

  // Runs before the row joins the table, so the row is compared with earlier ones and not with
  // itself. Names are compared in their test form, in which "a b" and "a-b" are both a_b and
  // clash.
  void check_row(const ConformanceRow& row, bool has_exit) {
    if (!has_exit) fail("row \"" + row.name + "\" has no exit code");
    if (!row.keys && !row.bytes) fail("row \"" + row.name + "\" has no keys or bytes");
    if (row.screen.has_value() != row.cursor.has_value()) {
      fail("row \"" + row.name + "\" needs a screen and a cursor, or neither");
    }
    if (!row.screen && !row.transcript) fail("row \"" + row.name + "\" checks nothing");
    for (const ConformanceRow& other : table.rows) {
      if (row_test_name(other) == row_test_name(row)) fail("two rows named \"" + row.name + "\"");
    }
  }
};

}  // namespace

ConformanceTable read_conformance_table(const std::string& path) {
  Reader r;
  std::ifstream in(path);
  if (!in) {
    r.table.error = "cannot read " + path;
    return r.table;
  }
  std::optional<ConformanceRow> row;
  bool has_exit = false;
  std::string text;
  // Goes round once more after the last line, with more false, so that a row ended by the end of
  // the file is checked and stored like one ended by a blank line.
  for (bool more = true; more;) {
    more = static_cast<bool>(std::getline(in, text));
    ++r.line;
    // Skipped before the blank-line test, so a comment inside a row does not end it.
    if (more && !text.empty() && text[0] == '#') continue;
    if (!more || text.find_first_not_of(" \t") == std::string::npos) {
      if (row) {
        r.check_row(*row, has_exit);
        r.table.rows.push_back(*row);
        row.reset();
      }
    } else if (row) {
      // Until a blank line ends the row, each line is taken as a field, even one that starts with
      // "key " or "row:".
      if (text.starts_with("exit:")) has_exit = true;
      r.read_field(*row, text);
    } else if (text.starts_with("row:")) {
      row.emplace();
      // The name keeps its inner spaces. A blank one is caught first, because find_first_not_of
      // would find nothing and substr would throw.
      row->name = split_words(text.substr(4)).empty() ? "" : text.substr(text.find_first_not_of(' ', 4));
      row->line = r.line;
      has_exit = false;
    } else if (text.starts_with("key ")) {
      r.read_key(text);
    } else {
      r.fail("neither a key nor a row");
    }
  }
  return r.table;
}

const ConformanceTable& conformance_table() {
  // Parsed once, at the first call. A failed read still returns a table, so callers have to look
  // at its error.
  static const ConformanceTable table = read_conformance_table(NORMALS_CONFORMANCE_TABLE);
  return table;
}

// Makes one burst per word, repeats included: a*3 is the single burst "aaa". The result is empty
// as a whole if a key is unknown or has no bytes for this source, or if an escape is bad.
std::optional<std::vector<std::string>> script_bursts(const std::vector<std::string>& words,
                                                      ByteSource source) {
  std::vector<std::string> bursts;
  for (const std::string& word : words) {
    const bool whole = repeated(word) == word;
    const std::string unit = whole ? word : word.substr(0, word.rfind('*'));
    // The count comes from the expanded length: ab*3 gives 6 / 2 = 3. The unit is not empty, since
    // repeated ignores a leading star.
    const size_t count = whole ? 1 : repeated(word).size() / unit.size();
    std::string bytes;
    if (is_named(unit)) {
      const NamedKey* key = find_key(conformance_table().keys, unit);
      const auto& sent = key == nullptr ? std::nullopt
                         : source == ByteSource::TERMINAL ? key->terminal : key->pipe;
      if (!sent) return std::nullopt;
      bytes = *sent;
    } else if (!unescape(unit, bytes)) {
      return std::nullopt;
    }
    std::string burst;
    for (size_t i = 0; i < count; ++i) burst += bytes;
    bursts.push_back(burst);
  }
  return bursts;
}

std::optional<std::vector<std::string>> row_bursts(const ConformanceRow& row, ByteSource source) {
  // When a row has both, bytes wins over keys. One of them must be set, which check_row demands.
  return script_bursts(row.bytes ? *row.bytes : *row.keys, source);
}

std::vector<std::string> expected_text(const std::vector<std::string>& lines) {
  std::vector<std::string> text;
  for (const std::string& line : lines) {
    std::string shown;
    for (const std::string& word : split_words(line)) {
      // Expands counts word by word, so "a*3 b" becomes "aaa b".
      shown += (shown.empty() ? "" : " ") + repeated(word);
    }
    text.push_back(shown);
  }
  return text;
}

std::string typed_text(const TypeStep& step) {
  std::string text;
  // Words are joined without spaces and escapes are not decoded: "ab c*2" types "abcc".
  for (const std::string& word : step.keys) text += repeated(word);
  return text;
}

std::vector<ConformanceRow> rows_on_screen(ByteSource source) {
  std::vector<ConformanceRow> rows;
  for (const ConformanceRow& row : conformance_table().rows) {
    if (row.screen && row_bursts(row, source)) rows.push_back(row);
  }
  return rows;
}

std::vector<ConformanceRow> rows_in_transcript(ByteSource source) {
  std::vector<ConformanceRow> rows;
  for (const ConformanceRow& row : conformance_table().rows) {
    bool sized = false;
    // One step with a size is enough to leave the row out, even if it has a transcript.
    for (const TypeStep& step : row.steps) sized = sized || step.columns != 0;
    if (row.transcript && !sized && row_bursts(row, source)) rows.push_back(row);
  }
  return rows;
}

// Each run of other characters becomes one underscore, with none at either end: "Ctrl-C, twice!"
// gives Ctrl_C_twice. A name without letters or digits gives an empty string.
std::string row_test_name(const ConformanceRow& row) {
  std::string name;
  for (const char c : row.name) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (plain) name += c;
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}
