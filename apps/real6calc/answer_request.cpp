#include "answer_request.h"

#include <cstdint>

#include "normal_deviate_core.h"
#include "random_numbers.h"
#include "real_text.h"
#include "request_fields.h"

namespace {

constexpr int MAX_FIELDS = 4;  // after the request name

struct Request {
  std::string_view name;
  std::string_view fields[MAX_FIELDS];
  int field_count = 0;
};

// Fields separated by single spaces; an empty field (double, leading or
// trailing space) or too many fields make the line no request.
bool split_request(std::string_view line, Request& request) {
  std::size_t space = line.find(' ');
  request.name = line.substr(0, space);
  if (request.name.empty()) return false;
  while (space != std::string_view::npos) {
    line.remove_prefix(space + 1);
    if (request.field_count == MAX_FIELDS) return false;
    space = line.find(' ');
    std::string_view field = line.substr(0, space);
    if (field.empty()) return false;
    request.fields[request.field_count++] = field;
  }
  return true;
}

void append_result(std::string& out, RealResult r) {
  if (r.status != REAL_OK) {
    out += "error ";
    out.push_back(static_cast<char>('0' + r.status / 100));
    out.push_back(static_cast<char>('0' + r.status / 10 % 10));
    out.push_back(static_cast<char>('0' + r.status % 10));
  } else {
    append_real_hex(out, r.value);
  }
}

void append_quoted(std::string& out, std::size_t spaces, const RealText& text) {
  out.push_back('"');
  out.append(spaces, ' ');
  out.append(text.chars, text.length);
  out.push_back('"');
}

using Answer = bool (*)(const Request&, std::string&);
using Binary = RealResult (*)(Real6, Real6);

template <Binary op>
bool answer_binary(const Request& r, std::string& out) {
  Real6 a, b;
  if (!parse_real_field(r.fields[0], a) || !parse_real_field(r.fields[1], b)) return false;
  append_result(out, op(a, b));
  return true;
}

// A tenfold beyond the range is the caller's fault: no answer but invalid.
// A negative operand has a defined result, 10 * |a|.
bool answer_mul10(const Request& r, std::string& out) {
  Real6 a;
  if (!parse_real_field(r.fields[0], a) || !real_mul10_fits(a)) return false;
  append_real_hex(out, real_mul10(a));
  return true;
}

bool answer_text(const Request& r, std::string& out) {
  Real6 a;
  int16_t decimals;
  if (!parse_real_field(r.fields[0], a) || !parse_int16_field(r.fields[1], decimals)) return false;
  append_quoted(out, 0, real_to_text(a, decimals));
  return true;
}

bool answer_field(const Request& r, std::string& out) {
  Real6 a;
  int16_t width, decimals;
  if (!parse_real_field(r.fields[0], a) || !parse_int16_field(r.fields[1], width) ||
      !parse_int16_field(r.fields[2], decimals))
    return false;
  RealField field = real_field_text(a, width, decimals);
  append_quoted(out, field.spaces, field.text);
  return true;
}

bool answer_random(const Request& r, std::string& out) {
  uint32_t rand_seed;
  if (!parse_state_field(r.fields[0], rand_seed)) return false;
  append_real_hex(out, random_real(rand_seed));
  out.push_back(' ');
  append_state_hex(out, rand_seed);
  return true;
}

bool answer_normal(const Request& r, std::string& out) {
  Real6 mean, sd;
  uint32_t rand_seed;
  if (!parse_real_field(r.fields[0], mean) || !parse_real_field(r.fields[1], sd) ||
      !parse_state_field(r.fields[2], rand_seed))
    return false;
  RealResult result = normal_deviate_core(rand_seed, mean, sd);
  append_result(out, result);
  if (result.status == REAL_OK) {
    out.push_back(' ');
    append_state_hex(out, rand_seed);
  }
  return true;
}

struct RequestKind {
  std::string_view name;
  int field_count;
  Answer answer;
};

constexpr RequestKind REQUEST_KINDS[] = {
    {"add", 2, answer_binary<real_add>},  {"sub", 2, answer_binary<real_sub>},
    {"mul", 2, answer_binary<real_mul>},  {"div", 2, answer_binary<real_div>},
    {"mul10", 1, answer_mul10},           {"text", 2, answer_text},
    {"field", 3, answer_field},           {"random", 1, answer_random},
    {"normal", 3, answer_normal},
};

bool is_blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

RequestOutcome answer_request(std::string_view line, std::string& out) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() <= REQUEST_LINE_MAX) {
    if (is_blank(line) || line.front() == '#') return RequestOutcome::silent;
    Request request;
    if (split_request(line, request)) {
      for (const RequestKind& kind : REQUEST_KINDS) {
        if (kind.name != request.name) continue;
        std::size_t mark = out.size();
        if (kind.field_count == request.field_count && kind.answer(request, out)) {
          out.push_back('\n');
          return RequestOutcome::answered;
        }
        out.resize(mark);
        break;
      }
    }
  }
  out += "invalid\n";
  return RequestOutcome::invalid;
}
