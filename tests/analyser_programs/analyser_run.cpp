/*
 * Starts an analyser in a temporary folder and reports what it printed and how it ended. A test
 * lays out files in an AnalyserFolder, calls Run and reads back what the program left; the
 * destructor deletes the folder. Run forks, StartChild turns the child into the program, and the
 * parent sends the keys, drains the console and then waits. A run as nobody needs OpenToEveryone
 * first, since mkdtemp makes a folder that only its owner can enter.
 */
#include "tests/analyser_programs/analyser_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace analyser_e2e {

namespace fs = std::filesystem;

const Build kZolvex{"zolvex", ZOLVEX_PATH,
                    "Warning! If your computer doesn't have a math coprocessor,",
                    "you should use ZOLVEXSW.EXE for much greater speed."};
const Build kZolvexSw{"zolvexsw", ZOLVEXSW_PATH, "Warning! If your computer has a math coprocessor,",
                      "you should use ZOLVEX.EXE for much greater speed."};

namespace {

constexpr uid_t kNobody = 65534;

// Runs in the forked child and leaves by execv or _exit, which skips the exit handlers and
// buffered output copied from the parent. Exit codes 125, 126 and 127 mean that dropping root,
// entering the folder or starting the program failed.
[[noreturn]] void StartChild(const std::string& folder, const std::vector<std::string>& argv,
                             const RunLimits& limits, int keys, int console) {
  ::dup2(keys, STDIN_FILENO);
  ::dup2(console, STDOUT_FILENO);
  if (::chdir(folder.c_str()) != 0) ::_exit(126);
  if (limits.file_size_limit != 0) {
    const rlimit limit{limits.file_size_limit, limits.file_size_limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
  }
  // The user id goes last: once it is given up, the process may no longer change its groups.
  if (limits.as_nobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                           ::setuid(kNobody) != 0))
    ::_exit(125);
  std::vector<char*> pointers;
  for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
  pointers.push_back(nullptr);
  ::execv(pointers[0], pointers.data());
  ::_exit(127);
}

}  // namespace

// Only a reference to `build` is kept, so it must outlive the folder.
AnalyserFolder::AnalyserFolder(const Build& build) : build_(build) {
  // mkdtemp writes the final name over the X's, so it needs a string it can change.
  std::string pattern = (fs::temp_directory_path() / "zolvex-test-XXXXXX").string();
  path_ = ::mkdtemp(pattern.data());
  fs::copy_file(build.binary, *this / build.name);
}

AnalyserFolder::~AnalyserFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void AnalyserFolder::MakeDir(const std::string& relative) const {
  fs::create_directories(*this / relative);
}

void AnalyserFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::ofstream(*this / relative, std::ios::binary) << bytes;
}

std::string AnalyserFolder::Read(const std::string& relative) const {
  std::ifstream in(*this / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Looks at the entry itself without following it, so a dangling symbolic link counts as existing.
bool AnalyserFolder::Exists(const std::string& relative) const {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(*this / relative, ignored));
}

bool AnalyserFolder::OpenToEveryone() const {
  fs::permissions(path_, fs::perms::all);
  for (const auto& entry : fs::recursive_directory_iterator(path_))
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::all);
  const std::string program = *this / build_.name;
  // The check runs in a child because a process that has given up root cannot take it back. Where
  // the switch of user is not permitted, the child exits with 1 and the answer is false.
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::access(program.c_str(), X_OK) == 0
                ? 0
                : 1);
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

RunOutcome AnalyserFolder::Run(const std::vector<std::string>& args, const std::string& keys,
                               const RunLimits& limits) const {
  std::vector<std::string> argv{std::string("./") + build_.name};
  argv.insert(argv.end(), args.begin(), args.end());
  // Close-on-exec keeps the child from holding the write end of its own input, which would stop it
  // from ever seeing the end of the keys. The copies dup2 makes stay open.
  int keys_pipe[2], console_pipe[2];
  RunOutcome outcome;
  outcome.started = std::time(nullptr);
  if (::pipe2(keys_pipe, O_CLOEXEC) != 0) return outcome;
  if (::pipe2(console_pipe, O_CLOEXEC) != 0) return outcome;
  const pid_t child = ::fork();
  if (child == 0) StartChild(path_, argv, limits, keys_pipe[0], console_pipe[1]);
  ::close(keys_pipe[0]);
  ::close(console_pipe[1]);
  // A few key bytes fit the pipe: this never blocks.
  if (!keys.empty() && ::write(keys_pipe[1], keys.data(), keys.size()) < 0) outcome.exit_code = -2;
  ::close(keys_pipe[1]);
  // Drain the console before waiting: a child facing a full pipe would block and never exit.
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(console_pipe[0], buffer, sizeof buffer)) > 0) outcome.console.append(buffer, got);
  ::close(console_pipe[0]);
  int status = 0;
  // The code stays -1 when a signal ended the program, and -2 when the keys could not be written.
  if (::waitpid(child, &status, 0) == child && WIFEXITED(status) && outcome.exit_code != -2)
    outcome.exit_code = WEXITSTATUS(status);
  outcome.ended = std::time(nullptr);
  return outcome;
}

}  // namespace analyser_e2e
