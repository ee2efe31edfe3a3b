// Ctrl-Z and fg from an interactive shell in tmux: only a shell with job
// control stops and resumes the program as a user's does.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <termios.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "e2e_process/e2e_process.h"
#include "e2e_process/expected_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

// One tmux server of its own, gone with the test.
constexpr size_t PANE_COLUMNS = 80;

struct Tmux {
  TempDir dir;  // holds the server's socket
  std::string socket = dir.file("tmux");

  ~Tmux() { run({"kill-server"}); }

  // Runs tmux with `args`; its standard output.
  std::string run(const std::vector<std::string>& args) const {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      std::vector<const char*> argv = {"tmux", "-S", socket.c_str()};
      for (const std::string& a : args) argv.push_back(a.c_str());
      argv.push_back(nullptr);
      execvp("tmux", const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return text;
  }

  std::vector<std::string> pane_rows() const {
    std::vector<std::string> rows;
    std::istringstream lines(run({"capture-pane", "-p", "-t", "main"}));
    for (std::string line; std::getline(lines, line);) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      rows.push_back(line);
    }
    return rows;
  }

  // Every row the pane has shown, its scrolled-off history too.
  std::vector<std::string> history_rows() const {
    std::vector<std::string> rows;
    std::istringstream lines(run({"capture-pane", "-p", "-S", "-", "-t", "main"}));
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    return rows;
  }

  std::pair<int, int> cursor() const {
    int x = -1;
    int y = -1;
    std::sscanf(run({"display", "-p", "-t", "main", "#{cursor_x},#{cursor_y}"}).c_str(), "%d,%d",
                &x, &y);
    return {y, x};
  }

  void keys(const std::string& literal) const { run({"send-keys", "-t", "main", "-l", literal}); }
  void key(const std::string& name) const { run({"send-keys", "-t", "main", name}); }

  // A pane of 80 x 25 running `shell` (an interactive one), at its prompt.
  bool start_shell(const std::string& shell) const {
    run({"new-session", "-d", "-x", std::to_string(PANE_COLUMNS), "-y", "25", "-s", "main",
         "env PS1='$ ' " + shell});
    return wait_for([](const auto& rows) {
      for (const std::string& row : rows) {
        if (row.find('$') != std::string::npos) return true;
      }
      return false;
    });
  }

  // Polls the pane until `done` holds; no fixed sleep, a deadline.
  template <typename Done>
  bool wait_for(Done done, int timeout_ms = E2E_TIMEOUT_MS) const {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < deadline) {
      if (done(pane_rows())) return true;
      poll(nullptr, 0, 20);
    }
    return done(pane_rows());
  }

  std::string dump() const {
    std::string text;
    for (const std::string& row : pane_rows()) text += row + "\n";
    const auto [row, column] = cursor();
    return text + "cursor " + std::to_string(row) + "," + std::to_string(column);
  }
};

bool has_ten_lines(const std::vector<std::string>& rows) {
  if (rows.size() < 11) return false;
  for (int r = 0; r < 10; ++r) {
    if (rows[size_t(r)] != TEN_LINES[r]) return false;
  }
  return true;
}

