#pragma once
// A host over a fresh simulated PC, with pipes for standard input and output
// and no signal handlers: the hooks run as in the program, the test plays
// the terminal's other side.
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

#include "posix/descriptor_sink.h"
#include "posix/posix_dos.h"
#include "posix/posix_host.h"
#include "sim/simulated_pc.h"
#include "sim_testing/console_writes.h"
#include "sim_testing/screen_setup.h"

struct HostFixture {
  SimulatedPc pc;
  PosixHost host;
  std::optional<StandardDos> standard_dos;
  PcDos* dos = nullptr;
  int output_reader = -1;  // what the host writes to standard output
  int input_writer = -1;   // what the host reads as standard input

  explicit HostFixture(MachineConfig config = {}) : pc(std::move(config)) {
    int out[2];
    int in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return;
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    output_reader = out[0];
    input_writer = in[1];
    host.input_fd = in[0];
    host.output_fd = out[1];
    host.keys.fd = in[0];
    host.keys.source = KeySource::PIPE;
    key_input_open(host.keys);
    host.transcript.sink = descriptor_sink(host.output_fd);
    open_wake_event(host.wakeup);
    dos = &standard_dos.emplace(pc, posix_native_io(host)).dos;
    posix_host_set_hooks(host, pc);
  }

  ~HostFixture() {
    for (int fd : {output_reader, input_writer, host.input_fd, host.output_fd}) {
      if (fd >= 0) close(fd);
    }
    close_wake_event(host.wakeup);
    close_pipe_peek(host.keys.peek);
  }

  void type(std::string_view bytes) const {
    if (write(input_writer, bytes.data(), bytes.size()) < 0) return;
  }
  void end_input() {
    close(input_writer);
    input_writer = -1;
  }

  // Everything the host has written so far.
  std::string output() const {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(output_reader, buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    return text;
  }

  // The console's direct path and its echo path (console_writes.h).
  void direct_write(std::string_view text) { ::direct_write(pc, text); }
  void bios_write(std::string_view text) { ::bios_write(pc, text); }

  bool finish() { return transcript_finish(host.transcript, screen_view(pc)); }
};
