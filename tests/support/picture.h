#pragma once
// Screenshots as tests read them: PNG files of the spider program, their pixels and hues, and the
// display the program needs (a virtual one under xvfb-run when there is none).
#include <png.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The test program is not linked with libpng, so the system's copy is opened at run time.
struct PngReader {
    decltype(&png_image_begin_read_from_file) begin = nullptr;
    decltype(&png_image_finish_read) finish = nullptr;
    decltype(&png_image_free) release = nullptr;
    PngReader() {
        void* lib = dlopen("libpng16.so.16", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;
        begin = reinterpret_cast<decltype(begin)>(dlsym(lib, "png_image_begin_read_from_file"));
        finish = reinterpret_cast<decltype(finish)>(dlsym(lib, "png_image_finish_read"));
        release = reinterpret_cast<decltype(release)>(dlsym(lib, "png_image_free"));
    }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

inline bool readPng(const std::string& file, Picture& picture, std::string& error) {
    static const PngReader png;
    if (!png.begin || !png.finish || !png.release) {
        error = "libpng16.so.16 cannot be opened";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png.begin(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png.finish(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        error = image.message;
        png.release(&image);
        return false;
    }
    return true;
}

struct Hsv {
    float hue, saturation, value; // degrees, 0..1, 0..1
};

inline Hsv hsvOf(const std::uint8_t* p) {
    float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    float hue = 0.0f;
    if (span > 0.0f) {
        if (hi == r) hue = 60.0f * std::fmod((g - b) / span + 6.0f, 6.0f);
        else if (hi == g) hue = 60.0f * ((b - r) / span + 2.0f);
        else hue = 60.0f * ((r - g) / span + 4.0f);
    }
    return {hue, hi > 0.0f ? span / hi : 0.0f, hi};
}

inline float hueDistance(float a, float b) {
    float d = std::fabs(a - b);
    return std::min(d, 360.0f - d);
}

/// Sets wrapper to what the program's command must start with to get a display ("" or
/// "xvfb-run -a "); false with the reason when there is none to be had.
inline bool displayWrapper(std::string& wrapper, std::string& reason) {
    if (std::getenv("SPIDER_EXE") == nullptr) {
        reason = "SPIDER_EXE is not set (run through ctest)";
        return false;
    }
    const char* display = std::getenv("DISPLAY");
    wrapper.clear();
    if (display && *display) return true;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        reason = "no display and no xvfb-run to make one";
        return false;
    }
    wrapper = "xvfb-run -a ";
    return true;
}
