#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Just enough JSON for the benchmark library's output files.
struct JsonValue {
  enum class Kind { NUL, BOOLEAN, NUMBER, STRING, ARRAY, OBJECT };
  Kind kind = Kind::NUL;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member of that name, or null when absent.
  const JsonValue* find(std::string_view name) const;
};

// False, with `error` set, when the text is not one JSON value.
bool parse_json(std::string_view text, JsonValue& out, std::string& error);
