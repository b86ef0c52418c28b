#include "platform/engine.h"
#include "tests/platform/engine/power_cut_vfs.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

using Values = std::map<std::string, std::int32_t>;

Values valuesOf(const Prefs& p) {
    Values v;
    for (const auto& [key, value] : p.all()) v[key] = value;
    return v;
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file behind the store's back, as a hand edit or another tool would.
void editFile(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Keeps the log lines of a test and silences them.
class LogLines {
public:
    LogLines() : sink_(Log::setSink({})) { Log::startCapture(); }
    ~LogLines() {
        Log::stopCapture();
        Log::setSink(sink_);
    }
    int count(LogLevel level) const { return Log::count(level); }
    std::string text() const {
        std::string out;
        for (const LogEntry& e : Log::captured()) out += std::string(Log::levelName(e.level)) + ": " + e.text + "\n";
        return out;
    }

private:
    Log::Sink sink_;
};

class PrefsTest : public ::testing::Test {
protected:
    TempDir dir;
    const std::string file = dir.str() + "/prefs.sqlite";

    // A save that holds Level 7 and 555 coins.
    void writeSave() {
        Prefs p(file);
        p.setInt("Level", 7);
        p.setInt("savedcoins", 555);
    }
};

TEST_F(PrefsTest, ValuesPersistAcrossReopening) {
    {
        Prefs p(file);
        EXPECT_EQ(p.getInt("Level"), 0) << "absent keys read as 0";
        EXPECT_EQ(p.getInt("Level", 7), 7);
        EXPECT_TRUE(p.setInt("Level", 3));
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
    EXPECT_TRUE(again.saving());
}

// What reads a value once and keeps it (the badges' settings) asks the version whether it may.
TEST_F(PrefsTest, TheVersionMovesAtEveryWriteAndNoOtherStoreHoldsIt) {
    Prefs p(file);
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"setInt", [&] { p.setInt("Level", 3); }},
        {"the same value again", [&] { p.setInt("Level", 3); }},
        {"deleteKey", [&] { p.deleteKey("Level"); }},
        {"deleteAll", [&] { p.deleteAll(); }},
        {"a batch",
         [&] {
             Prefs::Batch batch(p);
             p.setInt("savedcoins", 5);
         }},
    };
    for (const auto& [what, write] : writes) {
        const std::uint64_t before = p.version();
        p.getInt("Level");
        p.hasKey("savedcoins");
        p.all();
        EXPECT_EQ(p.version(), before) << "reads leave it: " << what;
        write();
        EXPECT_NE(p.version(), before) << what;
    }
    const std::uint64_t last = p.version();
    Prefs memory;
    EXPECT_NE(memory.version(), last);
    EXPECT_NE(memory.version(), 0u);
}

TEST_F(PrefsTest, ABatchIsReadBackAtOnceAndWrittenWhenItEnds) {
    Prefs p(file);
    {
        Prefs::Batch run(p);
        p.setInt("Level", 8);
        {
            Prefs::Batch inner(p);
            p.setInt("savedcoins", 600);
        }
        EXPECT_EQ(p.getInt("savedcoins"), 600);
        p.deleteKey("Level");
        EXPECT_FALSE(p.hasKey("Level"));
        p.setInt("Level", 9);
        EXPECT_EQ(Prefs(dir.str() + "/other.sqlite").getInt("Level"), 0);
    }
    EXPECT_EQ(valuesOf(p), (Values{{"Level", 9}, {"savedcoins", 600}}));
}

// A child writes an increasing counter and reports each finished write through a pipe; the
// parent kills it mid-stream and every reported value must be on disk.
TEST_F(PrefsTest, AKilledProcessLosesNoFinishedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Prefs p(file);
        for (int i = 1;; ++i) {
            {
                Prefs::Batch pair(p);
                p.setInt("counter", i);
                p.setInt("twin", -i);
            }
            p.setInt("key" + std::to_string(i % 50), i);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(fds[1]);
    int last = 0, value = 0;
    while (last < 100 && read(fds[0], &value, sizeof value) == sizeof value) last = value;
    kill(child, SIGKILL);
    while (read(fds[0], &value, sizeof value) == sizeof value) last = value; // writes reported before death
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    Prefs p(file);
    EXPECT_GE(p.getInt("counter"), last);
    EXPECT_EQ(p.getInt("twin"), -p.getInt("counter")) << "a batch is saved whole or not at all";
    EXPECT_GE(p.getInt("key" + std::to_string(last % 50)), last - 49);
}

TEST_F(PrefsTest, ASecondStoreOnTheSameFileIsRefusedUntilTheFirstCloses) {
    auto first = std::make_unique<Prefs>(file);
    try {
        Prefs second(file);
        ADD_FAILURE() << "a second store opened";
    } catch (const PrefsInUse& e) {
        EXPECT_EQ(std::string(e.what()), "another copy of the game is using the data folder " + dir.str());
    }
    first.reset();
    EXPECT_NO_THROW(Prefs again(file));
}

// Every kind of damage SQLite reports: the damaged bytes are kept under a new number each time,
// with one error line, and play goes on from defaults with saving working.
TEST_F(PrefsTest, ADamagedFileIsMovedAsideToANewNumberedCopyEachTime) {
    writeSave();
    const std::string healthy = readWhole(file);
    ASSERT_GE(healthy.size(), 8192u);
    struct Damage {
        const char* name;
        std::string bytes;
    };
    std::string badPage = healthy;
    for (std::size_t i = 4096; i < 4096 + 200; ++i) badPage[i] = static_cast<char>(i * 7);
    const std::vector<Damage> damages = {
        {"not a database", std::string(4096, 'x')},
        {"header gone", std::string(100, '\0') + healthy.substr(100)},
        {"a page of noise", badPage},
        {"cut short", healthy.substr(0, 4096 + 512)},
    };
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(damages[i].name);
        writeWhole(file, damages[i].bytes);
        LogLines log;
        {
            Prefs p(file);
            EXPECT_EQ(p.getInt("Level"), 0);
            EXPECT_TRUE(p.setInt("Level", 2));
        }
        EXPECT_EQ(log.count(LogLevel::Error), 1) << log.text();
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << log.text();
        const std::string aside = file + ".damaged-" + std::to_string(i + 1);
        EXPECT_NE(log.text().find("it was moved to " + aside), std::string::npos) << log.text();
        EXPECT_EQ(readWhole(aside), damages[i].bytes) << "the damaged copy is kept as it was";
        EXPECT_EQ(Prefs(file).getInt("Level"), 2);
    }
}

// Bytes changed at every 128th offset of a real save and cuts at every 1024th length: whatever
// SQLite makes of it, nothing crashes, at most one error line is written, a file reported as
// damaged is kept byte for byte, and the store then saves.
TEST_F(PrefsTest, DamageAnywhereInASaveLosesNothingOfIt) {
    {
        Prefs p(file);
        for (int i = 0; i < 200; ++i) p.setInt("key" + std::to_string(i), i * 1000);
    }
    const std::string healthy = readWhole(file);
    std::vector<std::string> damaged;
    for (std::size_t at = 0; at < healthy.size(); at += 128) {
        std::string bytes = healthy;
        for (std::size_t i = at; i < std::min(at + 8, bytes.size()); ++i) bytes[i] = static_cast<char>(~bytes[i]);
        damaged.push_back(bytes);
    }
    for (std::size_t size = 0; size < healthy.size(); size += 1024) damaged.push_back(healthy.substr(0, size));
    int movedAside = 0;
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE("damaged file " + std::to_string(i));
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(entry.path());
        writeWhole(file, damaged[i]);
        LogLines log;
        {
            Prefs p(file);
            p.all();
            for (int k = 0; k < 200; k += 37) p.getInt("key" + std::to_string(k));
            EXPECT_TRUE(p.setInt("after", 1)) << log.text();
        }
        EXPECT_LE(log.count(LogLevel::Error), 1) << log.text();
        if (log.count(LogLevel::Error) == 1) {
            ++movedAside;
            EXPECT_EQ(readWhole(file + ".damaged-1"), damaged[i]);
        }
        EXPECT_EQ(Prefs(file).getInt("after"), 1);
    }
    std::printf("damaged files tried: %zu, moved aside and kept: %d, the rest read as they were\n", damaged.size(),
                movedAside);
    EXPECT_GT(movedAside, 0);
}

