/*
 * Turns one request line into one answer line appended to the caller's string. The line's name is
 * looked up in a table, its fields are split and counted, and the table's function parses them,
 * computes and appends the result. A step that fails fills in the caller's InvalidRequest and
 * reports failure up to answer_request(), which then writes "invalid" instead.
 */
#include "real6calc/answer_request.h"

#include <cstdint>

#include "generator/normal_deviate_result.h"
#include "generator/random_numbers.h"
#include "real/real_text.h"
#include "real6calc/request_fields.h"

namespace {

constexpr int MAX_FIELDS = 3;  // the most a request takes after its name

// The name and fields are views into the request line, and InvalidRequest receives copies of these
// views, so the line's characters must outlive any use of the reason.
struct Request {
  std::string_view name;
  std::string_view fields[MAX_FIELDS];
  int field_count = 0;  // may be more than MAX_FIELDS; only those are kept
  InvalidRequest* why = nullptr;
};

// The fields after the name, each after a single space; false for an empty
// one (double or trailing space).
bool split_fields(std::string_view rest, Request& request) {
  // The rest is empty or starts with a space, since the name ended at the first one. " A B" gives
  // A and B; " A " gives A, then an empty field and false.
  while (!rest.empty()) {
    rest.remove_prefix(1);  // the space
    const std::size_t space = rest.find(' ');
    const std::string_view field = rest.substr(0, space);
    if (field.empty()) return false;
    // Counting goes on past the array's end, so that a FIELD_COUNT reason can tell how many were
    // given.
    if (request.field_count < MAX_FIELDS) request.fields[request.field_count] = field;
    ++request.field_count;
    rest.remove_prefix(field.size());
  }
  return true;
}

// Returns false in every case, so that the parsers below can write "parsed || field_fault(...)".
// The index counts from 0, the reported field from 1.
bool field_fault(Request& r, int index, InvalidReason reason) {
  *r.why = {reason, r.name, index + 1, r.fields[index], 0, 0};
  return false;
}

bool real_at(Request& r, int index, Real6& value) {
  return parse_real_field(r.fields[index], value) || field_fault(r, index, InvalidReason::NOT_VALUE);
}

bool seed_at(Request& r, int index, uint32_t& state) {
  return parse_state_field(r.fields[index], state) || field_fault(r, index, InvalidReason::NOT_SEED);
}

// Width and decimals share one parser, so the caller says which reason a failure gets.
bool int16_at(Request& r, int index, InvalidReason out_of_range, int16_t& number) {
  return parse_int16_field(r.fields[index], number) || field_fault(r, index, out_of_range);
}

// An error is written as three digits with leading zeros: a status of 205 gives 2, 0 and 5. This
// holds for 0 to 999.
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

using Answer = bool (*)(Request&, std::string&);
using Binary = RealResult (*)(Real6, Real6);

// The operation is a template argument, so each instance is a plain function that fits the table's
// Answer pointer.
template <Binary op>
bool answer_binary(Request& r, std::string& out) {
  Real6 a, b;
  // The || stops at the first bad field, so the reason names the leftmost one.
  if (!real_at(r, 0, a) || !real_at(r, 1, b)) return false;
  // An arithmetic error is still an answer: "error" and its number are appended and the line
  // counts as ANSWERED.
  append_result(out, op(a, b));
  return true;
}

// A tenfold beyond the range is the caller's fault: no answer but invalid.
// A negative operand has a defined result, 10 * |a|.
bool answer_mul10(Request& r, std::string& out) {
  Real6 a;
  if (!real_at(r, 0, a)) return false;
  // real_mul10() gives a bare value without a status, so the range has to be checked before the
  // call.
  if (!real_mul10_fits(a)) return field_fault(r, 0, InvalidReason::TENFOLD_OUT_OF_RANGE);
  append_real_hex(out, real_mul10(a));
  return true;
}

bool answer_text(Request& r, std::string& out) {
  Real6 a;
  int16_t decimals;
  if (!real_at(r, 0, a) || !int16_at(r, 1, InvalidReason::DECIMALS_OUT_OF_RANGE, decimals))
    return false;
  append_quoted(out, 0, real_to_text(a, decimals));
  return true;
}

bool answer_field(Request& r, std::string& out) {
  Real6 a;
  int16_t width, decimals;
  if (!real_at(r, 0, a) || !int16_at(r, 1, InvalidReason::WIDTH_OUT_OF_RANGE, width) ||
      !int16_at(r, 2, InvalidReason::DECIMALS_OUT_OF_RANGE, decimals))
    return false;
  RealField field = real_field_text(a, width, decimals);
  // The padding comes as a count beside the text and is written inside the quotes.
  append_quoted(out, field.spaces, field.text);
  return true;
}

bool answer_random(Request& r, std::string& out) {
  uint32_t rand_seed;
  if (!seed_at(r, 0, rand_seed)) return false;
  // The state is appended after the draw, as random_real() leaves it.
  append_real_hex(out, random_real(rand_seed));
  out.push_back(' ');
  append_state_hex(out, rand_seed);
  return true;
}

bool answer_normal(Request& r, std::string& out) {
  Real6 mean, sd;
  uint32_t rand_seed;
  if (!real_at(r, 0, mean) || !real_at(r, 1, sd) || !seed_at(r, 2, rand_seed)) return false;
  RealResult result = normal_deviate_result(rand_seed, mean, sd);
  append_result(out, result);
  // An error stands alone, with no state after it.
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

// An answer function reads its fields without checking that they were given. It relies on the
// count here, which must cover every index it uses and not exceed MAX_FIELDS.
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

// The request the line names, its fields split and counted; false, with the
// reason, when the line is no request of a known name and field count.
const RequestKind* find_request(std::string_view line, Request& request) {
  const std::size_t space = line.find(' ');
  request.name = line.substr(0, space);
  // A leading space leaves the name empty; this is reported as an empty field, not as an unknown
  // request.
  if (request.name.empty()) {
    request.why->reason = InvalidReason::EMPTY_FIELD;
    return nullptr;
  }
  for (const RequestKind& kind : REQUEST_KINDS) {
    // Names are compared whole and in exact case, so "mul" does not match "mul10". Fields are
    // split only after a match, so an unknown name is reported before an empty field.
    if (kind.name != request.name) continue;
    if (!split_fields(line.substr(request.name.size()), request)) {
      request.why->reason = InvalidReason::EMPTY_FIELD;
      return nullptr;
    }
    if (request.field_count != kind.field_count) {
      *request.why = {InvalidReason::FIELD_COUNT, request.name, 0, {}, request.field_count,
                      kind.field_count};
      return nullptr;
    }
    return &kind;
  }
  *request.why = {InvalidReason::UNKNOWN_REQUEST, request.name, 0, {}, 0, 0};
  return nullptr;
}

}  // namespace

RequestOutcome answer_request(std::string_view line, std::string& out, InvalidRequest& why) {
  why = {};
  // One CR is taken off before the length is measured, so 256 characters and a CR still pass.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > REQUEST_LINE_MAX) {
    why.reason = InvalidReason::LINE_TOO_LONG;
  } else {
    // The blank test comes first because front() needs a line that is not empty. An overlong
    // comment does not get here: it is invalid.
    if (is_blank(line) || line.front() == '#') return RequestOutcome::SILENT;
    Request request;
    request.why = &why;
    if (const RequestKind* kind = find_request(line, request)) {
      const std::size_t mark = out.size();
      if (kind->answer(request, out)) {
        out.push_back('\n');
        return RequestOutcome::ANSWERED;
      }
      // Cuts off whatever a failed answer appended, while earlier answers in the string stay.
      out.resize(mark);
    }
  }
  out += "invalid\n";
  return RequestOutcome::INVALID;
}

RequestOutcome answer_request(std::string_view line, std::string& out) {
  InvalidRequest why;
  return answer_request(line, out, why);
}
