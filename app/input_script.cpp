#include "app/input_script.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Times and drag lengths beyond this many seconds, or positions this many pixels off screen,
// are typing mistakes, not input a finger could give.
constexpr double kLatestSeconds = 1e7;
constexpr float kFarthestPixels = 1e5f;

bool onScreen(glm::vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kFarthestPixels &&
           std::abs(p.y) <= kFarthestPixels;
}
bool inTime(double seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kLatestSeconds; }
} // namespace

bool InputScript::load(const std::string& file, std::string& error) {
    if (!std::filesystem::is_regular_file(file)) {
        error = file + ": not a file to read input from";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read the input file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file, error);
}

bool InputScript::parse(const std::string& text, const std::string& origin, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Event e{};
        std::string verb;
        if (!(words >> e.at)) {
            std::string rest;
            if (std::istringstream(line) >> rest) {
                error = origin + ":" + std::to_string(number) + ": a line starts with its time in seconds";
                return false;
            }
            continue; // blank or comment
        }
        words >> verb;
        bool ok = inTime(e.at);
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? Event::Down : Event::Move;
            ok = ok && static_cast<bool>(words >> e.from.x >> e.from.y) && onScreen(e.from);
        } else if (verb == "up") {
            e.kind = Event::Up;
        } else if (verb == "drag") {
            e.kind = Event::Drag;
            ok = ok && static_cast<bool>(words >> e.from.x >> e.from.y >> e.to.x >> e.to.y >> e.seconds) &&
                 onScreen(e.from) && onScreen(e.to) && inTime(e.seconds);
        } else if (verb == "tap" || verb == "key") {
            e.kind = verb == "tap" ? Event::Tap : Event::Key;
            ok = ok && static_cast<bool>(words >> e.name);
        } else {
            ok = false;
        }
        std::string extra;
        if (!ok || (words >> extra)) {
            error = origin + ":" + std::to_string(number) +
                    ": expected `T down X Y`, `T move X Y`, `T up`, "
                    "`T drag X1 Y1 X2 Y2 SECONDS`, `T tap NAME` or `T key NAME` (T and SECONDS from 0 to " +
                    std::to_string(long(kLatestSeconds)) + ", X and Y within ±" +
                    std::to_string(long(kFarthestPixels)) + ")";
            return false;
        }
        events_.push_back(std::move(e));
    }
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    return true;
}

void InputScript::feed(double gameTime, engine::Input& input, const WidgetLocator& locate) {
    const double due = gameTime + 1e-9;
    if (drag_) { // one finger: one move a frame, however many drags the file overlaps
        const Event& d = *drag_;
        double t = d.seconds > 0 ? std::min(1.0, (gameTime - d.at) / d.seconds) : 1.0;
        input.queuePointerMove(d.from + (d.to - d.from) * static_cast<float>(t));
        if (t >= 1.0) {
            input.queuePointerUp();
            drag_.reset();
        }
    }
    for (; next_ < events_.size() && events_[next_].at <= due; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
        case Event::Down: input.queuePointerDown(e.from); break;
        case Event::Move: input.queuePointerMove(e.from); break;
        case Event::Up: input.queuePointerUp(); break;
        case Event::Drag: // a drag that starts takes the finger from one still under way
            if (!drag_) input.queuePointerDown(e.from);
            drag_ = e;
            break;
        case Event::Tap:
            if (auto at = locate ? locate(e.name) : std::nullopt) {
                input.queuePointerDown(*at);
                input.queuePointerUp();
            } else {
                engine::Log::error("input: no interface widget on an object named \"" + e.name + "\" to tap");
            }
            break;
        case Event::Key:
            input.queueKeyDown(e.name);
            input.queueKeyUp(e.name);
            break;
        }
    }
}
