#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/far_ptr.h"

struct PortWrite {
  uint16_t port = 0;
  uint8_t value = 0;
  friend bool operator==(const PortWrite&, const PortWrite&) = default;
};

inline constexpr uint32_t PORT_LOG_CAPACITY = 65536;

// What a PcScript counts and logs of the machine's use, from the machine's
// observer, for tests to read.
struct MachineCounters {
  std::array<uint32_t, 256> service_calls{};  // 10h calls of the program, by service
  uint32_t video_calls_total = 0;
  std::vector<PortWrite> port_writes;  // the first PORT_LOG_CAPACITY of them
  uint32_t port_write_count = 0;       // all of them
  uint32_t status_reads = 0;           // of the 6845 status port
  uint32_t cli_count = 0;
  uint32_t sti_count = 0;
  bool interrupts_enabled = true;  // as the last CLI or STI left the flag
  uint32_t timer_reads = 0;        // of the tick counter's low byte
  uint32_t key_reads = 0;          // 16h/00h
  uint32_t key_checks = 0;         // 16h/01h
  uint32_t bells = 0;
  uint32_t presents = 0;           // writes of the 6845 cursor low byte
  // Raised from signal handlers too.
  std::array<std::atomic<uint32_t>, 256> interrupts_raised{};
  // Entries into a far address that stands for nothing known (taken as IRET).
  std::atomic<uint32_t> unknown_entries{0};
  FarPtr last_unknown_entry{};
  // Default DOS endings entered while no DOS was bound (taken as IRET).
  uint32_t unbound_endings = 0;
};
