#pragma once
#include <cstdint>

#include "platform/screen_pos.h"

struct CharacterAttribute {
  uint8_t character = 0;
  uint8_t attribute = 0;

  friend constexpr bool operator==(CharacterAttribute, CharacterAttribute) = default;
};

struct VideoModeInfo {
  uint8_t mode = 0;     // as reported, all 8 bits
  uint8_t columns = 0;
};

// The PC's video side: BIOS video services (interrupt 10h, page 0), the
// real-mode memory that holds the BIOS data area and text video memory, and
// the ports of the 6845-compatible video controller.
class VideoBios {
 public:
  virtual ~VideoBios() = default;

  virtual void set_mode(uint8_t mode) = 0;                              // 00h
  virtual void set_cursor_position(ScreenPos position) = 0;             // 02h
  virtual ScreenPos read_cursor_position() = 0;                         // 03h
  virtual void scroll_window_up(uint8_t lines, uint8_t attribute, uint8_t top,
                                uint8_t left, uint8_t bottom,
                                uint8_t right) = 0;                     // 06h
  virtual CharacterAttribute read_character_attribute() = 0;            // 08h
  virtual void write_character_attribute(uint8_t character, uint8_t attribute,
                                         uint16_t count) = 0;           // 09h
  virtual void teletype_output(uint8_t character) = 0;                  // 0Eh
  virtual VideoModeInfo read_video_mode() = 0;                          // 0Fh
  // 11h/30h: given the last-row value in DL, gives DL back; an EGA or VGA
  // sets it to the screen's last row, anything else leaves it.
  virtual uint8_t read_font_information(uint8_t last_row) = 0;

  // The real-mode byte array (REAL_MODE_MEMORY_SIZE bytes): stores into it
  // are the direct video path and need no call.
  virtual uint8_t* memory() = 0;

  virtual void port_out(uint16_t port, uint8_t value) = 0;
  virtual uint8_t port_in(uint16_t port) = 0;
  virtual void disable_interrupts() = 0;  // CLI
  virtual void enable_interrupts() = 0;   // STI

  // The low byte of the BIOS tick counter 0040:006C, as a program reading
  // that byte sees it. A simulated machine advances its clock with these
  // reads, which it cannot observe through plain loads from memory().
  virtual uint8_t read_timer_tick_low() = 0;
};
