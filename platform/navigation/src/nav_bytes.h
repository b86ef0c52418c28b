// Private to platform/navigation: its own sources (and its tests) include this; nothing else can.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// Appends plain values to a byte string in the machine's own layout: a baked mesh is read back
/// only by a build of the same implementation, which checks the byte order first.
class NavBytesWriter {
public:
    explicit NavBytesWriter(std::string& out) : out_(out) {}

    template <class T>
    void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        out_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    /// A count, then the values.
    template <class T>
    void putAll(const std::vector<T>& values) {
        static_assert(std::is_trivially_copyable_v<T>);
        put<std::uint64_t>(values.size());
        out_.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    }
    /// A length, then the bytes.
    void putBytes(std::string_view bytes) {
        put<std::uint64_t>(bytes.size());
        out_.append(bytes);
    }

private:
    std::string& out_;
};

/// Reads what NavBytesWriter wrote. A read past the end returns false and reads nothing.
class NavBytesReader {
public:
    explicit NavBytesReader(std::string_view in) : in_(in) {}

    template <class T>
    bool get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (in_.size() < sizeof value) return false;
        std::memcpy(&value, in_.data(), sizeof value);
        in_.remove_prefix(sizeof value);
        return true;
    }
    /// A count and that many values, refused beyond most.
    template <class T>
    bool getAll(std::vector<T>& values, std::uint64_t most) {
        std::uint64_t count = 0;
        if (!get(count) || count > most || count > in_.size() / sizeof(T)) return false;
        values.resize(static_cast<std::size_t>(count));
        std::memcpy(values.data(), in_.data(), values.size() * sizeof(T));
        in_.remove_prefix(values.size() * sizeof(T));
        return true;
    }
    /// A length and that many bytes, viewed in place.
    bool getBytes(std::string_view& bytes) {
        std::uint64_t length = 0;
        if (!get(length) || length > in_.size()) return false;
        bytes = in_.substr(0, static_cast<std::size_t>(length));
        in_.remove_prefix(bytes.size());
        return true;
    }
    bool atEnd() const { return in_.empty(); }

private:
    std::string_view in_;
};

} // namespace engine
