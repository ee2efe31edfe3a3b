#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "real6calc/invalid_request.h"

// Longest request line, not counting a CR before the LF.
inline constexpr std::size_t REQUEST_LINE_MAX = 256;

enum class RequestOutcome {
  ANSWERED,  // one answer line appended
  SILENT,    // blank or comment line: nothing appended
  INVALID,   // "invalid" appended
};

// Answers one request line (without its LF; a trailing CR is allowed) by
// appending the answer and a LF to `out`. Allocates nothing once `out` has room.
RequestOutcome answer_request(std::string_view line, std::string& out);
// The same, and for an invalid line `why` tells the reason.
RequestOutcome answer_request(std::string_view line, std::string& out, InvalidRequest& why);
