#include "platform/engine.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

TEST(PrefsTest, ValuesPersistAcrossReopening) {
    TempDir dir;
    const std::string file = dir.str() + "/prefs.sqlite";
    {
        Prefs p(file);
        EXPECT_EQ(p.getInt("Level"), 0) << "absent keys read as 0";
        EXPECT_EQ(p.getInt("Level", 7), 7);
        p.setInt("Level", 3);
        p.setInt("savedcoins", INT32_MIN);
        p.setInt("big", INT32_MAX);
    }
    Prefs again(file);
    EXPECT_EQ(again.getInt("Level"), 3);
    EXPECT_EQ(again.getInt("savedcoins"), INT32_MIN);
    EXPECT_TRUE(again.hasKey("big"));
    again.deleteKey("big");
    EXPECT_FALSE(again.hasKey("big"));
    auto all = again.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "Level") << "sorted by key";
}

// A child writes an increasing counter and reports each finished write through a pipe; the
// parent kills it mid-stream and every reported value must be on disk.
TEST(PrefsTest, AKilledProcessLosesNoFinishedWrite) {
    TempDir dir;
    const std::string file = dir.str() + "/prefs.sqlite";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Prefs p(file);
        for (int i = 1;; ++i) {
            p.setInt("counter", i);
            p.setInt("key" + std::to_string(i % 50), i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    int last = 0, value = 0;
    while (last < 300 && read(fds[0], &value, sizeof value) == sizeof value) last = value;
    kill(child, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) last = value; // writes reported before death
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Prefs p(file);
    EXPECT_GE(p.getInt("counter"), last);
    EXPECT_GE(p.getInt("key" + std::to_string(last % 50)), last - 49);
}

TEST(PrefsTest, ADamagedFileIsMovedAsideAndPlayGoesOnFromDefaults) {
    TempDir dir;
    const std::string file = dir.str() + "/prefs.sqlite";
    dir.write("prefs.sqlite", std::string(4096, 'x'));
    Log::startCapture();
    auto sink = Log::setSink({});
    {
        Prefs p(file);
        EXPECT_EQ(p.getInt("Level"), 0);
        p.setInt("Level", 2);
    }
    Log::setSink(sink);
    EXPECT_EQ(Log::count(LogLevel::Error), 1);
    EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
    EXPECT_EQ(Prefs(file).getInt("Level"), 2);
    Log::stopCapture();
}

TEST(PrefsTest, KeysAreDataNotSql) {
    Prefs p;
    const std::string key = "x'); DROP TABLE prefs; --";
    p.setInt(key, 5);
    EXPECT_EQ(p.getInt(key), 5);
    EXPECT_EQ(p.all().size(), 1u);
}

} // namespace
