#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_vfs;

/// An SQLite VFS over the default one that plays a power cut. Every file keeps the image it had at
/// its last sync; after cutAfter(n) operations (writes, truncations, syncs, deletions) every later
/// one fails, as in a machine that lost power, and restore() writes each file back as a disk could
/// hold it then: the synced image, plus (keepSome) a seeded choice of the writes made since, since
/// a disk may have put any of them down. Syncs are not passed on: the model is the disk. It can
/// also refuse writes with an error code (a full disk) and open files read-only.
class PowerCutVfs {
public:
    static constexpr const char* kName = "powercut";
    PowerCutVfs();
    ~PowerCutVfs();
    PowerCutVfs(const PowerCutVfs&) = delete;
    PowerCutVfs& operator=(const PowerCutVfs&) = delete;

    /// Operations so far.
    long operations() const { return operations_; }
    /// The first `operations` operations succeed, every later one fails; -1 never cuts.
    void cutAfter(long operations) { cutAfter_ = operations; }
    bool isCut() const { return cut_; }
    /// Puts every file back as the disk holds it after the cut and starts afresh.
    void restore(unsigned seed, bool keepSome);
    /// Writes fail with this SQLite code (SQLITE_FULL: a full disk); 0 lets them through.
    void failWritesWith(int code) { failWrites_ = code; }
    /// Files open read-only, as the default VFS opens a file it may not write.
    void openReadOnly(bool on) { readOnly_ = on; }

    struct Change {
        bool truncate = false;
        long long offset = 0; ///< the size, for a truncation
        std::string data;
    };
    struct FileState {
        std::optional<std::string> synced; ///< empty: the file is not on disk
        std::vector<Change> unsynced;
    };
    /// Called by the VFS methods (see power_cut_vfs.cpp).
    bool step();
    FileState& track(const std::string& path);
    int failWrites() const { return failWrites_; }
    bool readOnly() const { return readOnly_; }
    sqlite3_vfs* base() const { return base_; }

private:
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs* vfs_ = nullptr;
    long operations_ = 0;
    long cutAfter_ = -1;
    bool cut_ = false;
    int failWrites_ = 0;
    bool readOnly_ = false;
    std::map<std::string, FileState> files_;
};
