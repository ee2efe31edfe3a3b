#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Why a request line was answered invalid, for the message on standard error.
enum class InvalidReason : uint8_t {
  NONE,
  LINE_TOO_LONG,        // more than REQUEST_LINE_MAX characters
  EMPTY_FIELD,          // a leading, trailing or double space
  UNKNOWN_REQUEST,      // no request of that name
  FIELD_COUNT,          // the request takes another number of fields
  NOT_VALUE,            // a field not 12 hex digits
  NOT_SEED,             // a field not 8 hex digits
  WIDTH_OUT_OF_RANGE,   // not an integer in -32768..32767
  DECIMALS_OUT_OF_RANGE,
  TENFOLD_OUT_OF_RANGE,  // mul10 of a value whose tenfold is no real
};

struct InvalidRequest {
  InvalidReason reason = InvalidReason::NONE;
  std::string_view name;   // the request's name as read
  int field = 0;           // the field the reason is about, from 1
  std::string_view text;   // that field as read
  int fields_given = 0;    // for FIELD_COUNT
  int fields_wanted = 0;
};

// Appends the reason as one line of text without its LF, for example
// `add: field 2 "81" is not a value (12 hex digits)`. The line's text
// is shown as file names are (shown_argument).
void append_invalid_reason(std::string& out, const InvalidRequest& why);