bool contains(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

pid_t program_pid(const Tmux& tmux);
termios pane_modes(const Tmux& tmux);

// How a job is stopped: Ctrl-Z, which the program sees coming, or SIGSTOP
// sent to its group from outside (`kill -STOP`), which leaves the terminal
// in the program's modes.
enum class Stop : uint8_t { CTRL_Z, SIGSTOP_FROM_OUTSIDE };

// Runs `command` (the program, as one job), types "ab" into its line and
// stops it.
bool type_ab_and_stop(const Tmux& tmux, const std::string& command, Stop stop = Stop::CTRL_Z) {
  tmux.keys(command);
  tmux.key("Enter");
  if (!tmux.wait_for([](const auto& rows) { return has_ten_lines(rows); })) return false;
  tmux.keys("ab");
  if (!tmux.wait_for([](const auto& rows) { return rows.size() > 10 && rows[10] == "ab"; })) {
    return false;
  }
  if (stop == Stop::CTRL_Z) {
    tmux.key("C-z");
  } else {
    const pid_t job = program_pid(tmux);
    if (job <= 0 || kill(-getpgid(job), SIGSTOP) != 0) return false;
  }
  return tmux.wait_for([](const auto& rows) { return contains(rows, "Stopped"); });
}

// The terminal's modes are the program's raw ones: keys one by one, no echo.
bool raw_modes(const termios& modes) { return (modes.c_lflag & (ICANON | ECHO)) == 0; }

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stopped by Ctrl-Z or from outside, then fg: the whole screen repainted,
// the terminal in raw mode again (after a SIGSTOP the shell put its own
// modes back), and the editor goes on.
TEST(JobControl, StopAndFgRepaintAndTheEditorGoesOn) {
  REQUIRE_PROGRAM();
  const struct {
    const char* name;
    Stop stop;
  } cases[] = {{"Ctrl-Z", Stop::CTRL_Z}, {"SIGSTOP from outside", Stop::SIGSTOP_FROM_OUTSIDE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir;
    const std::string before = dir.file("before");
    const std::string after = dir.file("after");

    Tmux tmux;
    ASSERT_TRUE(tmux.start_shell("bash --norc --noprofile -i")) << tmux.dump();
    // One job: a list would run on past the stopped program at once.
    ASSERT_TRUE(type_ab_and_stop(tmux, "(stty -g > " + before + "; " + program_path() +
                                           "; echo rc=$?; stty -g > " + after + ")",
                                 c.stop))
        << tmux.dump();

    tmux.keys("fg");
    tmux.key("Enter");
    // Everything repainted over what the shell wrote, the cursor after "ab".
    ASSERT_TRUE(tmux.wait_for([&](const auto& rows) {
      return has_ten_lines(rows) && rows[10] == "ab" && !contains(rows, "Stopped") &&
             tmux.cursor() == std::pair<int, int>{10, 2};
    })) << tmux.dump();
    EXPECT_TRUE(tmux.wait_for([&](const auto&) { return raw_modes(pane_modes(tmux)); }))
        << "not in raw mode after fg";

    tmux.keys("c");
    ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return rows.size() > 10 && rows[10] == "abc"; }))
        << tmux.dump();
    tmux.key("Enter");
    ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return contains(rows, "rc=0"); }))
        << tmux.dump();
    EXPECT_TRUE(tmux.wait_for([&](const auto&) { return !read_file(after).empty(); }));
    EXPECT_EQ(read_file(after), read_file(before)) << "terminal modes changed";
    const std::vector<std::string> rows = tmux.pane_rows();
    ASSERT_GT(rows.size(), 11u);
    EXPECT_EQ(rows[10], "abc");
    EXPECT_EQ(rows[11], "rc=0") << "the shell goes on below the last text";
  }
}

// `cat | normals`: the keys come through a pipe, the screen is still the
// terminal's, so Ctrl-Z and `clear; fg` repaint it as for keys taken raw.
TEST(JobControl, KeysFromAPipeCtrlZAndFgRepaint) {
  REQUIRE_PROGRAM();
  Tmux tmux;
  ASSERT_TRUE(tmux.start_shell("dash -i")) << tmux.dump();
  tmux.keys("cat | " + program_path());
  tmux.key("Enter");
  ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return has_ten_lines(rows); })) << tmux.dump();
  tmux.key("C-z");
  ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return contains(rows, "Stopped"); }))
      << tmux.dump();
  tmux.keys("clear; fg");
  tmux.key("Enter");
  EXPECT_TRUE(tmux.wait_for([&](const auto& rows) {
    return has_ten_lines(rows) && tmux.cursor() == std::pair<int, int>{10, 0};
  })) << tmux.dump();
}