// Faults of the disk, not of the file: the save is kept and read, changes live in memory with one
// warning line however many there are, and the first change after the fault clears saves them all.
TEST_F(PrefsTest, ADiskThatRefusesWritesKeepsTheSaveAndRetriesEachChange) {
    struct Fault {
        const char* name;
        bool fromStart;
        const char* why;
        std::function<void(PowerCutVfs&)> set, clear;
    };
    sqlite3* holder = nullptr;
    const std::vector<Fault> faults = {
        {"full disk during play", false, "database or disk is full",
         [](PowerCutVfs& v) { v.failWritesWith(SQLITE_FULL); }, [](PowerCutVfs& v) { v.failWritesWith(0); }},
        {"full disk at start", true, "database or disk is full", [](PowerCutVfs& v) { v.failWritesWith(SQLITE_FULL); },
         [](PowerCutVfs& v) { v.failWritesWith(0); }},
        {"read-only file", true, "attempt to write a readonly database", [](PowerCutVfs& v) { v.openReadOnly(true); },
         [](PowerCutVfs& v) { v.openReadOnly(false); }},
        {"file locked by another program", false, "database is locked",
         [&](PowerCutVfs&) {
             sqlite3_open(file.c_str(), &holder);
             sqlite3_exec(holder, "BEGIN IMMEDIATE; UPDATE prefs SET value = value;", nullptr, nullptr, nullptr);
         },
         [&](PowerCutVfs&) {
             sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(holder);
         }},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::filesystem::remove(file);
        writeSave();
        PowerCutVfs vfs;
        LogLines log;
        {
            if (fault.fromStart) fault.set(vfs);
            Prefs p(file, PowerCutVfs::kName);
            if (!fault.fromStart) fault.set(vfs);
            EXPECT_EQ(p.getInt("Level"), 7) << "play goes on from what the save holds";
            EXPECT_FALSE(p.setInt("Level", 8));
            EXPECT_FALSE(p.saving());
            EXPECT_EQ(p.notSavedBecause(), fault.why);
            for (int run = 0; run < 10; ++run) p.setInt("savedcoins", 640 + run);
            EXPECT_EQ(p.getInt("Level"), 8);
            EXPECT_EQ(p.getInt("savedcoins"), 649);
            EXPECT_EQ(valuesOf(p), (Values{{"Level", 8}, {"savedcoins", 649}}));
            EXPECT_EQ(valuesOf(Prefs(dir.str() + "/elsewhere.sqlite")).size(), 0u);
            EXPECT_EQ(log.count(LogLevel::Warning), 1) << log.text();
            EXPECT_NE(log.text().find("warning: Progress cannot be saved to " + file + ": " + fault.why +
                                      "; play goes on from what it holds and the next change tries again"),
                      std::string::npos)
                << log.text();
            fault.clear(vfs);
            EXPECT_TRUE(p.setInt("TutorialPlayed", 1));
            EXPECT_TRUE(p.saving());
        }
        EXPECT_TRUE(log.text().find("info: Progress is saved again to " + file) != std::string::npos) << log.text();
        EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged-1"));
        EXPECT_EQ(valuesOf(Prefs(file)), (Values{{"Level", 8}, {"TutorialPlayed", 1}, {"savedcoins", 649}}));
    }
}

