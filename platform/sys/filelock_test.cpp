#include "platform/sys/filelock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/sys/test_dir.h"

namespace platform::sys {
namespace {

using testing::TestDir;

TEST(FileLock, SecondOpenerIsRefusedUntilTheHolderCloses) {
  TestDir d;
  d.write("a.mod", "x");
  int error = 0;
  const int held = open_locked(d.file("a.mod"), true, error);
  ASSERT_GE(held, 0) << error;
  EXPECT_TRUE(file_in_use(d.file("a.mod")));
  EXPECT_LT(open_locked(d.file("a.mod"), true, error), 0);
  EXPECT_EQ(error, EWOULDBLOCK);
  ::close(held);
  EXPECT_FALSE(file_in_use(d.file("a.mod")));
  EXPECT_FALSE(file_in_use(d.file("missing.mod")));
}

TEST(FileLock, ReleasedWhenTheHolderDies) {
  TestDir d;
  d.write("a.mod", "x");
  int pipefd[2];
  ASSERT_EQ(::pipe(pipefd), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int error = 0;
    const int fd = open_locked(d.file("a.mod"), true, error);
    const char c = fd >= 0 ? 'y' : 'n';
    (void)!::write(pipefd[1], &c, 1);
    ::pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_TRUE(file_in_use(d.file("a.mod")));
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_FALSE(file_in_use(d.file("a.mod")));
  ::close(pipefd[0]);
  ::close(pipefd[1]);
}

TEST(NumberedBackup, EveryEarlierFileIsKept) {
  TestDir d;
  for (const char* text : {"first", "second", "third", "fourth"}) {
    ASSERT_EQ(move_to_numbered_backup(d.file("a.JNL")), 0);
    d.write("a.JNL", text);
  }
  EXPECT_EQ(d.read("a.JNL"), "fourth");
  EXPECT_EQ(d.read("a.JNL.bak"), "third");
  EXPECT_EQ(d.read("a.JNL.bak.1"), "first");
  EXPECT_EQ(d.read("a.JNL.bak.2"), "second");
}

}  // namespace
}  // namespace platform::sys
