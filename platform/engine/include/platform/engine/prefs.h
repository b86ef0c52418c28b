#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Thrown by a store whose data folder another process holds: one process per data folder.
class PrefsInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Saved progress: 32-bit integers by string key in an SQLite file. Every change is written
/// through in its own transaction (or with its Batch) and synced before the call returns, so a
/// change that reported success survives a killed process and a power cut. An empty file name
/// keeps the store in memory.
///
/// Faults keep what is saved: only a file SQLite reports as corrupt is moved aside, to a numbered
/// copy, with one error line. A file that cannot be written (full disk, read-only, locked) is read
/// as it is; changes are kept in memory, one warning line says why, and each later change tries
/// the disk again. The store holds a lock file beside its file for its whole life.
class Prefs {
public:
    /// Opens or creates the store. vfs names a registered SQLite VFS ("" for the default), so
    /// another file system uses the same durability policy. Throws PrefsInUse when another
    /// process holds the store.
    explicit Prefs(const std::string& file = {}, const std::string& vfs = {});
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The saved value, or fallback when the key is absent or holds no whole number. One indexed read.
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    /// The saved value held into [lowest, highest]: a value outside (a hand-edited or damaged
    /// save) reads as the nearer end, with one warning line per key.
    std::int32_t getIntIn(const std::string& key, std::int32_t lowest, std::int32_t highest,
                          std::int32_t fallback = 0) const;
    /// Saves the value; true when it is on disk (false: kept in memory, see saving()).
    bool setInt(const std::string& key, std::int32_t value);
    bool hasKey(const std::string& key) const;
    bool deleteKey(const std::string& key);
    bool deleteAll();
    /// Every saved key and value, sorted by key.
    std::vector<std::pair<std::string, std::int32_t>> all() const;
    const std::string& file() const { return file_; }
    /// Changes whenever a value may have changed (a write, or a reopened file), to a number no
    /// store of the process held before: a value read while it stands still reads the same.
    std::uint64_t version() const { return version_; }
    /// Starts noting whether anything reads these keys (getInt or hasKey): the command line's
    /// check that a key it saves is one the game uses.
    void watchReads(const std::vector<std::string>& keys) { unread_.insert(keys.begin(), keys.end()); }
    /// The watched keys nothing has read yet, sorted.
    const std::set<std::string>& unreadWatched() const { return unread_; }

    /// False while changes cannot reach the disk; they are kept in memory meanwhile.
    bool saving() const { return notSavedBecause_.empty(); }
    /// Why changes cannot reach the disk, or "" while saving.
    const std::string& notSavedBecause() const { return notSavedBecause_; }

    /// Changes by key; an empty value is a deletion.
    using Changes = std::map<std::string, std::optional<std::int32_t>>;
    /// Follows the writes (traces, the kill test): writing gets each transaction's changes just
    /// before it commits (clearsAll: it first deletes every key), wrote whether it reached the disk.
    struct Watcher {
        std::function<void(const Changes& changes, bool clearsAll)> writing;
        std::function<void(bool saved)> wrote;
    };
    void watch(Watcher watcher) { watcher_ = std::move(watcher); }

    /// Groups the changes made while it lives into one transaction, written when the outermost
    /// Batch ends: after a kill or a power cut either all of them are saved or none.
    class Batch {
    public:
        explicit Batch(Prefs& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }
        ~Batch() {
            if (--prefs_.batchDepth_ == 0) prefs_.flush();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };

private:
    struct Opened;
    Opened connect(bool writable);
    bool useConnection(bool atStart, bool existed);
    void lockFolder();
    void checkContents(bool existed, long long sizeBefore);
    bool moveAside(const std::string& why);
    bool flush();
    void keep(const std::string& key, std::optional<std::int32_t> value);
    int writeChange(const std::string& key, std::optional<std::int32_t> value, std::string& why);
    bool writeAlone(const std::string& key, std::int32_t value);
    void notSaved(const std::string& why);
    void close();
    sqlite3_stmt* prepare(const char* sql);
    std::optional<std::int64_t> storedValue(const std::string& key, bool& present) const;
    void warnOnce(const std::string& key, const std::string& text) const;

    std::string file_;
    std::string vfs_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    bool readsFile_ = false;
    bool hadTable_ = false;
    bool movedAside_ = false;
    bool mayRetry_ = true;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    int lockFd_ = -1;
    mutable std::set<std::string> unread_;
    // Changes not yet on disk: a Batch's, or every change since the disk refused one. nullopt: deleted.
    Changes pending_;
    std::vector<Changes::node_type> spareChanges_; ///< entries of written changes, for the next ones
    bool pendingClear_ = false;
    int batchDepth_ = 0;
    std::uint64_t version_ = 0;
    void changing();
    std::string notSavedBecause_;
    mutable std::set<std::string> warned_;
    Watcher watcher_;
};

/// The current engine's preferences store.
Prefs& prefs();

} // namespace engine
