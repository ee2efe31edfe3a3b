#pragma once
#include <cstdint>
#include <string_view>

#include "frame/text_channel.h"
#include "platform/dos.h"
#include "real/real6.h"

// The channel operations. Each takes the channel first and the pending I/O
// error second; they only ever set io_result to a non-zero code, never clear
// it.

// Resets the record, closed, onto the standard-handle driver (instance: dos).
// Keeps the first CHANNEL_NAME_MAX characters of the name and a NUL.
void bind_channel(TextChannel& channel, std::string_view name, Dos& dos);

void open_input(TextChannel& channel, uint16_t& io_result);
void open_output(TextChannel& channel, uint16_t& io_result);
// Writes out pending output, calls the driver's close, leaves it closed.
void close_channel(TextChannel& channel, uint16_t& io_result);

// CR LF, then the end-of-statement flush.
void end_output_line(TextChannel& channel, uint16_t& io_result);
// Consumes through the next CR and one LF right behind it, or up to 1Ah.
void end_input_line(TextChannel& channel, uint16_t& io_result);
// The value's decimal field, spaces first; no flush.
void write_real(TextChannel& channel, uint16_t& io_result, Real6 value,
                int16_t width, int16_t decimals);