// Folders and companions that cannot be used: nothing is claimed moved, nothing is overwritten,
// and one warning line says why. A save that cannot even be read (SQLite cannot tell whether
// its journal holds a half-made change) is played from defaults and never written over.
TEST_F(PrefsTest, AFolderOrJournalThatCannotBeUsedKeepsTheSave) {
    {
        LogLines log;
        dir.write("folder-is-a-file", "x");
        Prefs p(dir.str() + "/folder-is-a-file/prefs.sqlite");
        EXPECT_FALSE(p.setInt("Level", 1));
        EXPECT_EQ(p.getInt("Level"), 1);
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << log.text();
        EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
    }
    writeSave();
    std::filesystem::remove(file + "-journal");
    std::filesystem::create_directory(file + "-journal");
    {
        LogLines log;
        Prefs p(file);
        EXPECT_EQ(p.getInt("savedcoins"), 0);
        EXPECT_FALSE(p.setInt("savedcoins", 100));
        EXPECT_EQ(p.getInt("savedcoins"), 100);
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << log.text();
        EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
        std::filesystem::remove(file + "-journal");
        EXPECT_FALSE(p.setInt("Level", 1)) << "changes made on defaults never reach the unread save";
    }
    EXPECT_EQ(valuesOf(Prefs(file)), (Values{{"Level", 7}, {"savedcoins", 555}}));
}

