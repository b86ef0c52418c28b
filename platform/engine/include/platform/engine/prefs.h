#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Saved progress: 32-bit integers by string key in an SQLite file, written through on every set
/// (a set that returned survives the process being killed). An empty file name keeps the store in
/// memory. A damaged file is moved aside with one error line and play goes on from defaults.
class Prefs {
public:
    explicit Prefs(const std::string& file = {});
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    /// The saved value, or fallback when the key is absent. One indexed read.
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    /// Saves the value at once.
    void setInt(const std::string& key, std::int32_t value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    /// Every saved key and value, sorted by key.
    std::vector<std::pair<std::string, std::int32_t>> all() const;
    const std::string& file() const { return file_; }
    /// Starts noting whether anything reads these keys (getInt or hasKey): the command line's
    /// check that a key it saves is one the game uses.
    void watchReads(const std::vector<std::string>& keys) { unread_.insert(keys.begin(), keys.end()); }
    /// The watched keys nothing has read yet, sorted.
    const std::set<std::string>& unreadWatched() const { return unread_; }

private:
    bool open();
    void close();
    void moveAside();
    sqlite3_stmt* prepare(const char* sql);
    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    mutable std::set<std::string> unread_;
};

/// The current engine's preferences store.
Prefs& prefs();

} // namespace engine
