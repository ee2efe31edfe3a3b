#pragma once
#include <cstdint>

#include "platform/far_ptr.h"

// What the machine can tell an observer of its use: tests count and log it,
// and press a scripted break key at the k-th event of a kind. Nothing in the
// machine acts on what the observer does with it, and the hosts install
// none, so each place costs a branch.
enum class MachineEvent : uint8_t {
  VIDEO_CALL,      // a 10h service of the program has returned; value: the service
  PORT_WRITE,      // port, value: the byte
  STATUS_READ,     // of the 6845 status port
  INTERRUPTS_OFF,  // CLI
  INTERRUPTS_ON,   // STI
  TIMER_READ,      // of the tick counter's low byte
  KEY_READ,        // 16h/00h took a key
  KEY_CHECK,       // 16h/01h was asked, before it looks
  BELL,            // the teletype's BEL
  PRESENT,         // the 6845 cursor low byte was written, after the host's present
  // These two come from signal handlers too, as raise_interrupt may.
  INTERRUPT,       // raised; value: the number
  UNKNOWN_ENTRY,   // where: a far address standing for nothing known (taken as IRET)
  UNBOUND_ENDING,  // a default DOS ending entered while no DOS was bound (taken as IRET)
};

struct MachineNote {
  MachineEvent event = MachineEvent::VIDEO_CALL;
  uint8_t value = 0;
  uint16_t port = 0;
  FarPtr where{};
};

struct MachineObserver {
  void* context = nullptr;
  void (*note)(void* context, const MachineNote& note) = nullptr;
};
