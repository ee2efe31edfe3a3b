/*
 * Turns the details of one invalid request line into message text, appended to the caller's string
 * without an LF. append_invalid_reason picks the wording by reason. The three kinds of malformed
 * value, seed and integer fields share append_field_fault, while the other reasons are spelled out
 * in place. Text that came from the request goes through shown_argument; the fixed wording and the
 * numbers are appended as they are.
 */
#include "real6calc/invalid_request.h"

#include "command_line/command_line.h"
#include "real6calc/answer_request.h"

namespace {

// Text from the request line: it may hold any byte, and a terminal must
// never receive a control sequence from it. Shown as file names and
// arguments are.
void append_shown(std::string& out, std::string_view text) { out += shown_argument(text); }

void append_quoted(std::string& out, std::string_view text) {
  out.push_back('"');
  append_shown(out, text);
  out.push_back('"');
}

void append_number(std::string& out, std::size_t n) { out += std::to_string(n); }

// "name: field N "text" is not " and what it should be.
void append_field_fault(std::string& out, const InvalidRequest& why, std::string_view should_be) {
  append_shown(out, why.name);
  out += ": field ";
  append_number(out, static_cast<std::size_t>(why.field));
  out.push_back(' ');
  append_quoted(out, why.text);
  out += " is not ";
  // should_be brings its own article, since "a value" and "a seed" need one and "decimals" takes
  // none.
  out += should_be;
}

}  // namespace

void append_invalid_reason(std::string& out, const InvalidRequest& why) {
  // With no default, a reason added to the enum without a case here appends nothing.
  switch (why.reason) {
    case InvalidReason::NONE:
      break;
    case InvalidReason::LINE_TOO_LONG:
      out += "line longer than ";
      append_number(out, REQUEST_LINE_MAX);
      out += " characters";
      break;
    case InvalidReason::EMPTY_FIELD:
      out += "empty field: fields are separated by single spaces";
      break;
    case InvalidReason::UNKNOWN_REQUEST:
      out += "unknown request ";
      append_quoted(out, why.name);
      break;
    // This reason reads fields_wanted and fields_given; field and text play no part.
    case InvalidReason::FIELD_COUNT:
      append_shown(out, why.name);
      out += " takes ";
      append_number(out, static_cast<std::size_t>(why.fields_wanted));
      // The singular is for one alone: "mul10 takes 1 field, not 6", but "add takes 2 fields, not
      // 0".
      out += why.fields_wanted == 1 ? " field, not " : " fields, not ";
      append_number(out, static_cast<std::size_t>(why.fields_given));
      break;
    case InvalidReason::NOT_VALUE:
      append_field_fault(out, why, "a value (12 hex digits)");
      break;
    case InvalidReason::NOT_SEED:
      append_field_fault(out, why, "a seed (8 hex digits)");
      break;
    case InvalidReason::WIDTH_OUT_OF_RANGE:
      append_field_fault(out, why, "a width (an integer in -32768..32767)");
      break;
    case InvalidReason::DECIMALS_OUT_OF_RANGE:
      append_field_fault(out, why, "decimals (an integer in -32768..32767)");
      break;
    case InvalidReason::TENFOLD_OUT_OF_RANGE:
      append_shown(out, why.name);
      out += ": ten times ";
      append_quoted(out, why.text);
      out += " is beyond the range of a value";
      break;
  }
}
