#include "platform/sys/sync.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/sys/test_dir.h"

namespace platform::sys {
namespace {

TEST(SyncPath, FlushesFilesAndFolders) {
  testing::TestDir dir;
  const std::string file = dir.path() + "/a.bin";
  dir.write("a.bin", "data");
  EXPECT_EQ(sync_path(file, "T"), 0);
  EXPECT_EQ(sync_folder_of(file, "T"), 0);
  EXPECT_EQ(sync_path(dir.path() + "/missing", "T"), ENOENT);
}

TEST(SyncPath, InjectedFailuresFollowTheirPattern) {
  testing::TestDir dir;
  const std::string file = dir.path() + "/a.bin";
  dir.write("a.bin", "data");
  struct Case {
    int64_t after, count;
    const char* pattern;  // F: the flush fails, .: it succeeds, for six flushes
  } cases[] = {{0, 1, "F....."}, {2, 1, "..F..."}, {1, -1, ".FFFFF"}, {0, 0, "......"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    clear_sync_failures();
    inject_sync_failure("DB", c.after, c.count);
    std::string got;
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(sync_path(file, "OTHER"), 0);  // another site is never touched
      got += sync_path(file, "DB") == EIO ? 'F' : '.';
    }
    EXPECT_EQ(got, c.pattern);
  }
  clear_sync_failures();
}

// A crash point kills the process at the armed pass, not before.
TEST(CrashPoint, KillsAtTheArmedPass) {
  for (int after : {0, 3}) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      arm_crash("CUT", after);
      for (char pass = 0; pass < 10; ++pass) {
        crash_point("ELSEWHERE");
        crash_point("CUT");
        (void)!::write(fds[1], &pass, 1);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    int passed = 0;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1) ++passed;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(passed, after);
  }
}

TEST(CrashPoint, UnarmedOrClearedNeverKills) {
  crash_point("CUT");
  arm_crash("CUT", 0);
  clear_crashes();
  crash_point("CUT");
  SUCCEED();
}

}  // namespace
}  // namespace platform::sys
