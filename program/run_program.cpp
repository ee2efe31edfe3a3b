/*
 * Runs the whole program: sets up the runtime and the console, writes the deviates with an I/O
 * check after each line, takes one line of input and halts with code 0.
 */
#include "program/run_program.h"

#include "console/console.h"
#include "frame/channels.h"
#include "frame/frame.h"
#include "program/normal_deviate.h"
#include "program/program_state.h"

void run_program(Platform& platform) {
  // Lives as long as the run: nothing returns from here.
  ProgramState program;
  Frame& frame = program.frame;
  uint16_t& io_result = frame.state.io_result;

  start_runtime(frame, platform.dos);
  console_startup(program.console, platform, frame);
  clear_screen(program.console);

  // The exit test follows the write, so the body runs for 1 to 10 and the counter stops at 10.
  for (program.line_counter = 1;; ++program.line_counter) {
    Real6 value = normal_deviate(frame, program.rand_seed, PROGRAM_MEAN, PROGRAM_SD);
    write_real(frame.std_output, io_result, value, PROGRAM_FIELD_WIDTH, PROGRAM_DECIMALS);
    end_output_line(frame.std_output, io_result);
    check_io(frame);
    if (program.line_counter == PROGRAM_LINES) break;
  }

  end_input_line(frame.std_input, io_result);
  check_io(frame);
  halt_program(frame, 0);
}
