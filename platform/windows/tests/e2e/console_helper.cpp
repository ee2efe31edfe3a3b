// What the end-to-end tests do to the console normals.exe runs in, from a
// process in the same console:
//   console_helper colour ATTRIBUTE COMMAND...
//     sets the console's colours (two hex digits), as cmd's `color` does,
//     then runs COMMAND and ends with its exit code;
//   console_helper resize EVENT SIZE_FILE COMMAND...
//     runs COMMAND, and each time the named event EVENT is set gives the
//     console's buffer and window the size SIZE_FILE holds ("COLUMNS ROWS"),
//     as a user resizing the window does, or presses Ctrl-Break when it
//     holds "break", or types Ctrl-C and keys behind it when it holds
//     "type-ahead"; ends with COMMAND's exit code, or
//     122 when COMMAND left the console's modes or cursor look changed,
//     123 when keys typed behind that Ctrl-C were left in the console.
//     The cursor's look at the start is a hidden block, unlike any a
//     program shows, so that one not put back is seen;
//   console_helper signal EVENT
//     sets the named event EVENT;
//   console_helper generate-break
//     presses Ctrl-Break for the console's processes, itself among them,
//     and ends 0 when its handler saw it, 1 when the press failed;
//   console_helper ctrl-c
//     with the console's processed input off, as normals.exe keeps it,
//     shows "ready", waits for Ctrl-C and ends 0 when it came as a key, 1 when as the
//     control handler's event.
// 120: COMMAND could not start; 121: a bad command line.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool start(int argc, char** argv, int first, PROCESS_INFORMATION& process) {
  std::string line;
  for (int i = first; i < argc; ++i) line += std::string(i > first ? " " : "") + '"' + argv[i] + '"';
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  return CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process) != 0;
}

int exit_code(const PROCESS_INFORMATION& process) {
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  return static_cast<int>(code);
}

// What a program must put back at its end.
struct ConsoleState {
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  CONSOLE_CURSOR_INFO cursor{};

  bool operator==(const ConsoleState& o) const {
    return input_mode == o.input_mode && output_mode == o.output_mode &&
           cursor.dwSize == o.cursor.dwSize && cursor.bVisible == o.cursor.bVisible;
  }
};

ConsoleState console_state() {
  ConsoleState s;
  GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &s.input_mode);
  GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &s.output_mode);
  GetConsoleCursorInfo(GetStdHandle(STD_OUTPUT_HANDLE), &s.cursor);
  return s;
}

// A key pressed and released, as the keyboard puts it in the console.
void add_key(INPUT_RECORD*& record, WORD virtual_key, WORD scan, wchar_t character,
             DWORD state) {
  for (const BOOL down : {TRUE, FALSE}) {
    record->EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = record->Event.KeyEvent;
    key.bKeyDown = down;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtual_key;
    key.wVirtualScanCode = scan;
    key.uChar.UnicodeChar = character;
    key.dwControlKeyState = state;
    ++record;
  }
}

// Ctrl-C and a line behind it, in the console's input at once, as keys
// typed faster than a program takes them.
void type_ahead() {
  INPUT_RECORD records[8] = {};
  INPUT_RECORD* next = records;
  add_key(next, 'C', 0x2E, 0x03, LEFT_CTRL_PRESSED);
  add_key(next, 'X', 0x2D, L'x', 0);
  add_key(next, VK_RETURN, 0x1C, L'\r', 0);
  DWORD written = 0;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records,
                     static_cast<DWORD>(next - records), &written);
}

// Whether a key typed is waiting in the console's input.
bool keys_waiting() {
  INPUT_RECORD records[64] = {};
  DWORD read = 0;
  if (!PeekConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records, 64, &read)) return false;
  for (DWORD i = 0; i < read; ++i) {
    if (records[i].EventType == KEY_EVENT && records[i].Event.KeyEvent.bKeyDown) return true;
  }
  return false;
}

bool g_typed_ahead = false;

