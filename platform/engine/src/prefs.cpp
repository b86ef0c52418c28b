#include "platform/engine/prefs.h"

#include "platform/engine/log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

namespace engine {
namespace fs = std::filesystem;

namespace {

// The durability policy of every store, whatever its file system: a rollback journal truncated at
// commit, and each commit synced (journal, file, then the journal's truncation) before it returns,
// so a change that returned survives a power cut. A WAL is not used: it needs shared memory the
// browser's file system lacks, and a deleted WAL takes its changes with it.
constexpr const char* kDurability = "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL;";

// Long enough for an outside reader's snapshot, short enough not to stall a frame for long.
constexpr int kBusyMilliseconds = 100;

bool isCorrupt(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

struct Prefs::Opened {
    sqlite3* db = nullptr;
    bool corrupt = false;
    bool hadTable = false;
    std::string why;
};

Prefs::Prefs(const std::string& file, const std::string& vfs) : file_(file), vfs_(vfs) {
    constexpr std::size_t kSpareChanges = 16; // the game's batches; a larger one's extra entries are freed
    spareChanges_.reserve(kSpareChanges);
    changing();
    bool existed = false;
    long long sizeBefore = 0;
    if (!file_.empty()) {
        std::error_code ec;
        fs::create_directories(fs::path(file_).parent_path(), ec);
        lockFolder();
        existed = fs::is_regular_file(file_, ec);
        if (existed) sizeBefore = static_cast<long long>(fs::file_size(file_, ec));
    }
    useConnection(true, existed);
    if (readsFile_ && !movedAside_) checkContents(existed, sizeBefore);
}

Prefs::~Prefs() {
    flush();
    close();
    if (lockFd_ >= 0) ::close(lockFd_);
}

// The lock lives in its own file: SQLite's own locks end with each transaction, and a second copy
// of the game would overwrite the first one's balance with its own.
void Prefs::lockFolder() {
    const std::string path = file_ + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return; // a folder that cannot hold the lock cannot take changes either: saving says so
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw PrefsInUse(fmt::format("another copy of the game is using the data folder {}",
                                         fs::path(file_).parent_path().string()));
        return;
    }
    lockFd_ = fd;
}

Prefs::Opened Prefs::connect(bool writable) {
    Opened o;
    const char* name = file_.empty() ? ":memory:" : file_.c_str();
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(name, &o.db, flags, vfs_.empty() ? nullptr : vfs_.c_str());
    auto fail = [&](int code, std::string why) {
        o.corrupt = isCorrupt(code);
        o.why = std::move(why);
        sqlite3_close(o.db);
        o.db = nullptr;
        return std::move(o);
    };
    if (rc != SQLITE_OK) return fail(rc, o.db ? sqlite3_errmsg(o.db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(o.db, 1);
    sqlite3_busy_timeout(o.db, kBusyMilliseconds);
    if (writable && (rc = sqlite3_exec(o.db, kDurability, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(o.db));

    sqlite3_stmt* check = nullptr;
    // The full check: a quick one passes a file whose key index lacks rows, where reads miss and writes fail.
    if ((rc = sqlite3_prepare_v2(o.db, "PRAGMA integrity_check", -1, &check, nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(o.db));
    rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    std::string result = verdict ? reinterpret_cast<const char*>(verdict) : "";
    std::string why = rc == SQLITE_ROW ? "" : sqlite3_errmsg(o.db);
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc, why);
    if (result != "ok") return fail(SQLITE_CORRUPT, "integrity check: " + result);

    sqlite3_stmt* table = nullptr;
    sqlite3_prepare_v2(o.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &table,
                       nullptr);
    o.hadTable = table && sqlite3_step(table) == SQLITE_ROW;
    sqlite3_finalize(table);
    if (writable && (rc = sqlite3_exec(o.db,
                                       "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER "
                                       "NOT NULL)",
                                       nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, sqlite3_errmsg(o.db));
    return o;
}

// Opens the file for writing; failing that, for reading, so play goes on from what it holds, and
// failing that too, in memory from defaults. True when the file takes changes.
bool Prefs::useConnection(bool atStart, bool existed) {
    Opened o = connect(true);
    if (o.corrupt && moveAside(o.why)) o = connect(true);
    if (o.db) {
        close();
        db_ = o.db;
        writable_ = true;
        get_ = prepare("SELECT value FROM prefs WHERE key = ?1");
        set_ = prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        del_ = prepare("DELETE FROM prefs WHERE key = ?1");
        readsFile_ = true;
        hadTable_ = o.hadTable;
        return true;
    }
    if (!atStart) return false; // a retry that failed keeps the connection play reads from
    Opened reading = o.corrupt ? Opened{} : connect(false);
    readsFile_ = reading.db != nullptr;
    hadTable_ = reading.hadTable;
    // Changes made on defaults must never land on a save this session could not read.
    mayRetry_ = readsFile_ || o.corrupt || !existed;
    if (!reading.db) {
        reading = Opened{};
        sqlite3_open(":memory:", &reading.db);
        sqlite3_exec(reading.db, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)", nullptr, nullptr,
                     nullptr);
    }
    db_ = reading.db;
    writable_ = false;
    get_ = prepare("SELECT value FROM prefs WHERE key = ?1");
    notSaved(o.why);
    return false;
}

// A save that holds nothing a player could have lost is said so, not passed over in silence.
void Prefs::checkContents(bool existed, long long sizeBefore) {
    if (existed && sizeBefore == 0) {
        Log::warning(fmt::format("The preferences file {} is empty; play starts from defaults", file_));
        return;
    }
    if (existed && !hadTable_) {
        Log::warning(
            fmt::format("The preferences file {} has no table of saved values; play starts from defaults", file_));
        return;
    }
    sqlite3_stmt* count = prepare("SELECT count(*) FROM prefs WHERE key IS NULL");
    const int keyless = count && sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : 0;
    sqlite3_finalize(count);
    if (keyless > 0)
        Log::warning(
            fmt::format("The preferences file {} holds {} values without a key; they are ignored", file_, keyless));
}

bool Prefs::moveAside(const std::string& why) {
    if (file_.empty()) return false;
    std::error_code ec;
    std::string aside;
    for (int n = 1; aside.empty() || fs::exists(aside, ec) || fs::is_symlink(aside, ec); ++n)
        aside = fmt::format("{}.damaged-{}", file_, n);
    fs::rename(file_, aside, ec);
    if (ec) {
        if (saving())
            Log::error(fmt::format("The preferences file {} is damaged ({}) and could not be moved aside ({}); play "
                                   "goes on from defaults and progress cannot be saved",
                                   file_, why, ec.message()));
        notSavedBecause_ = "the damaged file could not be moved aside: " + ec.message();
        return false;
    }
    // A journal belongs to the damaged file: rolled back into a fresh one it would damage that too.
    for (const char* suffix : {"-journal", "-wal"})
        if (fs::exists(file_ + suffix, ec)) fs::rename(file_ + suffix, aside + suffix, ec);
    fs::remove(file_ + "-shm", ec);
    movedAside_ = true;
    Log::error(fmt::format("The preferences file {} is damaged ({}); it was moved to {} and play goes on from defaults",
                           file_, why, aside));
    return true;
}

void Prefs::notSaved(const std::string& why) {
    const bool first = notSavedBecause_.empty();
    notSavedBecause_ = why;
    if (first)
        Log::warning(fmt::format("Progress cannot be saved to {}: {}; play goes on from what it holds and the next "
                                 "change tries again",
                                 file_, why));
}

// Writes every change not yet on disk in one transaction. A refusal keeps them in memory, and
// the next change opens the file afresh and tries again.
bool Prefs::flush() {
    changing(); // reopening the file may move a damaged one aside
    if (pending_.empty() && !pendingClear_) return true;
    if (!writable_ && (!mayRetry_ || !useConnection(false, true))) return false;
    auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK && pendingClear_) rc = exec("DELETE FROM prefs");
    std::string why;
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it)
        rc = writeChange(it->first, it->second, why);
    if (rc == SQLITE_OK) {
        if (watcher_.writing) watcher_.writing(pending_, pendingClear_);
        rc = exec("COMMIT");
        if (watcher_.wrote) watcher_.wrote(rc == SQLITE_OK);
    }
    if (rc != SQLITE_OK) {
        if (why.empty()) why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        writable_ = false;
        notSaved(why);
        return false;
    }
    // The written changes' entries wait for the next ones, so a batch saved in play (a run's
    // outcome) takes nothing from the heap.
    while (!pending_.empty() && spareChanges_.size() < spareChanges_.capacity())
        spareChanges_.push_back(pending_.extract(pending_.begin()));
    pending_.clear();
    pendingClear_ = false;
    if (!saving()) {
        notSavedBecause_.clear();
        Log::info(fmt::format("Progress is saved again to {}", file_));
    }
    return true;
}

// A change kept until its transaction is written, in an entry an earlier one left where there is one.
void Prefs::keep(const std::string& key, std::optional<std::int32_t> value) {
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = value;
        return;
    }
    if (spareChanges_.empty()) {
        pending_.emplace(key, value);
        return;
    }
    Changes::node_type entry = std::move(spareChanges_.back());
    spareChanges_.pop_back();
    entry.key() = key;
    entry.mapped() = value;
    pending_.insert(std::move(entry));
}

// One change inside the open transaction; an empty value deletes the key.
int Prefs::writeChange(const std::string& key, std::optional<std::int32_t> value, std::string& why) {
    sqlite3_stmt* stmt = value ? set_ : del_;
    if (!stmt) { // a table of another shape: nothing can be written to it, and that is no success
        why = "its table of saved values has columns this game does not write";
        return SQLITE_ERROR;
    }
    sqlite3_bind_text(stmt, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_int64(stmt, 2, *value);
    const int rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    sqlite3_reset(stmt);
    return rc;
}

// A lone change with nothing waiting, written and synced in its own transaction without a
// pending entry, so a save made in play takes nothing from the heap. False, with nothing
// written, on any refusal: the caller then saves it the usual way, which reports the refusal.
bool Prefs::writeAlone(const std::string& key, std::int32_t value) {
    auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    std::string why;
    int rc = exec("BEGIN IMMEDIATE");
    if (rc == SQLITE_OK) rc = writeChange(key, value, why);
    if (rc == SQLITE_OK) rc = exec("COMMIT");
    if (rc == SQLITE_OK) return true;
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return false;
}

void Prefs::close() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    get_ = set_ = del_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

sqlite3_stmt* Prefs::prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return nullptr;
    return stmt;
}

// present: the key has a row; the value is empty when that row holds no whole number.
std::optional<std::int64_t> Prefs::storedValue(const std::string& key, bool& present) const {
    present = false;
    if (!get_) return std::nullopt;
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::int64_t> value;
    if (sqlite3_step(get_) == SQLITE_ROW) {
        present = true;
        if (sqlite3_column_type(get_, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(get_, 0);
    }
    sqlite3_reset(get_);
    return value;
}

void Prefs::warnOnce(const std::string& key, const std::string& text) const {
    if (warned_.insert(key).second) Log::warning(text);
}

std::int32_t Prefs::getInt(const std::string& key, std::int32_t fallback) const {
    if (!unread_.empty()) unread_.erase(key);
    if (!pending_.empty() || pendingClear_) {
        if (auto it = pending_.find(key); it != pending_.end()) return it->second.value_or(fallback);
        if (pendingClear_) return fallback;
    }
    bool present = false;
    const std::optional<std::int64_t> stored = storedValue(key, present);
    if (!present) return fallback;
    if (!stored) {
        warnOnce(key, fmt::format("The saved value of {} is not a whole number; it reads as {}", key, fallback));
        return fallback;
    }
    const std::int32_t value = clampToInt32(*stored);
    if (value != *stored)
        warnOnce(key, fmt::format("The saved value {}={} is out of range; it reads as {}", key, *stored, value));
    return value;
}

std::int32_t Prefs::getIntIn(const std::string& key, std::int32_t lowest, std::int32_t highest,
                             std::int32_t fallback) const {
    const std::int32_t value = getInt(key, fallback);
    const std::int32_t held = std::clamp(value, lowest, highest);
    if (held != value && hasKey(key))
        warnOnce(key, fmt::format("The saved value {}={} is out of reach; it reads as {}", key, value, held));
    return held;
}

void Prefs::changing() {
    static std::uint64_t counter = 0; // process-wide, so a later store never repeats a number
    version_ = ++counter;
}

bool Prefs::setInt(const std::string& key, std::int32_t value) {
    changing();
    const bool alone = batchDepth_ == 0 && pending_.empty() && !pendingClear_ && writable_ && saving();
    if (alone && !watcher_.writing && !watcher_.wrote && writeAlone(key, value)) return true;
    keep(key, value);
    return batchDepth_ > 0 ? saving() : flush();
}

bool Prefs::hasKey(const std::string& key) const {
    if (!unread_.empty()) unread_.erase(key);
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    if (pendingClear_) return false;
    bool present = false;
    storedValue(key, present);
    return present;
}

bool Prefs::deleteKey(const std::string& key) {
    changing();
    keep(key, std::nullopt);
    return batchDepth_ > 0 ? saving() : flush();
}

bool Prefs::deleteAll() {
    changing();
    pending_.clear();
    pendingClear_ = true;
    return batchDepth_ > 0 ? saving() : flush();
}

std::vector<std::pair<std::string, std::int32_t>> Prefs::all() const {
    std::map<std::string, std::int32_t> values;
    sqlite3_stmt* stmt = nullptr;
    if (!pendingClear_)
        sqlite3_prepare_v2(db_,
                           "SELECT key, value FROM prefs WHERE key IS NOT NULL AND typeof(value) = 'integer' "
                           "ORDER BY key",
                           -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        values.emplace(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                       clampToInt32(sqlite3_column_int64(stmt, 1)));
    sqlite3_finalize(stmt);
    for (const auto& [key, value] : pending_) {
        if (value) values[key] = *value;
        else values.erase(key);
    }
    return {values.begin(), values.end()};
}

} // namespace engine
