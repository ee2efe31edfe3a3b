#pragma once
#include <cstdint>

#include "frame/text_channel.h"

// The steps the channel operations share.

// Calls a slot and keeps a non-zero result in io_result. An absent slot does
// nothing and gives 0.
uint16_t call_slot(const ChannelFn& slot, TextChannel& channel,
                   uint16_t& io_result);

// Whether a write (read) may go ahead: not while an error is pending, and
// only in the matching mode (105, 104 otherwise).
bool begin_output(const TextChannel& channel, uint16_t& io_result);
bool begin_input(const TextChannel& channel, uint16_t& io_result);

// Stores c; a full buffer is written out through inout_fn at once.
void put_char(TextChannel& channel, uint16_t& io_result, uint8_t c);

// The next character, not consumed; refills through inout_fn when the buffer
// is used up, and gives 1Ah when there is nothing more.
uint8_t get_char(TextChannel& channel, uint16_t& io_result);

// flush_fn, when present and no error is pending.
void finish_statement(TextChannel& channel, uint16_t& io_result);