// The window first where it shrinks, the buffer first where it grows: the
// window never exceeds the buffer.
void act(const char* size_file) {
  int columns = 0;
  int rows = 0;
  FILE* f = std::fopen(size_file, "r");
  if (f == nullptr) return;
  char word[16] = {};
  const int read = std::fscanf(f, "%d %d", &columns, &rows);
  const bool ctrl_break = read == 0 && std::fscanf(f, "%15s", word) == 1 &&
                          std::strcmp(word, "break") == 0;
  std::fclose(f);
  if (read == 0 && std::strcmp(word, "type-ahead") == 0) {
    g_typed_ahead = true;
    type_ahead();
    return;
  }
  if (ctrl_break) {
    // Every process of the console, as the key does.
    GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0);
    return;
  }
  if (read != 2) return;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  const COORD buffer{static_cast<SHORT>(columns), static_cast<SHORT>(rows)};
  SetConsoleWindowInfo(out, TRUE, &window);
  SetConsoleScreenBufferSize(out, buffer);
  SetConsoleWindowInfo(out, TRUE, &window);
}

// Ctrl-C and Ctrl-Break reach every process of the console: they are for
// COMMAND, whose exit code this one then passes on. A handler, not the
// ignore flag, which COMMAND would inherit.
BOOL WINAPI ignore_break(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

volatile LONG g_breaks_seen = 0;

BOOL WINAPI note_break(DWORD event) {
  if (event != CTRL_BREAK_EVENT) return FALSE;
  InterlockedIncrement(&g_breaks_seen);
  return TRUE;
}

int generate_break() {
  SetConsoleCtrlHandler(&note_break, TRUE);
  if (!GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, 0)) return 1;
  for (int i = 0; i < 100 && g_breaks_seen == 0; ++i) Sleep(20);
  return g_breaks_seen != 0 ? 0 : 2;
}

HANDLE g_ctrl_c_event = nullptr;

BOOL WINAPI note_ctrl_c(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  SetEvent(g_ctrl_c_event);
  return TRUE;
}

int how_ctrl_c_comes() {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  GetConsoleMode(in, &mode);
  SetConsoleMode(in, mode & ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT |
                                                ENABLE_ECHO_INPUT));
  g_ctrl_c_event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(&note_ctrl_c, TRUE);
  DWORD written = 0;
  WriteConsoleA(GetStdHandle(STD_OUTPUT_HANDLE), "ready", 5, &written, nullptr);
  int how = 2;
  for (const HANDLE handles[] = {g_ctrl_c_event, in}; how == 2;) {
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0) {
      how = 1;
      break;
    }
    INPUT_RECORD record{};
    DWORD read = 0;
    if (ReadConsoleInputA(in, &record, 1, &read) && read == 1 && record.EventType == KEY_EVENT &&
        record.Event.KeyEvent.bKeyDown && record.Event.KeyEvent.uChar.AsciiChar == 0x03) {
      how = 0;
    }
  }
  SetConsoleMode(in, mode);
  return how;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "ctrl-c") == 0) return how_ctrl_c_comes();
  if (argc == 2 && std::strcmp(argv[1], "generate-break") == 0) return generate_break();
  SetConsoleCtrlHandler(&ignore_break, TRUE);
  if (argc >= 4 && std::strcmp(argv[1], "colour") == 0) {
    SetConsoleTextAttribute(GetStdHandle(STD_OUTPUT_HANDLE),
                            static_cast<WORD>(std::strtoul(argv[2], nullptr, 16)));
    PROCESS_INFORMATION process{};
    if (!start(argc, argv, 3, process)) return 120;
    WaitForSingleObject(process.hProcess, INFINITE);
    return exit_code(process);
  }
  if (argc >= 5 && std::strcmp(argv[1], "resize") == 0) {
    const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, argv[2]);
    const CONSOLE_CURSOR_INFO hidden_block{100, FALSE};
    SetConsoleCursorInfo(GetStdHandle(STD_OUTPUT_HANDLE), &hidden_block);
    const ConsoleState before = console_state();
    PROCESS_INFORMATION process{};
    if (event == nullptr || !start(argc, argv, 4, process)) return 120;
    const HANDLE handles[] = {process.hProcess, event};
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) act(argv[3]);
    if (!(console_state() == before)) return 122;
    if (g_typed_ahead && keys_waiting()) return 123;
    return exit_code(process);
  }
  if (argc == 3 && std::strcmp(argv[1], "signal") == 0) {
    const HANDLE event = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[2]);
    return event != nullptr && SetEvent(event) ? 0 : 120;
  }
  return 121;
}
