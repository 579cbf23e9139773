/*
 * Runs the zolvextrack program in a given folder and returns its exit code with what it wrote to
 * standard output and error. Both streams go to files in a private temporary folder, which are
 * read and removed once the child has ended. As files cannot fill up like a pipe, the parent can
 * simply wait before it reads.
 */
#include "tests/zolvextrack/track_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

extern char** environ;

namespace track_test {
namespace {

// A file that was never created gives an empty string, and removing it is then no error.
std::string TakeFile(const std::string& path) {
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::remove(path);
  return bytes;
}

}  // namespace

TrackOutcome RunTrack(const std::string& folder, const std::vector<std::string>& args) {
  // The captures live outside the folder, so the test sees only what the program made.
  std::string capture =
      (std::filesystem::temp_directory_path() / "zolvextrack-run-XXXXXX").string();
  if (::mkdtemp(capture.data()) == nullptr) return {};
  const std::string out_path = capture + "/out", err_path = capture + "/err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they are added, so the captures are open before
  // it changes folder. Reading /dev/null gives it an immediate end of input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT,
                                   0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  // The pointers borrow the strings in `args`, which outlive the spawn, and the list must end with
  // a null.
  std::vector<char*> argv{const_cast<char*>(ZOLVEXTRACK_PATH)};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  TrackOutcome outcome;
  pid_t child = -1;
  int status = 0;
  // The exit code keeps its initial value if the program cannot be started or is ended by a
  // signal.
  if (posix_spawn(&child, ZOLVEXTRACK_PATH, &actions, nullptr, argv.data(), environ) == 0 &&
      ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    outcome.exit_code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = TakeFile(out_path);
  outcome.err = TakeFile(err_path);
  // Removes only an empty folder, so both captures have to be taken first.
  std::filesystem::remove(capture);
  return outcome;
}

}  // namespace track_test