// A terminal shrunk while the job is stopped, then fg: the job takes the new
// size on its resume (the SIGWINCH went to the shell) and shows what a job
// shrunk while running shows, the cursor after "ab" and the editor going on.
TEST(JobControl, ShrunkWhileStoppedRepaintsAtTheNewSize) {
  REQUIRE_PROGRAM();
  const auto shrunk_rows = [](const Tmux& tmux) {
    return tmux.run({"resize-window", "-t", "main", "-x", "80", "-y", "14"});
  };
  // The same program shrunk while it runs.
  Tmux running;
  ASSERT_TRUE(running.start_shell("dash -i")) << running.dump();
  running.keys(program_path());
  running.key("Enter");
  ASSERT_TRUE(running.wait_for([](const auto& rows) { return has_ten_lines(rows); }))
      << running.dump();
  running.keys("ab");
  ASSERT_TRUE(running.wait_for([](const auto& rows) { return contains(rows, "ab"); }));
  shrunk_rows(running);
  ASSERT_TRUE(running.wait_for([&](const auto& rows) {
    return rows.size() == 14 && contains(rows, "ab") && running.cursor().second == 2;
  })) << running.dump();
  const std::string expected = running.dump();

  Tmux stopped;
  ASSERT_TRUE(stopped.start_shell("dash -i")) << stopped.dump();
  ASSERT_TRUE(type_ab_and_stop(stopped, program_path())) << stopped.dump();
  shrunk_rows(stopped);
  stopped.keys("fg");
  stopped.key("Enter");
  EXPECT_TRUE(stopped.wait_for([&](const auto&) { return stopped.dump() == expected; }))
      << stopped.dump() << "\nexpected\n" << expected;
  stopped.keys("c");
  EXPECT_TRUE(stopped.wait_for([](const auto& rows) { return contains(rows, "abc"); }))
      << stopped.dump();
}

// The pane terminal's modes, as a process on it would read them.
termios pane_modes(const Tmux& tmux) {
  std::string tty = tmux.run({"display", "-p", "-t", "main", "#{pane_tty}"});
  while (!tty.empty() && tty.back() == '\n') tty.pop_back();
  termios modes{};
  const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY);
  if (fd >= 0) {
    tcgetattr(fd, &modes);
    close(fd);
  }
  return modes;
}

std::string pane_flags(const Tmux& tmux) {
  return tmux.run({"display", "-p", "-t", "main", "autowrap #{wrap_flag}, cursor #{cursor_flag}"});
}

// The terminal while the job is stopped, under a shell that puts back no
// modes of its own: exactly as the program found it. Then bg: the job stops
// again (SIGTTOU) as soon as it would take the terminal from the background,
// leaving it alone; fg brings it back whole.
TEST(JobControl, StoppedJobLeavesTheTerminalAsFoundAndBgStopsItAgain) {
  REQUIRE_PROGRAM();
  Tmux tmux;
  ASSERT_TRUE(tmux.start_shell("dash -i")) << tmux.dump();
  const termios before = pane_modes(tmux);
  const std::string flags_before = pane_flags(tmux);
  ASSERT_TRUE(type_ab_and_stop(tmux, program_path())) << tmux.dump();
  EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes changed while stopped";
  EXPECT_EQ(pane_flags(tmux), flags_before) << "while stopped";

  tmux.keys("bg");
  tmux.key("Enter");
  // The shell tells of the second stop when asked.
  const bool stopped_again = tmux.wait_for([&](const auto& rows) {
    if (contains(rows, "(tty output)")) return true;
    tmux.keys("jobs");
    tmux.key("Enter");
    poll(nullptr, 0, 100);
    return false;
  });
  EXPECT_TRUE(stopped_again) << tmux.dump();
  EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes taken from the background";

  const auto fg_redraws = [&] {
    tmux.keys("clear; fg");
    tmux.key("Enter");
    return tmux.wait_for([&](const auto& rows) {
      return has_ten_lines(rows) && rows[10] == "ab" && tmux.cursor() == std::pair<int, int>{10, 2};
    });
  };
  ASSERT_TRUE(fg_redraws()) << tmux.dump();
  // A second stop gives the terminal back as the first did.
  tmux.key("C-z");
  ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return contains(rows, "Stopped"); }))
      << tmux.dump();
  EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes changed at the second stop";
  EXPECT_EQ(pane_flags(tmux), flags_before) << "at the second stop";
  ASSERT_TRUE(fg_redraws()) << tmux.dump();
  tmux.key("Enter");
  EXPECT_TRUE(tmux.wait_for([&](const auto&) { return same_modes(pane_modes(tmux), before); }))
      << "modes changed at the end";
  EXPECT_EQ(pane_flags(tmux), flags_before) << "at the end";
}

