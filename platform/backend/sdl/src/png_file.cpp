/*
 * Checks the picture's size, has libpng write it to a temporary neighbour of the target, and
 * renames that into place once the write and the close have both succeeded.
 */
#include "platform/backend/sdl/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    // Four bytes a pixel: 2 x 3 pixels must come with exactly 24 bytes. The product is taken in
    // size_t, so it is not limited to int's range.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "no picture to write";
        return false;
    }
    // Written next to the target and renamed over it, so a failed write never leaves half a file.
    std::string partial = file + ".partial";
    FILE* out = std::fopen(partial.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file + ": " + std::strerror(errno);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    bool written = png_image_write_to_stdio(&image, out, 0, rgba.data(), 0, nullptr) != 0;
    // Closing flushes buffered bytes, so a full disk may show up only here; errno then holds the
    // reason, while libpng's own failures are in image.message.
    bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        error = "cannot write " + file + ": " + (written ? std::string(std::strerror(errno)) : image.message);
        std::remove(partial.c_str());
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        error = "cannot write " + file + ": " + ec.message();
        std::remove(partial.c_str());
        return false;
    }
    return true;
}

} // namespace engine
