/*
 * A recursive-descent JSON reader that builds a JsonValue tree in a single pass. parse_json starts
 * a Parser at offset 0; value looks at the next character and hands over to the routine for that
 * kind, and array and object call value again for what they contain. All routines share `pos`,
 * which moves forward only, and `error`. Each returns false on failure, and the callers pass that
 * straight up, so parsing stops at the first fault.
 */
#include "json_value.h"

#include <cstdlib>
#include <string>

namespace {

struct Parser {
  std::string_view text;
  // Never beyond text.size(): substr throws for a start past the end, so every step forward is
  // checked or bounded first.
  std::size_t pos = 0;
  std::string error;

  void skip_space() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' ||
                                 text[pos] == '\r' || text[pos] == '\t')) {
      ++pos;
    }
  }

  bool fail(const char* what) {
    // Keeps the first message, the one whose offset points at the cause.
    if (error.empty()) error = std::string(what) + " at offset " + std::to_string(pos);
    return false;
  }

  bool literal(std::string_view word) {
    if (text.substr(pos, word.size()) != word) return fail("bad literal");
    pos += word.size();
    return true;
  }

  // Escapes other than \uXXXX pass their character; \uXXXX keeps only ASCII,
  // which is all the benchmark names and context strings hold.
  bool string(std::string& out) {
    ++pos;  // opening quote
    while (pos < text.size() && text[pos] != '"') {
      char c = text[pos++];
      if (c == '\\' && pos < text.size()) {
        // Taking the character after the backslash here keeps an escaped quote from ending the
        // loop.
        c = text[pos++];
        if (c == 'n') c = '\n';
        else if (c == 't') c = '\t';
        else if (c == 'u') {
          if (pos + 4 > text.size()) return fail("bad escape");
          // strtol needs a terminated string, hence the copy. "0041" gives 0x41, 'A'; "00e9" is
          // not below 0x80 and gives '?'.
          const long code = std::strtol(std::string(text.substr(pos, 4)).c_str(), nullptr, 16);
          pos += 4;
          c = code < 0x80 ? static_cast<char>(code) : '?';
        }
      }
      out.push_back(c);
    }
    if (pos >= text.size()) return fail("unterminated string");
    ++pos;
    return true;
  }

  bool number(double& out) {
    // The view need not end in a NUL, which strtod relies on, so it gets a copy of the next
    // characters.
    const std::string digits(text.substr(pos, 40));
    char* end = nullptr;
    out = std::strtod(digits.c_str(), &end);
    // Nothing consumed means no number. Any character value does not recognise ends up here, such
    // as the ']' after the comma in "[1,]".
    if (end == digits.c_str()) return fail("bad number");
    pos += static_cast<std::size_t>(end - digits.c_str());
    return true;
  }

  bool value(JsonValue& out) {
    skip_space();
    if (pos >= text.size()) return fail("unexpected end");
    const char c = text[pos];
    if (c == '{') return object(out);
    if (c == '[') return array(out);
    if (c == '"') {
      out.kind = JsonValue::Kind::STRING;
      return string(out.text);
    }
    if (c == 't' || c == 'f') {
      out.kind = JsonValue::Kind::BOOLEAN;
      out.boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    // The kind is already NUL, since callers pass a fresh JsonValue.
    if (c == 'n') return literal("null");
    out.kind = JsonValue::Kind::NUMBER;
    return number(out.number);
  }

  // After an item: true at the closing mark, false (and pos past it) at a comma.
  bool at_close(char close, bool& ok) {
    skip_space();
    if (pos < text.size() && text[pos] == close) {
      ++pos;
      return true;
    }
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      return false;
    }
    // Returns true although no close was found, to end the caller's do-while; `ok` carries the
    // failure.
    ok = fail("expected , or close");
    return true;
  }

  bool array(JsonValue& out) {
    out.kind = JsonValue::Kind::ARRAY;
    ++pos;
    skip_space();
    if (pos < text.size() && text[pos] == ']') return ++pos, true;
    bool ok = true;
    do {
      // Parsed in place. The nested call grows only the new element's own lists, so the reference
      // to it stays valid.
      out.items.emplace_back();
      if (!value(out.items.back())) return false;
    } while (!at_close(']', ok));
    return ok;
  }

  bool object(JsonValue& out) {
    out.kind = JsonValue::Kind::OBJECT;
    ++pos;
    skip_space();
    if (pos < text.size() && text[pos] == '}') return ++pos, true;
    bool ok = true;
    do {
      skip_space();
      if (pos >= text.size() || text[pos] != '"') return fail("expected a name");
      out.members.emplace_back();
      if (!string(out.members.back().first)) return false;
      skip_space();
      if (pos >= text.size() || text[pos] != ':') return fail("expected :");
      ++pos;
      if (!value(out.members.back().second)) return false;
    } while (!at_close('}', ok));
    return ok;
  }
};

}  // namespace

const JsonValue* JsonValue::find(std::string_view name) const {
  // A linear search in file order; of duplicate names the first wins.
  for (const auto& [key, member] : members) {
    if (key == name) return &member;
  }
  return nullptr;
}

bool parse_json(std::string_view text, JsonValue& out, std::string& error) {
  Parser parser{text, 0, {}};
  // Clears what an earlier parse left. After a failure `out` may hold the part read so far.
  out = JsonValue{};
  bool ok = parser.value(out);
  if (ok) {
    parser.skip_space();
    // For "{} x" the value ends at offset 2 and the space is skipped, so this reports trailing
    // text at offset 3.
    if (parser.pos != text.size()) ok = parser.fail("trailing text");
  }
  error = parser.error;
  return ok;
}
