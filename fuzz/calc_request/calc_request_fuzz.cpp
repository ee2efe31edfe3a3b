// Any bytes up to the first LF are one request line for the calculator. The
// line gets an answer of the form its request asks for, "invalid", or (blank
// or comment) nothing; always the same for the same line, one line at most.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "real6calc/answer_request.h"

namespace {

[[noreturn]] void fail(std::string_view line, const std::string& answer, const char* why) {
  std::fprintf(stderr, "answer_request(\"");
  for (char ch : line) {
    auto c = static_cast<unsigned char>(ch);
    std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
  }
  std::fprintf(stderr, "\") = \"%s\": %s\n", answer.c_str(), why);
  std::abort();
}

bool all_hex(std::string_view s, size_t count) {
  if (s.size() != count) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// Text a terminal shows as it stands: well-formed UTF-8 (shortest forms, no
// surrogates, at most U+10FFFF) with no control, C0, DEL or C1.
bool printable_text(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) return false;
      ++i;
      continue;
    }
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > s.size()) return false;
    uint32_t point = lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3Fu);
    }
    const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) ||
        point <= 0x9F)
      return false;
    i += length;
  }
  return true;
}

bool is_real(std::string_view s) { return all_hex(s, 12); }
bool is_error(std::string_view s) { return s == "error 200" || s == "error 205"; }

// The answer matches the request named at the start of the line.
bool answer_fits(std::string_view name, std::string_view a) {
  if (name == "add" || name == "sub" || name == "mul" || name == "div")
    return is_real(a) || is_error(a);
  if (name == "mul10") return is_real(a);
  if (name == "text" || name == "field")
    return a.size() >= 3 && a.front() == '"' && a.back() == '"' &&
           a.substr(1, a.size() - 2).find_first_not_of("0123456789-. E+") == std::string_view::npos;
  if (name == "random") return a.size() == 21 && is_real(a.substr(0, 12)) && a[12] == ' ' && all_hex(a.substr(13), 8);
  if (name == "normal")
    return is_error(a) || (a.size() == 21 && is_real(a.substr(0, 12)) && a[12] == ' ' && all_hex(a.substr(13), 8));
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find('\n'));

  std::string out = "kept\n";  // answers are appended behind what is there
  RequestOutcome outcome = answer_request(line, out);
  if (out.compare(0, 5, "kept\n") != 0) fail(line, out, "earlier output changed");
  std::string answer = out.substr(5);

  std::string again;
  InvalidRequest why;
  if (answer_request(line, again, why) != outcome || again != answer) fail(line, answer, "not repeatable");
  // An invalid line, and only that, has a reason: one line of printable text.
  if ((why.reason != InvalidReason::NONE) != (outcome == RequestOutcome::INVALID))
    fail(line, answer, "reason and outcome disagree");
  std::string reason;
  append_invalid_reason(reason, why);
  if (!printable_text(reason)) fail(line, answer, "reason not printable text");

  switch (outcome) {
    case RequestOutcome::SILENT:
      if (!answer.empty()) fail(line, answer, "silent line answered");
      break;
    case RequestOutcome::INVALID:
      if (answer != "invalid\n") fail(line, answer, "invalid line with another answer");
      break;
    case RequestOutcome::ANSWERED: {
      if (answer.empty() || answer.back() != '\n' || answer.find('\n') != answer.size() - 1)
        fail(line, answer, "not one line");
      std::string_view name = line.substr(0, line.find(' '));
      if (!answer_fits(name, std::string_view(answer).substr(0, answer.size() - 1)))
        fail(line, answer, "answer not of its request's form");
      break;
    }
    default:
      fail(line, answer, "unknown outcome");
  }
  return 0;
}
