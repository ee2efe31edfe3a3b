/*
 * Writes a real into a text channel as leading spaces and then its text.
 */
#include "frame/channel_steps.h"
#include "frame/channels.h"
#include "real/real_text.h"

void write_real(TextChannel& channel, uint16_t& io_result, Real6 value,
                int16_t width, int16_t decimals) {
  // The field is made before the channel is looked at.
  const RealField field = real_field_text(value, width, decimals);
  // With an error pending or the channel not open for output, nothing is stored.
  if (!begin_output(channel, io_result)) return;
  for (uint16_t i = 0; i < field.spaces; ++i) put_char(channel, io_result, ' ');
  for (uint8_t i = 0; i < field.text.length; ++i)
    put_char(channel, io_result, static_cast<uint8_t>(field.text.chars[i]));
}