// The shell waits for a command: the cursor just after its prompt, at the
// end of its row (a row of its own, or, in a terminal left in raw modes,
// wherever the prompt landed). Keys typed only then reach the shell's own
// line, however slow the machine.
bool at_prompt(const Tmux& tmux, const std::vector<std::string>& rows) {
  const auto [row, column] = tmux.cursor();
  if (row < 0 || size_t(row) >= rows.size()) return false;
  const std::string& text = rows[size_t(row)];
  if (!text.empty()) return text.back() == '$' && size_t(column) == text.size() + 1;
  // A prompt whose '$' took the row's last column: its blank wrapped the
  // cursor onto the next row (as a long job line in raw modes leaves it).
  const std::string& above = row > 0 ? rows[size_t(row) - 1] : text;
  return column == 1 && above.size() == PANE_COLUMNS && above.back() == '$';
}

// A job stopped by Ctrl-Z, or from outside while in its raw mode, ends on
// kill, the terminal as found (one stopped again by its output after `bg`:
// KillEndsAJobStoppedByOutput). bash follows the SIGTERM with a SIGCONT of
// its own; dash sends none, and a stopped process (any program's) holds the
// signal until it is continued, so there the user's kill -CONT follows: the
// job ends then, never stopping again. Stopped from outside, the terminal
// is left in the raw modes: under dash, which puts back no modes of its
// own, the end puts back the modes found from the background; under bash,
// whose own modes are back by then, it leaves them.
bool process_ended(pid_t pid);

TEST(JobControl, KillEndsAStoppedJob) {
  REQUIRE_PROGRAM();
  const struct {
    const char* shell;
    const char* then;  // typed on the next line, when not null
    Stop stop;
  } cases[] = {{"bash --norc --noprofile -i", nullptr, Stop::CTRL_Z},
               {"dash -i", "kill -CONT %1", Stop::CTRL_Z},
               {"bash --norc --noprofile -i", nullptr, Stop::SIGSTOP_FROM_OUTSIDE},
               {"dash -i", "kill -CONT %1", Stop::SIGSTOP_FROM_OUTSIDE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shell) +
                 (c.stop == Stop::CTRL_Z ? ", Ctrl-Z" : ", SIGSTOP from outside"));
    Tmux tmux;
    ASSERT_TRUE(tmux.start_shell(c.shell)) << tmux.dump();
    const termios before = pane_modes(tmux);
    ASSERT_TRUE(type_ab_and_stop(tmux, program_path(), c.stop)) << tmux.dump();
    ASSERT_TRUE(tmux.wait_for([&](const auto& rows) { return at_prompt(tmux, rows); }))
        << tmux.dump();
    const pid_t pid = program_pid(tmux);
    ASSERT_GT(pid, 0) << tmux.dump();
    tmux.keys("kill %1");
    tmux.key("Enter");
    if (c.then != nullptr) {
      tmux.keys(c.then);
      tmux.key("Enter");
    }
    // The shell's word, asked again each time it is back at its prompt (the
    // whole history is looked at, so no answer scrolls away unseen), or the
    // process itself: on a loaded machine bash's table may say Stopped a
    // while for a job that has ended.
    const bool ended = tmux.wait_for([&](const auto& rows) {
      if (contains(tmux.history_rows(), "Terminated") || process_ended(pid)) return true;
      if (at_prompt(tmux, rows)) {
        tmux.keys("jobs");
        tmux.key("Enter");
      }
      return false;
    });
    EXPECT_TRUE(ended) << tmux.dump();
    EXPECT_FALSE(contains(tmux.pane_rows(), "(tty output)")) << tmux.dump();
    EXPECT_TRUE(tmux.wait_for([&](const auto&) { return same_modes(pane_modes(tmux), before); }))
        << "modes after the kill";
  }
}

