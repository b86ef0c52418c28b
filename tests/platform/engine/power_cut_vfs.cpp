/*
 * Wraps SQLite's default VFS and models a power cut. Writes and truncations reach the real file at
 * once and are also recorded per path as unsynced; a sync replaces the recorded image with the
 * file's present content. Writes, truncations, syncs and deletions pass through step(), which
 * starts the cut when the allowed number is used up. After that, file operations fail until
 * restore() rebuilds the files from their synced images, with some or none of the unsynced
 * changes, and resets the state for another trial.
 */
#include "tests/platform/engine/power_cut_vfs.h"

#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// A file of this VFS: the owner, the path SQLite keeps valid until close, then the base file.
struct CutFile {
    // Has to be the first member: SQLite hands back a sqlite3_file pointer, and cut() casts it
    // straight to CutFile.
    sqlite3_file base;
    PowerCutVfs* owner;
    const char* path;
    // The base VFS's own file structure lies directly behind this one, in space reserved through
    // szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

CutFile* cut(sqlite3_file* f) { return reinterpret_cast<CutFile*>(f); }
PowerCutVfs* owner(sqlite3_vfs* vfs) { return static_cast<PowerCutVfs*>(vfs->pAppData); }

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int cutClose(sqlite3_file* f) {
    sqlite3_file* real = cut(f)->real();
    // Works after the cut as well, so the underlying file can still be closed.
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int cutRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    // Reads fail after the cut but are not counted, so the cut point depends only on operations
    // that go through step().
    if (cut(f)->owner->isCut()) return SQLITE_IOERR_READ;
    sqlite3_file* real = cut(f)->real();
    return real->pMethods->xRead(real, out, amount, offset);
}

int cutWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    CutFile* file = cut(f);
    if (!file->owner->step()) return SQLITE_IOERR_WRITE;
    // An injected failure leaves the file untouched and unrecorded, though the operation has
    // already been counted.
    if (int code = file->owner->failWrites()) return code;
    sqlite3_file* real = file->real();
    int rc = real->pMethods->xWrite(real, data, amount, offset);
    // Only a write that succeeded is recorded, and only for a named file; SQLite passes no name
    // for some temporary files.
    if (rc == SQLITE_OK && file->path)
        file->owner->track(file->path)
            .unsynced.push_back(
                {false, offset, std::string(static_cast<const char*>(data), static_cast<std::size_t>(amount))});
    return rc;
}

int cutTruncate(sqlite3_file* f, sqlite3_int64 size) {
    CutFile* file = cut(f);
    if (!file->owner->step()) return SQLITE_IOERR_TRUNCATE;
    sqlite3_file* real = file->real();
    int rc = real->pMethods->xTruncate(real, size);
    if (rc == SQLITE_OK && file->path) file->owner->track(file->path).unsynced.push_back({true, size, {}});
    return rc;
}

// A sync puts the file down as it is now; nothing is passed on, the model is the disk.
int cutSync(sqlite3_file* f, int) {
    CutFile* file = cut(f);
    if (!file->owner->step()) return SQLITE_IOERR_FSYNC;
    if (file->path) {
        PowerCutVfs::FileState& state = file->owner->track(file->path);
        // Earlier writes are already in the real file, so reading it back gives the whole synced
        // image and the pending list can go.
        state.synced = readWhole(file->path).value_or("");
        state.unsynced.clear();
    }
    return SQLITE_OK;
}

int cutFileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (cut(f)->owner->isCut()) return SQLITE_IOERR_FSTAT;
    sqlite3_file* real = cut(f)->real();
    return real->pMethods->xFileSize(real, size);
}

// Lock calls go straight through, uncounted, even after the cut.
int cutLock(sqlite3_file* f, int level) { return cut(f)->real()->pMethods->xLock(cut(f)->real(), level); }
int cutUnlock(sqlite3_file* f, int level) { return cut(f)->real()->pMethods->xUnlock(cut(f)->real(), level); }
int cutCheckReservedLock(sqlite3_file* f, int* out) {
    return cut(f)->real()->pMethods->xCheckReservedLock(cut(f)->real(), out);
}
int cutFileControl(sqlite3_file* f, int op, void* arg) {
    return cut(f)->real()->pMethods->xFileControl(cut(f)->real(), op, arg);
}
int cutSectorSize(sqlite3_file* f) { return cut(f)->real()->pMethods->xSectorSize(cut(f)->real()); }
int cutDeviceCharacteristics(sqlite3_file* f) {
    return cut(f)->real()->pMethods->xDeviceCharacteristics(cut(f)->real());
}

// Version 1: no shared memory and no memory map, so every byte goes through xWrite.
const sqlite3_io_methods cutMethods = {1,
                                       cutClose,
                                       cutRead,
                                       cutWrite,
                                       cutTruncate,
                                       cutSync,
                                       cutFileSize,
                                       cutLock,
                                       cutUnlock,
                                       cutCheckReservedLock,
                                       cutFileControl,
                                       cutSectorSize,
                                       cutDeviceCharacteristics,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr};

