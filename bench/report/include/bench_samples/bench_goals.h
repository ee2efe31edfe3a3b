#pragma once

// How a figure is read: the time per operation, shown as such or as
// operations per second; or a counter: `bytes`, a child process's CPU time
// (`child_cpu_time`, seconds) or its `page_faults`.
enum class Metric { TIME, RATE, BYTES, CHILD_CPU_TIME, PAGE_FAULTS };

// FASTER: the peer's time over the project's (how many times faster the
// project is); SHARE: the project's value over the peer's; EXCESS: the
// project's value less the peer's.
enum class Reading { FASTER, SHARE, EXCESS };

struct Goal {
  const char* figure;
  const char* project;  // benchmark name
  const char* peer;     // benchmark name
  Metric metric;
  Reading reading;
  double bound;  // FASTER: at least; SHARE, EXCESS: at most; 0: no goal, shown for scale
};

// The goals of record. The rows without one are for scale; the ones against
// `double` are context, what hardware arithmetic costs, and carry none.

inline constexpr Goal GOALS[] = {
    {"real_add vs MPFR 40-bit", "arith/real_add", "arith/mpfr_add", Metric::TIME, Reading::FASTER, 2.5},
    {"real_sub vs MPFR 40-bit", "arith/real_sub", "arith/mpfr_sub", Metric::TIME, Reading::FASTER, 2.5},
    {"real_mul vs MPFR 40-bit", "arith/real_mul", "arith/mpfr_mul", Metric::TIME, Reading::FASTER, 2.5},
    {"real_div vs MPFR 40-bit", "arith/real_div", "arith/mpfr_div", Metric::TIME, Reading::FASTER, 2.5},
    {"real_mul10 vs mpfr_mul_ui", "arith/real_mul10", "arith/mpfr_mul_ui", Metric::TIME, Reading::FASTER, 8},
    {"real_add vs double", "arith/real_add", "arith/double_add", Metric::TIME, Reading::SHARE, 0},
    {"real_sub vs double", "arith/real_sub", "arith/double_sub", Metric::TIME, Reading::SHARE, 0},
    {"real_mul vs double", "arith/real_mul", "arith/double_mul", Metric::TIME, Reading::SHARE, 0},
    {"real_div vs double", "arith/real_div", "arith/double_div", Metric::TIME, Reading::SHARE, 0},
    {"real_mul10 vs double x 10", "arith/real_mul10", "arith/double_mul10", Metric::TIME, Reading::SHARE, 0},
    {"real_field_text(6,2) [40,160) vs to_chars", "text/real_field_text_6_2", "text/to_chars_fixed_2", Metric::TIME, Reading::SHARE, 0.5},
    {"real_field_text(6,2) [40,160) vs snprintf", "text/real_field_text_6_2", "text/snprintf_6_2", Metric::TIME, Reading::SHARE, 0},
    {"real_field_text any value vs to_chars", "text/real_field_text_any", "text/to_chars_fixed_any", Metric::TIME, Reading::SHARE, 0},
    {"real_field_text any value vs snprintf", "text/real_field_text_any", "text/snprintf_any", Metric::TIME, Reading::SHARE, 0},
    {"console_write (wrap, scroll) vs plain copy, chars/s", "console/console_write", "console/plain_copy", Metric::RATE, Reading::FASTER, 0.15},
    {"console_write avoiding snow vs plain copy, chars/s", "console/console_write_avoid_snow", "console/plain_copy", Metric::RATE, Reading::FASTER, 0},
    // At most 95 bytes, against the least drawing's 86.
    {"terminal bytes, normal run vs least", "render/normal_run", "render/least", Metric::BYTES, Reading::SHARE, 95.0 / 86.0},
    {"whole program vs static C", "program/normals", "program/minimal_peer", Metric::TIME, Reading::SHARE, 1.1},
    {"whole program vs static C, CPU time", "program/normals", "program/minimal_peer", Metric::CHILD_CPU_TIME, Reading::SHARE, 1.1},
    {"whole program vs static C, page faults", "program/normals", "program/minimal_peer", Metric::PAGE_FAULTS, Reading::EXCESS, 10},
    {"terminal start vs static C in the same terminal, page faults", "terminal_start/normals", "terminal_start/least_terminal_peer", Metric::PAGE_FAULTS, Reading::EXCESS, 10},
    {"10 MB line through a pipe vs bash read -r", "huge_line/normals", "huge_line/bash_read_r", Metric::TIME, Reading::SHARE, 1.0},
};