// A save left in WAL mode by an earlier build is read and carried over to the journal it uses now.
TEST_F(PrefsTest, AnEarlierWalSaveIsReadAndCarriedOver) {
    editFile(file, "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                   "INSERT INTO prefs VALUES ('Level', 7);");
    {
        Prefs p(file);
        EXPECT_EQ(p.getInt("Level"), 7);
        EXPECT_TRUE(p.setInt("Level", 8));
    }
    EXPECT_FALSE(std::filesystem::exists(file + "-wal"));
    EXPECT_EQ(Prefs(file).getInt("Level"), 8);
}

// Contents no game writes: each is read as the nearest value a player could have, with a warning.
TEST_F(PrefsTest, ContentsTheGameNeverWritesAreReadSafelyWithAWarning) {
    struct Case {
        const char* name;
        const char* sql; // run on a save holding Level 7 and 555 coins
        Values reads;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"a text value",
         "UPDATE prefs SET value = 'lots' WHERE key = 'savedcoins'",
         {{"Level", 7}},
         "The saved value of savedcoins is not a whole number; it reads as 0"},
        {"a 64-bit value",
         "UPDATE prefs SET value = 5000000000 WHERE key = 'savedcoins'",
         {{"Level", 7}, {"savedcoins", INT32_MAX}},
         "The saved value savedcoins=5000000000 is out of range; it reads as "
         "2147483647"},
        {"a row without a key",
         "INSERT INTO prefs VALUES (NULL, 3)",
         {{"Level", 7}, {"savedcoins", 555}},
         "holds 1 values without a key; they are ignored"},
        {"a dropped table", "DROP TABLE prefs", {}, "has no table of saved values; play starts from defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        writeSave();
        editFile(file, c.sql);
        LogLines log;
        Prefs p(file);
        p.getInt("Level");
        p.getInt("savedcoins");
        p.getInt("savedcoins");
        EXPECT_EQ(valuesOf(p), c.reads);
        EXPECT_EQ(log.count(LogLevel::Warning), 1) << log.text();
        EXPECT_NE(log.text().find(c.warning), std::string::npos) << log.text();
        EXPECT_EQ(log.count(LogLevel::Error), 0) << log.text();
    }
    std::filesystem::remove(file);
    writeWhole(file, "");
    LogLines log;
    EXPECT_TRUE(Prefs(file).setInt("Level", 1));
    EXPECT_TRUE(log.text().find("The preferences file " + file + " is empty; play starts from defaults") !=
                std::string::npos)
        << log.text();
}

// A table of another shape takes no write: the change is kept in memory and said not saved,
// never reported saved while it is lost.
TEST_F(PrefsTest, ATableOfAnotherShapeKeepsChangesInMemoryAndSaysSo) {
    writeWhole(file, "");
    editFile(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, other INTEGER NOT NULL); "
                   "INSERT INTO prefs VALUES ('Level', 3)");
    LogLines log;
    Prefs p(file);
    EXPECT_FALSE(p.setInt("Level", 7));
    EXPECT_EQ(p.getInt("Level"), 7);
    EXPECT_FALSE(p.saving());
    EXPECT_NE(log.text().find("columns this game does not write"), std::string::npos) << log.text();
}

