/*
 * Saves a built navigation mesh to a file and reads it back only for the very input it was built
 * from. describe() turns the mesh implementation, format, settings and geometry into one byte
 * string; its hash names the file, and the whole string is stored inside for comparison. A file
 * holds the magic, format and byte order, then the description, the mesh bytes and an 8-byte
 * checksum. read() checks the header and checksum before it parses the rest, and write() replaces
 * the file only once the new one is complete.
 */
#include "baked_nav_mesh.h"

#include "nav_bytes.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// Raised whenever what a baked file holds changes meaning.
constexpr std::uint32_t kFormat = 1;
constexpr char kMagic[8] = {'S', 'P', 'N', 'A', 'V', 'M', 'S', 'H'};
// Read with its bytes reversed, this comes out as 0x04030201, and read() refuses the file.
constexpr std::uint32_t kByteOrder = 0x01020304;
// A file larger than this is not one of ours.
constexpr std::uintmax_t kMostBytes = std::uintmax_t{256} << 20;

} // namespace

// Mixes eight bytes at a time, then the rest singly: 19 bytes make two words and three single
// bytes. It serves both as file name and as checksum, so changing it orphans the files already
// baked.
std::uint64_t BakedNavMesh::hash(std::string_view bytes) {
    constexpr std::uint64_t prime = 0x100000001b3ULL;
    std::uint64_t h = 0xcbf29ce484222325ULL ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * prime;
        // Multiplying carries bits only upward; the shift brings high bits back down so they
        // affect the low ones too.
        h ^= h >> 29;
    }
    for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * prime;
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ULL;
    return h ^ (h >> 32);
}

std::string BakedNavMesh::describe(const NavMeshInput& input, const NavMeshBuildSettings& settings) {
    std::string out;
    NavBytesWriter w(out);
    // Implementation and format are part of the description, so a mesh baked under another of
    // either does not match.
    w.putBytes(NavMesh::implementation());
    w.put(kFormat);
    for (float v : {settings.agentRadius, settings.agentHeight, settings.maxClimb, settings.maxSlope, settings.cellSize,
                    settings.cellHeight})
        w.put(v);
    w.putAll(input.vertices);
    w.putAll(input.triangles);
    // The count goes first, so the bytes also tell how many carves follow.
    w.put<std::uint64_t>(input.carves.size());
    for (const NavMeshInput::Carve& c : input.carves) {
        w.putAll(c.footprint);
        w.put(c.minY);
        w.put(c.maxY);
    }
    return out;
}

std::string BakedNavMesh::fileName(std::string_view description) {
    // Padded to 16 hex digits: a hash of 0xab gives "navigation/00000000000000ab.navmesh".
    return fmt::format("navigation/{:016x}.navmesh", hash(description));
}

std::unique_ptr<NavMesh> BakedNavMesh::read(const std::string& file, std::string_view description,
                                            const NavMeshBuildSettings& settings, std::string& error) {
    error.clear();
    std::error_code failed;
    // A missing file is no failure: the result is null with error left empty, while the refusals
    // below give a reason.
    if (!std::filesystem::is_regular_file(file, failed)) return nullptr;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    // Bounds the allocation below: more than 256 MiB is refused before a byte is read.
    if (failed || size > kMostBytes) {
        error = "it cannot be read or is too large";
        return nullptr;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in || in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        error = "it cannot be read";
        return nullptr;
    }
    constexpr std::size_t trailer = sizeof(std::uint64_t);
    char magic[sizeof kMagic];
    std::uint32_t format = 0, order = 0;
    NavBytesReader head(bytes);
    if (!head.get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        error = "it is not a baked navigation mesh";
        return nullptr;
    }
    if (!head.get(format) || !head.get(order) || format != kFormat || order != kByteOrder) {
        error = "it was baked by another version or machine";
        return nullptr;
    }
    constexpr std::size_t header = sizeof kMagic + 2 * sizeof(std::uint32_t);
    std::uint64_t stored = 0;
    // Header and trailer take 16 + 8 bytes. A 20-byte file gets past the header checks, but its
    // last 8 bytes would overlap the header.
    if (bytes.size() < header + trailer) {
        error = "it is cut short";
        return nullptr;
    }
    std::memcpy(&stored, bytes.data() + bytes.size() - trailer, trailer);
    const std::string_view body = std::string_view(bytes).substr(0, bytes.size() - trailer);
    // The checksum covers all that precedes it, header included.
    if (hash(body) != stored) {
        error = "its checksum does not match (the file is damaged)";
        return nullptr;
    }
    NavBytesReader r(body.substr(header));
    std::string_view bakedFrom, meshBytes;
    // Bytes left over after the mesh are refused as well.
    if (!r.getBytes(bakedFrom) || !r.getBytes(meshBytes) || !r.atEnd()) {
        error = "it is cut short";
        return nullptr;
    }
    // The name is a hash: only the whole input tells the same ground from another.
    if (bakedFrom != description) {
        error = "it was baked from other ground";
        return nullptr;
    }
    std::string why;
    std::unique_ptr<NavMesh> mesh = NavMesh::fromBytes(meshBytes, settings, why);
    if (!mesh) error = "its mesh is damaged: " + why;
    return mesh;
}

bool BakedNavMesh::write(const std::string& file, std::string_view description, const NavMesh& mesh,
                         std::string& error) {
    std::string bytes;
    NavBytesWriter w(bytes);
    w.put(kMagic);
    w.put(kFormat);
    w.put(kByteOrder);
    w.putBytes(description);
    w.putBytes(mesh.toBytes());
    // The argument is computed before put() appends it, so the checksum covers everything ahead of
    // it and not itself.
    w.put(hash(bytes));
    std::error_code failed;
    const std::filesystem::path path(file);
    // A failure here is not reported by itself; opening the file below then fails.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), failed);
    // Written beside the target and renamed at the end, so a write that fails midway leaves an
    // earlier baked file intact.
    const std::string temporary = file + ".part";
    {
        // The enclosing scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            error = fmt::format("cannot write {}", temporary);
            return false;
        }
    }
    std::filesystem::rename(temporary, file, failed);
    if (failed) {
        std::filesystem::remove(temporary, failed);
        error = fmt::format("cannot write {}", file);
        return false;
    }
    return true;
}

} // namespace engine