int cutOpen(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    PowerCutVfs* self = owner(vfs);
    CutFile* file = cut(f);
    // SQLite calls xClose only if pMethods is set, so it stays null until the base file has really
    // been opened.
    file->base.pMethods = nullptr;
    file->owner = self;
    file->path = name;
    file->real()->pMethods = nullptr;
    if (self->isCut()) return SQLITE_CANTOPEN;
    if (self->readOnly() && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    // Comes before xOpen, which may create the file: a new file must be remembered as absent, not
    // as synced and empty.
    if (name) self->track(name);
    int rc = self->base()->xOpen(self->base(), name, file->real(), flags, outFlags);
    if (file->real()->pMethods) file->base.pMethods = &cutMethods;
    return rc;
}

// A deletion that syncs its folder is on disk; one that does not may be undone by the cut, which
// for a journal reads as an emptied file.
int cutDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    PowerCutVfs* self = owner(vfs);
    if (!self->step()) return SQLITE_IOERR_DELETE;
    // If this is the first sight of the file, its content has to be read while it still exists.
    PowerCutVfs::FileState& state = self->track(name);
    int rc = self->base()->xDelete(self->base(), name, syncDir);
    if (rc != SQLITE_OK) return rc;
    if (syncDir) {
        state.synced.reset();
        state.unsynced.clear();
    } else {
        state.unsynced.push_back({true, 0, {}});
    }
    return rc;
}

int cutAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return owner(vfs)->base()->xAccess(owner(vfs)->base(), name, flags, out);
}
int cutFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return owner(vfs)->base()->xFullPathname(owner(vfs)->base(), name, size, out);
}
int cutRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return owner(vfs)->base()->xRandomness(owner(vfs)->base(), size, out);
}
int cutSleep(sqlite3_vfs* vfs, int micro) { return owner(vfs)->base()->xSleep(owner(vfs)->base(), micro); }
int cutCurrentTime(sqlite3_vfs* vfs, double* out) { return owner(vfs)->base()->xCurrentTime(owner(vfs)->base(), out); }
int cutGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return owner(vfs)->base()->xGetLastError(owner(vfs)->base(), size, out);
}

} // namespace

PowerCutVfs::PowerCutVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = new sqlite3_vfs{};
    vfs_->iVersion = 1;
    // SQLite allocates this many bytes for an open file, enough for both structures one behind the
    // other.
    vfs_->szOsFile = static_cast<int>(sizeof(CutFile)) + base_->szOsFile;
    vfs_->mxPathname = base_->mxPathname;
    vfs_->zName = kName;
    // The callbacks find their way back through this pointer, so the object must stay at its
    // address while registered.
    vfs_->pAppData = this;
    vfs_->xOpen = cutOpen;
    vfs_->xDelete = cutDelete;
    vfs_->xAccess = cutAccess;
    vfs_->xFullPathname = cutFullPathname;
    vfs_->xRandomness = cutRandomness;
    vfs_->xSleep = cutSleep;
    vfs_->xCurrentTime = cutCurrentTime;
    vfs_->xGetLastError = cutGetLastError;
    // Zero keeps it from becoming the default; a connection has to ask for it by name.
    sqlite3_vfs_register(vfs_, 0);
}

PowerCutVfs::~PowerCutVfs() {
    sqlite3_vfs_unregister(vfs_);
    delete vfs_;
}

// With cutAfter_ at 2, two operations succeed, the third triggers the cut, and later ones fail as
// well. A negative value means no cut.
bool PowerCutVfs::step() {
    if (cut_) return false;
    if (cutAfter_ >= 0 && operations_ >= cutAfter_) {
        cut_ = true;
        return false;
    }
    ++operations_;
    return true;
}

// What is on disk when the VFS first meets a file counts as synced: each trial starts at rest.
PowerCutVfs::FileState& PowerCutVfs::track(const std::string& path) {
    auto [it, added] = files_.try_emplace(path);
    if (added) it->second.synced = readWhole(path);
    return it->second;
}

// Unsynced changes already sit in the real files, so losing them means writing the files anew. The
// seed makes the random choice of surviving changes repeatable.
void PowerCutVfs::restore(unsigned seed, bool keepSome) {
    std::mt19937 random(seed);
    for (auto& [path, state] : files_) {
        std::string image = state.synced.value_or("");
        bool exists = state.synced.has_value();
        for (const Change& change : state.unsynced) {
            // Without keepSome every pending change is lost; with it, about half of them are
            // replayed in their recorded order.
            if (!keepSome || random() % 2 == 0) continue;
            exists = true;
            if (change.truncate) {
                image.resize(static_cast<std::size_t>(change.offset));
                continue;
            }
            const auto end = static_cast<std::size_t>(change.offset) + change.data.size();
            // A kept write may lie beyond a lost one. With a 4096-byte image and 4096 bytes
            // written at 8192, the image grows to 12288 and the gap reads as zeros.
            if (image.size() < end) image.resize(end);
            std::memcpy(image.data() + change.offset, change.data.data(), change.data.size());
        }
        std::error_code ec;
        // Neither synced nor touched by a kept change, the file never reached the disk and is
        // removed.
        if (!exists) std::filesystem::remove(path, ec);
        else std::ofstream(path, std::ios::binary | std::ios::trunc) << image;
    }
    // Forgetting the files makes track() read the restored content as the synced state of the next
    // trial.
    files_.clear();
    operations_ = 0;
    cutAfter_ = -1;
    cut_ = false;
}
