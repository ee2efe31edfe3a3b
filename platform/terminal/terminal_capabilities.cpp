/*
 * Stores short terminal strings and expands parameterised terminfo strings. The expansion reads
 * the form once from left to right: plain characters go straight to a bounded output, while %
 * codes push parameters and constants on a small stack, combine them, or pop and print them. A
 * malformed form, a stack error or a full output gives -1.
 */
#include "terminal/terminal_capabilities.h"

#include <cstring>

bool set_capability(CapabilityString& s, std::string_view text) {
  // Cleared first, so a text that is too long leaves an empty string and not the old one.
  s = CapabilityString{};
  if (text.size() > CAPABILITY_MAX_BYTES) return false;
  std::memcpy(s.bytes, text.data(), text.size());
  s.length = static_cast<uint8_t>(text.size());
  return true;
}

TerminalCapabilities ansi_capabilities() {
  TerminalCapabilities c;
  set_capability(c.erase_line, "\x1b[K");
  set_capability(c.erase_below, "\x1b[J");
  return c;
}

namespace {

struct Stack {
  int values[8] = {};
  int depth = 0;
  bool failed = false;

  void push(int v) {
    if (depth == 8) {
      failed = true;
      return;
    }
    values[depth++] = v;
  }
  int pop() {
    if (depth == 0) {
      failed = true;
      return 0;
    }
    return values[--depth];
  }
};

struct Sink {
  char* out;
  int room;
  int length = 0;
  bool failed = false;

  void put(char c) {
    if (length == room) {
      failed = true;
      return;
    }
    out[length++] = c;
  }
  void put_number(int n, int width, bool zeros) {
    char digits[12];
    int count = 0;
    const bool negative = n < 0;
    // Negating as unsigned stays defined for the lowest int. The digits come out last one first,
    // so they are written back in reverse.
    unsigned u = negative ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    do {
      digits[count++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    for (int pad = count + (negative ? 1 : 0); pad < width; ++pad) put(zeros ? '0' : ' ');
    if (negative) put('-');
    while (count > 0) put(digits[--count]);
  }
};

}  // namespace

int expand_capability(std::string_view form, int p1, int p2, char* out, int room) {
  int params[2] = {p1, p2};
  Stack stack;
  Sink sink{out, room};
  // Both failures stay set once raised, so the loop stops here and the operations below need no
  // checks of their own.
  for (size_t i = 0; i < form.size() && !stack.failed && !sink.failed; ++i) {
    if (form[i] != '%') {
      sink.put(form[i]);
      continue;
    }
    if (++i == form.size()) return -1;
    // %[0][width]d
    bool zeros = false;
    int width = 0;
    if (form[i] == '0') {
      zeros = true;
      ++i;
    }
    while (i < form.size() && form[i] >= '1' && form[i] <= '9') width = width * 10 + (form[i++] - '0');
    if (i == form.size()) return -1;
    // A width or zero flag is accepted only before d: "%02d" with 7 on the stack prints "07".
    if ((zeros || width > 0) && form[i] != 'd') return -1;
    switch (form[i]) {
      case '%': sink.put('%'); break;
      case 'd': sink.put_number(stack.pop(), width, zeros); break;
      case 'c': sink.put(static_cast<char>(stack.pop())); break;
      // Turns parameters counted from 0 into ones counted from 1. It affects only later %p codes,
      // as a push copies the value: "%i%p1%d" with p1 = 4 prints 5.
      case 'i': ++params[0]; ++params[1]; break;
      case 'p':
        if (++i == form.size() || (form[i] != '1' && form[i] != '2')) return -1;
        stack.push(params[form[i] - '1']);
        break;
      case '\'':
        // Needs the character and its closing quote; i is left on that quote and the loop steps
        // past it.
        if (i + 2 >= form.size() || form[i + 2] != '\'') return -1;
        stack.push(static_cast<unsigned char>(form[i + 1]));
        i += 2;
        break;
      case '{': {
        int n = 0;
        for (++i; i < form.size() && form[i] >= '0' && form[i] <= '9'; ++i) n = n * 10 + (form[i] - '0');
        if (i == form.size() || form[i] != '}') return -1;
        stack.push(n);
        break;
      }
      case '+': case '-': case '*': case '/': case 'm': {
        // The right operand was pushed last and so comes off first: "%p1%{2}%-" with p1 = 5 leaves
        // 3.
        const int b = stack.pop();
        const int a = stack.pop();
        if ((form[i] == '/' || form[i] == 'm') && b == 0) return -1;
        stack.push(form[i] == '+' ? a + b : form[i] == '-' ? a - b : form[i] == '*' ? a * b
                   : form[i] == '/' ? a / b : a % b);
        break;
      }
      default: return -1;
    }
  }
  return stack.failed || sink.failed ? -1 : sink.length;
}
