#include "platform/engine/prefs.h"

#include "platform/engine/log.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace engine {

Prefs::Prefs(const std::string& file) : file_(file) {
    if (!file_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ec);
    }
    if (open()) return;
    moveAside();
    if (!open()) throw std::runtime_error("cannot open the preferences store " + file_);
}

Prefs::~Prefs() { close(); }

sqlite3_stmt* Prefs::prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return nullptr;
    return stmt;
}

// WAL with synchronous NORMAL makes every finished write survive a killed process; the
// integrity check finds a damaged file before play reads from it.
bool Prefs::open() {
    const char* name = file_.empty() ? ":memory:" : file_.c_str();
    if (sqlite3_open(name, &db_) != SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    bool ok = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) ==
              SQLITE_OK;
    if (ok) {
        // The full check: a quick one passes a file whose key index lacks rows, where reads miss and writes fail.
        sqlite3_stmt* check = prepare("PRAGMA integrity_check");
        ok = check && sqlite3_step(check) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    }
    ok = ok && sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        get_ = prepare("SELECT value FROM prefs WHERE key = ?1");
        set_ = prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        del_ = prepare("DELETE FROM prefs WHERE key = ?1");
        ok = get_ && set_ && del_;
    }
    if (!ok) close();
    return ok;
}

void Prefs::close() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(del_);
    get_ = set_ = del_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void Prefs::moveAside() {
    if (file_.empty()) return;
    std::string aside = file_ + ".damaged";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(file_ + suffix, ec);
    Log::error(fmt::format("The preferences file {} is damaged; it was moved to {} and play goes on from defaults",
                           file_, aside));
}

std::int32_t Prefs::getInt(const std::string& key, std::int32_t fallback) const {
    if (!unread_.empty()) unread_.erase(key);
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::int32_t value = fallback;
    if (sqlite3_step(get_) == SQLITE_ROW) value = static_cast<std::int32_t>(sqlite3_column_int64(get_, 0));
    sqlite3_reset(get_);
    return value;
}

void Prefs::setInt(const std::string& key, std::int32_t value) {
    sqlite3_reset(set_);
    sqlite3_bind_text(set_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(set_, 2, value);
    int rc = sqlite3_step(set_);
    sqlite3_reset(set_);
    if (rc != SQLITE_DONE) Log::error(fmt::format("Saving the preference {} failed: {}", key, sqlite3_errmsg(db_)));
}

bool Prefs::hasKey(const std::string& key) const {
    if (!unread_.empty()) unread_.erase(key);
    sqlite3_reset(get_);
    sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    return found;
}

void Prefs::deleteKey(const std::string& key) {
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(del_);
    sqlite3_reset(del_);
}

void Prefs::deleteAll() { sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr); }

std::vector<std::pair<std::string, std::int32_t>> Prefs::all() const {
    std::vector<std::pair<std::string, std::int32_t>> out;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs ORDER BY key", -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                         static_cast<std::int32_t>(sqlite3_column_int64(stmt, 1)));
    sqlite3_finalize(stmt);
    return out;
}

} // namespace engine