// Polls the pane until a row is `text`, all of it.
bool shows_row(const Tmux& tmux, const std::string& text) {
  return tmux.wait_for([&](const auto& rows) {
    return std::find(rows.begin(), rows.end(), text) != rows.end();
  });
}

// The process's state letter from /proc (R, S, T...); 0 once it is gone.
char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t paren = text.rfind(')');
  return paren == std::string::npos || paren + 2 >= text.size() ? 0 : text[paren + 2];
}

// Ended: reaped, or a zombie the shell has yet to reap (bash's job table may
// still say Stopped for one a while, under load).
bool process_ended(pid_t pid) {
  const char state = process_state(pid);
  return state == 0 || state == 'Z';
}

// The shell's child running the program (the pane's shell runs it as its
// job): the one that is the program, or else the shell's only child, as
// under an emulator, whose process the program's path only starts; -1
// while there is none.
pid_t program_pid(const Tmux& tmux) {
  const std::string shown = tmux.run({"display", "-p", "-t", "main", "#{pane_pid}"});
  const pid_t shell = pid_t(std::atoi(shown.c_str()));
  const std::string task = "/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell);
  std::ifstream children(task + "/children");
  std::vector<pid_t> all;
  for (pid_t child; children >> child;) {
    all.push_back(child);
    char exe[4096];
    const std::string link = "/proc/" + std::to_string(child) + "/exe";
    const ssize_t n = readlink(link.c_str(), exe, sizeof exe - 1);
    if (n > 0 && std::string(exe, size_t(n)) == program_path()) return child;
  }
  return all.size() == 1 ? all[0] : -1;
}

// A job stopped by SIGTTOU as it takes the terminal from the background
// (started with &, or stopped and sent on with bg) ends on kill, the
// terminal as found: no ending signal is held back while it is stopped.
TEST(JobControl, KillEndsAJobStoppedByOutput) {
  REQUIRE_PROGRAM();
  const struct {
    const char* shell;
    bool by_bg;        // Ctrl-Z and bg, not &
    const char* then;  // typed after the kill, when not null
  } cases[] = {{"bash --norc --noprofile -i", false, nullptr},
               {"bash --norc --noprofile -i", true, nullptr},
               {"dash -i", false, "kill -CONT %1"},
               {"dash -i", true, "kill -CONT %1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shell) + (c.by_bg ? ", bg" : ", &"));
    Tmux tmux;
    ASSERT_TRUE(tmux.start_shell(c.shell)) << tmux.dump();
    const termios before = pane_modes(tmux);
    if (c.by_bg) {
      ASSERT_TRUE(type_ab_and_stop(tmux, program_path())) << tmux.dump();
      tmux.keys("clear; bg; echo sent");
    } else {
      tmux.keys("clear; " + program_path() + " & echo sent");
    }
    tmux.key("Enter");
    ASSERT_TRUE(shows_row(tmux, "sent")) << tmux.dump();
    const pid_t pid = program_pid(tmux);
    ASSERT_GT(pid, 0) << tmux.dump();
    // bg has continued the job before its prompt: a stop seen now is the
    // one by output.
    ASSERT_TRUE(tmux.wait_for([&](const auto&) { return process_state(pid) == 'T'; }))
        << tmux.dump();
    tmux.keys("kill %1");
    tmux.key("Enter");
    if (c.then != nullptr) {
      tmux.keys(c.then);
      tmux.key("Enter");
    }
    EXPECT_TRUE(tmux.wait_for([&](const auto&) { return process_ended(pid); }))
        << "state " << process_state(pid) << "\n" << tmux.dump();
    EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes after the kill";
  }
}

// Started in the background on its own terminal: the program stops at its
// first change of the terminal (SIGTTOU), the terminal as found, and fg
// brings it on whole in the foreground.
TEST(JobControl, StartedInTheBackgroundStopsThenGoesOnInTheForeground) {
  REQUIRE_PROGRAM();
  Tmux tmux;
  ASSERT_TRUE(tmux.start_shell("dash -i")) << tmux.dump();
  const termios before = pane_modes(tmux);
  tmux.keys(program_path() + " & echo sent");
  tmux.key("Enter");
  ASSERT_TRUE(shows_row(tmux, "sent")) << tmux.dump();
  const pid_t pid = program_pid(tmux);
  ASSERT_GT(pid, 0) << tmux.dump();
  ASSERT_TRUE(tmux.wait_for([&](const auto&) { return process_state(pid) == 'T'; }))
      << tmux.dump();
  EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes taken from the background";
  tmux.keys("fg");
  tmux.key("Enter");
  ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return has_ten_lines(rows); })) << tmux.dump();
  tmux.keys("ab");
  tmux.key("Enter");
  EXPECT_TRUE(tmux.wait_for([&](const auto&) { return process_ended(pid); })) << tmux.dump();
  EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes at the end";
}

