/*
 * Runs one executable to its end and hands back how it ended and what it wrote. The parent puts
 * the input in a temporary file before forking, the child gets that file and two others as its
 * standard descriptors, and the parent reads the two back only after waiting.
 */
#include "command_run/command_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The rewind is needed because the child wrote through the same open file, which leaves the shared
// offset behind its last byte.
std::string read_all(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  return text;
}

}  // namespace

CommandRun run_command(const std::string& path, const CommandSetup& setup) {
  // Files, not pipes: nothing can fill up while the child runs.
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::fwrite(setup.input.data(), 1, setup.input.size(), in);
  // The input must leave stdio's buffer before the fork, and the shared offset must go back to 0,
  // or the child would read the end of input at once.
  std::fflush(in);
  std::rewind(in);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& arg : setup.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  CommandRun run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out_fd = setup.output_full ? ::open("/dev/full", O_WRONLY) : fileno(out);
    ::dup2(fileno(in), STDIN_FILENO);
    ::dup2(out_fd, STDOUT_FILENO);
    ::dup2(fileno(err), STDERR_FILENO);
    // A failed chdir shows up as status 126 and a failed execv as 127, both with exited true.
    // _exit leaves the stdio buffers copied from the parent unflushed.
    if (!setup.directory.empty() && ::chdir(setup.directory.c_str()) != 0) ::_exit(126);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  // If fork or waitpid fails, run keeps its defaults, false and -1. After a signal, status holds
  // the signal's number.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid) {
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  }
  run.out = read_all(out);
  run.err = read_all(err);
  std::fclose(in);
  std::fclose(out);
  std::fclose(err);
  return run;
}
