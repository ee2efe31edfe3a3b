#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "real/real6.h"

// One field of a request each; false when the field is not of that form.
// 12 hex digits, either case, in memory order (exponent byte first).
bool parse_real_field(std::string_view field, Real6& value);
// 8 hex digits, either case.
bool parse_state_field(std::string_view field, uint32_t& state);
// A decimal integer with an optional sign, within -32768..32767.
bool parse_int16_field(std::string_view field, int16_t& number);

// 12 uppercase hex digits in memory order.
void append_real_hex(std::string& out, Real6 value);
// 8 uppercase hex digits.
void append_state_hex(std::string& out, uint32_t state);
