/*
 * Turns a list of service calls into the assembly source of a DOS program that makes them in the
 * same order. Each call appends its instructions to one string, and answers in registers pass
 * through AL to the record routine, one byte at a time. kept_register_names lists names for those
 * bytes in the same order, so a change to what is recorded here has to be made there too.
 */
#include "dosbox_tests/case_program.h"

#include <cstdio>

namespace {

std::string hex(unsigned value) {
  // The leading 0 is needed because the assembler would read FFh as a name; 0FFh is a number.
  char text[16];
  std::snprintf(text, sizeof text, "0%Xh", value);
  return text;
}

void line(std::string& out, const std::string& instruction) {
  out += "        " + instruction + "\n";
}

// This overwrites AL, so an answer held in AL must be recorded first.
void keep_low_byte(std::string& out, const char* reg) {
  line(out, std::string("mov al, ") + reg);
  line(out, "call record");
}

// A service that answers in AL and AH, both kept in that order.
void call_keeping_al_ah(std::string& out, const char* service) {
  line(out, std::string("mov ah, ") + service);
  line(out, "mov bh, 0");
  line(out, "int 10h");
  // AL already holds the first answer. AH has to survive this call, since it is recorded next.
  line(out, "call record");
  keep_low_byte(out, "ah");
}

void call_source(std::string& out, const ServiceCall& call) {
  // The first operand becomes the high byte: row 5, column 10 gives 050Ah, which loads DH and DL
  // in one move.
  const unsigned ab = unsigned(call.a) << 8 | call.b;
  switch (call.kind) {
    case CallKind::SET_VIDEO_MODE:
      // The mode is a single byte, so AH becomes 0, the number of the set-mode service.
      line(out, "mov ax, " + hex(call.a));
      line(out, "int 10h");
      break;
    case CallKind::SET_CURSOR_POSITION:
      line(out, "mov ah, 02h");
      line(out, "mov bh, 0");
      line(out, "mov dx, " + hex(ab));
      line(out, "int 10h");
      break;
    case CallKind::READ_CURSOR_POSITION:
      line(out, "mov ah, 03h");
      line(out, "mov bh, 0");
      line(out, "int 10h");
      keep_low_byte(out, "dh");
      keep_low_byte(out, "dl");
      break;
    case CallKind::SCROLL_WINDOW_UP:
      line(out, "mov ax, " + hex(0x0600u | call.a));
      line(out, "mov bh, " + hex(call.b));
      line(out, "mov cx, " + hex(unsigned(call.c) << 8 | call.d));
      line(out, "mov dx, " + hex(unsigned(call.e) << 8 | call.f));
      line(out, "int 10h");
      break;
    case CallKind::READ_CHARACTER_ATTRIBUTE:
      call_keeping_al_ah(out, "08h");
      break;
    case CallKind::WRITE_CHARACTER_ATTRIBUTE:
      line(out, "mov ax, " + hex(0x0900u | call.a));
      line(out, "mov bx, " + hex(call.b));
      line(out, "mov cx, " + hex(call.count));
      line(out, "int 10h");
      break;
    case CallKind::TELETYPE_OUTPUT:
      line(out, "mov ax, " + hex(0x0E00u | call.a));
      line(out, "mov bx, 07h");
      line(out, "int 10h");
      break;
    case CallKind::READ_VIDEO_MODE:
      call_keeping_al_ah(out, "0Fh");
      break;
    case CallKind::READ_FONT_INFORMATION:
      // ES:BP and CX come back changed.
      line(out, "push es");
      line(out, "push bp");
      line(out, "mov ax, 1130h");
      line(out, "mov bh, 0");
      // DL starts with a known value, so a service that leaves it alone shows up as that value in
      // the record.
      line(out, "mov dl, " + hex(call.a));
      line(out, "int 10h");
      line(out, "pop bp");
      line(out, "pop es");
      keep_low_byte(out, "dl");
      break;
    case CallKind::DIRECT_CONSOLE_OUTPUT:
      line(out, "mov ah, 06h");
      line(out, "mov dl, " + hex(call.a));
      // DL must not be FFh here, as DOS takes that as a request for input.
      line(out, "int 21h");
      break;
    case CallKind::FILL_PATTERN:
      line(out, "call fill_pattern");
      break;
  }
}

}  // namespace

std::string case_program(const CrossCheckCase& c, const std::string& dump_name) {
  std::string out = "; " + c.name + "\n%include \"dump.inc\"\ncalls:\n";
  for (const ServiceCall& call : c.calls) call_source(out, call);
  line(out, "mov dx, dump_name");
  // Leaving by a jump keeps execution from running on into the bytes of the name below.
  line(out, "jmp finish");
  out += "dump_name db '" + dump_name + "', 0\n";
  return out;
}
