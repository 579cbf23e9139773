#include "platform/signal_handlers.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <stdexcept>
#include <thread>

namespace {

sigset_t OwnMask() {
  sigset_t mask;
  ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return mask;
}

// A thread that had the ending signals open for even its first moments could
// take a Ctrl-C meant for the main thread, which would then go on writing
// while the handler ends the program.
TEST(ThreadsOfOurOwn, AreBornWithTheEndingSignalsBlockedAndLeaveTheCallersAsTheyWere) {
  const sigset_t before = OwnMask();
  ASSERT_FALSE(sigismember(&before, SIGINT));
  sigset_t born;
  std::thread thread;
  platform::LeaveEndingSignalsToMainThread([&] { thread = std::thread([&] { born = OwnMask(); }); });
  thread.join();
  for (const int signal_number : {SIGINT, SIGHUP, SIGQUIT, SIGTERM})
    EXPECT_TRUE(sigismember(&born, signal_number)) << signal_number;
  EXPECT_FALSE(sigismember(&born, SIGPIPE)) << "a broken pipe is the writing thread's own";

  EXPECT_THROW(platform::LeaveEndingSignalsToMainThread([] { throw std::runtime_error("no thread"); }),
               std::runtime_error);
  const sigset_t after = OwnMask();
  for (int signal_number = 1; signal_number < NSIG; ++signal_number)
    EXPECT_EQ(sigismember(&after, signal_number), sigismember(&before, signal_number)) << signal_number;
}

}  // namespace
