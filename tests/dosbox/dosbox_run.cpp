/*
 * Turns each case into an assembled DOS program, has one DOSBox process run them in order from a
 * mounted folder, and reads back the dump each leaves there. Each step builds on the one before:
 * tools found, scratch folder made, sources written and assembled, DOSBox run, dumps read before
 * the folder goes on return. A failed step puts its message in `failure`, with the child
 * processes' log where that helps. After an early return `dumps` is empty, so `failure` must be
 * checked before indexing it.
 */
#include "dosbox_tests/dosbox_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "dosbox_tests/case_program.h"

// POSIX leaves this declaration to the program; run_process hands it on when it is given no
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// How long DOSBox may take for all the programs; a run takes about a second.
constexpr int DOSBOX_TIME_LIMIT_SECONDS = 60;

// Owns a fresh folder and removes it on scope exit, so each return path of run_in_dosbox cleans
// up. An empty path means the folder could not be made. Copying is off because two owners would
// remove the same folder.
struct ScratchFolder {
  fs::path path;
  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/normals-dosbox-XXXXXX";
    // mkdtemp replaces the six X in the buffer itself, so afterwards `pattern` holds the real
    // name.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the test program.
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// Gives the first PATH candidate that access() accepts for execution, or an empty string.
// posix_spawn does no such search, so run_process needs the full path.
std::string on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

// A file that cannot be opened reads as empty, which run_in_dosbox treats as a dump that was not
// written.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // Flushing before the test brings out write errors that would otherwise surface only when the
  // stream closes, too late to report.
  return bool(out.flush());
}

// Runs argv[0] with that environment (nullptr: this one), input from
// /dev/null, output and errors appended to `log`; gives its exit code, or a
// negative number when it did not run or end normally.
int run_process(const std::vector<std::string>& argv, char* const* env, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Actions run in the order added, so descriptor 2 is copied from 1 only once 1 is the log.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int error =
      posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env ? env : environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait; trying again keeps the child from being left unreaped.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // -2 marks a child ended by a signal, -1 one that could not be started or waited for.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

std::string configuration(const fs::path& drive, size_t programs) {
  std::string conf = R"([sdl]
fullscreen=false
output=surface
[dosbox]
machine=vgaonly
memsize=1
[render]
frameskip=0
[cpu]
core=normal
cputype=386
cycles=fixed 10000
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
[joystick]
joysticktype=none
[serial]
serial1=disabled
serial2=disabled
serial3=disabled
serial4=disabled
[dos]
xms=false
ems=false
umb=false
keyboardlayout=none
[ipx]
ipx=false
[autoexec]
)";
  // The mounted folder becomes C: and the current drive, so programs are started by bare name and
  // their dumps land in `drive`. The closing exit ends DOSBox, and with it the wait in
  // run_process.
  conf += "mount c \"" + drive.string() + "\"\nc:\n";
  for (size_t i = 0; i < programs; ++i) conf += case_file_stem(i) + ".COM\n";
  conf += "exit\n";
  return conf;
}

}  // namespace

DosboxRun run_in_dosbox(const std::vector<CrossCheckCase>& cases) {
  DosboxRun run;
  const std::string nasm = on_path("nasm");
  const std::string dosbox = on_path("dosbox");
  const std::string timeout = on_path("timeout");
  if (nasm.empty() || dosbox.empty() || timeout.empty()) {
    run.failure =
        "nasm, dosbox and timeout must be on PATH (scripts/install-deps.sh installs them)";
    return run;
  }
  ScratchFolder scratch;
  if (scratch.path.empty()) {
    run.failure = std::string("no scratch folder: ") + std::strerror(errno);
    return run;
  }
  const fs::path drive = scratch.path / "c";
  const fs::path home = scratch.path / "home";
  const fs::path log = scratch.path / "log.txt";
  fs::create_directories(drive);
  fs::create_directories(home);

  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string stem = case_file_stem(i);
    const fs::path source = drive / (stem + ".ASM");
    if (!write_file(source, case_program(cases[i], stem + ".BIN"))) {
      run.failure = "cannot write " + source.string();
      return run;
    }
    // A .COM file is a flat memory image, hence the bin format.
    const int code =
        run_process({nasm, "-f", "bin", "-I", std::string(NORMALS_DOSBOX_SOURCE_DIR) + "/", "-o",
                     (drive / (stem + ".COM")).string(), source.string()},
                    nullptr, log);
    if (code != 0) {
      run.failure = "nasm failed on " + cases[i].name + ":\n" + read_file(log);
      return run;
    }
  }

  const fs::path conf = scratch.path / "dosbox.conf";
  write_file(conf, configuration(drive, cases.size()));
  const std::string env_home = "HOME=" + home.string();
  const std::string env_path =
      std::string("PATH=") + (std::getenv("PATH") ? std::getenv("PATH") : "");
  // This list replaces the whole environment. It holds pointers into env_home and env_path, so
  // both strings must live until run_process returns.
  std::vector<char*> env = {const_cast<char*>(env_home.c_str()),
                            const_cast<char*>(env_path.c_str()),
                            const_cast<char*>("SDL_VIDEODRIVER=dummy"),
                            const_cast<char*>("SDL_AUDIODRIVER=dummy"), nullptr};
  const int code = run_process({timeout, "-k", "5", std::to_string(DOSBOX_TIME_LIMIT_SECONDS),
                                dosbox, "-conf", conf.string()},
                               env.data(), log);
  if (code != 0) {
    // timeout itself exits with 124 when the limit was reached; other codes are reported as they
    // are.
    run.failure = (code == 124 ? "DOSBox did not end within the time limit"
                               : "DOSBox failed (" + std::to_string(code) + ")") +
                  std::string(":\n") + read_file(log);
    return run;
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string bytes = read_file(drive / (case_file_stem(i) + ".BIN"));
    if (bytes.empty() && run.failure.empty()) {
      run.failure = "the program of \"" + cases[i].name + "\" wrote no dump:\n" + read_file(log);
    }
    // An entry is added even for an empty dump, so dumps[i] stays paired with cases[i]; `failure`
    // names just the first case without one.
    run.dumps.emplace_back(bytes.begin(), bytes.end());
  }
  return run;
}
