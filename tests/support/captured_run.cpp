/*
 * Runs a program in a forked child and hands back its output and exit code. The child points its
 * standard streams at /dev/null and two capture files, takes on the user and limits asked for, and
 * then executes the program; the parent waits for it to end, reads the captures and deletes them.
 * Files rather than pipes let the parent wait first, since a child can't block on a full pipe. A
 * child that fails before the program starts reports it as an exit code from 124 to 127.
 */
#include "tests/support/captured_run.h"

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace test_support {
namespace {

// Used as both the user and the group id.
constexpr uid_t kNobody = 65534;

// Reads a file whole and deletes it. The inner block closes the stream before the removal, and a
// file that was not created gives an empty string.
std::string TakeFile(const std::string& path) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(path);
  return bytes;
}

// Zero means no limit and counts as success without a call. Otherwise the soft and hard limits are
// set alike, so an unprivileged program cannot raise them again.
bool Limit(int resource, uint64_t value) {
  const rlimit limit{value, value};
  return value == 0 || ::setrlimit(resource, &limit) == 0;
}

[[noreturn]] void StartChild(const std::string& program, const std::string& folder,
                             const std::vector<std::string>& args, const ChildLimits& limits,
                             const std::string& out_path, const std::string& err_path) {
  const int in = ::open("/dev/null", O_RDONLY);
  // Opened before the change of user: the folder from mkdtemp is closed to others, so nobody could
  // not create files in it.
  const int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT, 0600);
  const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT, 0600);
  if (in < 0 || out < 0 || err < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
      ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
      ::chdir(folder.c_str()) != 0)
    ::_exit(126);
  // The order matters: after setuid the process no longer has the right to change its groups.
  if (limits.as_nobody &&
      (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
    ::_exit(125);
  if (!Limit(RLIMIT_AS, limits.address_space) || !Limit(RLIMIT_NPROC, limits.processes)) ::_exit(124);
  // The program's path becomes argv[0] and a null pointer ends the list. execv returns just when
  // it fails, which leads to exit code 127.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

// Asks the question in a child because giving up root can't be undone. access judges by the real
// user id, which setuid changes too when called by root. A caller that isn't root can't make the
// switch and gets false.
bool NobodyCanRun(const std::string& program) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(dropped && ::access(program.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

CapturedOutcome RunCaptured(const std::string& program, const std::string& folder,
                            const std::vector<std::string>& args, bool as_nobody) {
  ChildLimits limits;
  limits.as_nobody = as_nobody;
  return RunCaptured(program, folder, args, limits);
}

CapturedOutcome RunCaptured(const std::string& program, const std::string& folder,
                            const std::vector<std::string>& args, const ChildLimits& limits) {
  // The captures live outside the folder, so the test sees only what the program made.
  std::string capture = (std::filesystem::temp_directory_path() / "captured-run-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place. On failure the outcome is empty with exit
  // code -1.
  if (::mkdtemp(capture.data()) == nullptr) return {};
  const std::string out_path = capture + "/out", err_path = capture + "/err";

  CapturedOutcome outcome;
  const pid_t child = ::fork();
  if (child == 0) StartChild(program, folder, args, limits, out_path, err_path);
  int status = 0;
  // A program killed by a signal, or a failed fork, leaves exit_code at -1.
  if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    outcome.exit_code = WEXITSTATUS(status);
  }
  // Both files must be taken before the folder goes, as remove deletes a directory only when it is
  // empty.
  outcome.out = TakeFile(out_path);
  outcome.err = TakeFile(err_path);
  std::filesystem::remove(capture);
  return outcome;
}

}  // namespace test_support