TEST_F(PrefsTest, AValueOutOfReachReadsAsTheNearestOneWithOneWarning) {
    Prefs p(file);
    p.setInt("Level", -5);
    LogLines log;
    EXPECT_EQ(p.getIntIn("Level", 0, 100), 0);
    EXPECT_EQ(p.getIntIn("Level", 0, 100), 0);
    EXPECT_EQ(p.getIntIn("absent", 1, 100), 1) << "an absent key reads as the nearest value to its default";
    p.setInt("Level", 500);
    EXPECT_EQ(p.getIntIn("Level", 0, 100), 100);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << log.text();
    EXPECT_NE(log.text().find("The saved value Level=-5 is out of reach; it reads as 0"), std::string::npos);
}

TEST_F(PrefsTest, KeysAreDataNotSql) {
    Prefs p;
    const std::string key = "x'); DROP TABLE prefs; --";
    p.setInt(key, 5);
    EXPECT_EQ(p.getInt(key), 5);
    EXPECT_EQ(p.all().size(), 1u);
}

// The power is cut after each operation the store makes on its files in turn, on a save that is
// written by single changes and by batches; after each cut the disk keeps what was synced and
// none, or a seeded part, of the rest. The store must then open without damage and hold every
// change that returned as saved, and of the change in flight all of it or none.
TEST_F(PrefsTest, APowerCutAtAnyPointKeepsEveryChangeThatReturned) {
    struct Step {
        std::vector<std::pair<std::string, std::int32_t>> sets;
    };
    std::vector<Step> steps;
    for (int i = 1; i <= 12; ++i) {
        if (i % 3 == 0) steps.push_back({{{"Level", i}, {"savedcoins", i * 10}, {"CharacterLevel", i}}});
        else steps.push_back({{{"counter", i}}});
    }
    PowerCutVfs vfs;
    LogLines quiet;
    // Plays the steps until one is not saved; returns the values saved and those of the step in flight.
    auto play = [&](const std::string& path, Values& saved, Values& inFlight) {
        Prefs p(path, PowerCutVfs::kName);
        for (const Step& step : steps) {
            inFlight = saved;
            for (const auto& [key, value] : step.sets) inFlight[key] = value;
            {
                Prefs::Batch batch(p);
                for (const auto& [key, value] : step.sets) p.setInt(key, value);
            }
            if (!p.saving()) return;
            saved = inFlight;
        }
    };
    Values saved, inFlight;
    play(dir.str() + "/whole.sqlite", saved, inFlight);
    const long operations = vfs.operations();
    ASSERT_EQ(saved.size(), 4u);
    vfs.restore(0, false);

    int cuts = 0;
    for (long at = 0; at < operations; ++at) {
        for (bool keepSome : {false, true}) {
            SCOPED_TRACE(fmt::format("cut after {} of {} operations, {}", at, operations,
                                     keepSome ? "some unsynced writes kept" : "unsynced writes dropped"));
            const std::string path = fmt::format("{}/cut-{}-{}.sqlite", dir.str(), at, keepSome);
            saved.clear();
            vfs.cutAfter(at);
            play(path, saved, inFlight);
            vfs.restore(static_cast<unsigned>(at), keepSome);
            ++cuts;
            Log::startCapture();
            Prefs after(path);
            const Values found = valuesOf(after);
            EXPECT_TRUE(found == saved || found == inFlight) << "found " << found.size() << " keys";
            EXPECT_EQ(Log::count(LogLevel::Error), 0) << quiet.text();
        }
    }
    std::printf("power cuts simulated: %d (%ld cut points, dropped and partly kept unsynced writes), every returned "
                "change kept\n",
                cuts, operations);
}

} // namespace
