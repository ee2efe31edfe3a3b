#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Why a request line was answered invalid, for the message on standard error.
enum class InvalidReason : uint8_t {
  none,
  line_too_long,        // more than REQUEST_LINE_MAX characters
  empty_field,          // a leading, trailing or double space
  unknown_request,      // no request of that name
  field_count,          // the request takes another number of fields
  not_value,            // a field not 12 hex digits
  not_seed,             // a field not 8 hex digits
  width_out_of_range,   // not an integer in -32768..32767
  decimals_out_of_range,
  tenfold_out_of_range,  // mul10 of a value whose tenfold is no real
};

struct InvalidRequest {
  InvalidReason reason = InvalidReason::none;
  std::string_view name;   // the request's name as read
  int field = 0;           // the field the reason is about, from 1
  std::string_view text;   // that field as read
  int fields_given = 0;    // for field_count
  int fields_wanted = 0;
};

// Appends the reason as one line of text without its LF, for example
// `add: field 2 "81" is not a value (12 hex digits)`. Bytes of the line that
// are not printable ASCII appear as \xHH.
void append_invalid_reason(std::string& out, const InvalidRequest& why);