// `setsid -w normals` at a prompt: the terminal is not the program's own (it
// controls the shell's session), so the program writes its transcript there
// and reads the terminal's cooked lines, its modes as found; the shell's next
// command reaches the shell whole.
TEST(JobControl, AnotherSessionsTerminalKeepsItsModesAndTheShellItsCommands) {
  REQUIRE_PROGRAM();
  // bash's line editor has modes of its own at the prompt: only dash, which
  // reads cooked lines, shows the modes a command finds.
  const struct {
    const char* shell;
    bool prompt_modes_are_cooked;
  } cases[] = {{"bash --norc --noprofile -i", false}, {"dash -i", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shell);
    Tmux tmux;
    ASSERT_TRUE(tmux.start_shell(c.shell)) << tmux.dump();
    const termios before = pane_modes(tmux);
    tmux.keys("setsid -w " + program_path() + "; echo rc=$?");
    tmux.key("Enter");
    ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return contains(rows, TEN_LINES[9]); }))
        << tmux.dump();
    if (c.prompt_modes_are_cooked) {
      EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes changed while waiting";
    } else {
      EXPECT_NE(pane_modes(tmux).c_lflag & ICANON, 0u) << "raw mode while waiting";
    }
    tmux.keys("a line");
    tmux.key("Enter");
    ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return contains(rows, "rc=0"); }))
        << tmux.dump();
    tmux.keys("echo hello world");
    tmux.key("Enter");
    EXPECT_TRUE(shows_row(tmux, "hello world")) << tmux.dump();
    EXPECT_TRUE(same_modes(pane_modes(tmux), before)) << "modes after the run";
  }
}

// A paste of 121 lines into the terminal while the program waits under
// dash -i, a shell that reads cooked lines: the first is the program's line,
// and the shell runs the other 120, every one, in order.
TEST(JobControl, PasteWhileWaitingLeavesTheShellItsCommands) {
  REQUIRE_PROGRAM();
  const TempDir dir;
  const std::string ran = dir.file("ran");
  Tmux tmux;
  ASSERT_TRUE(tmux.start_shell("dash -i")) << tmux.dump();
  tmux.keys(program_path() + "; echo rc=$? > " + dir.file("rc"));
  tmux.key("Enter");
  ASSERT_TRUE(tmux.wait_for([](const auto& rows) { return has_ten_lines(rows); })) << tmux.dump();
  std::string paste = "first line\n";
  std::string expected;
  for (int i = 1; i <= 120; ++i) {
    paste += "echo " + std::to_string(i) + " >> " + ran + "\n";
    expected += std::to_string(i) + "\n";
  }
  const std::string paste_file = dir.file("paste");
  std::ofstream(paste_file) << paste;
  // As a terminal pastes: each LF sent as CR, the lines in one burst.
  tmux.run({"load-buffer", "-b", "paste", paste_file});
  tmux.run({"paste-buffer", "-b", "paste", "-t", "main"});
  EXPECT_TRUE(tmux.wait_for([&](const auto&) { return read_file(ran) == expected; }))
      << read_file(ran) << tmux.dump();
  EXPECT_EQ(read_file(dir.file("rc")), "rc=0\n");
}

}  // namespace
