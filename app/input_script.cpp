/*
 * Reads a text file of timed input and plays it into the engine's input queue. load reads the file
 * and parse turns its lines into events sorted by time, while header lines become command-line
 * options and hash and end lines are stored apart. feed then has to be called once a frame with a
 * clock that does not run backwards: it moves the drag under way, then queues the events that have
 * come due. next_ and drag_ carry its place in the script from one frame to the next.
 */
#include "app/input_script.h"

#include "platform/engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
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
    // Checked before opening, because on Linux a stream can open a folder without an error and
    // only fail once it is read.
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

// Stops at the first bad line and names it as origin:number. Events from the lines before it stay
// in events_, so a script whose parse returned false is not one to play.
bool InputScript::parse(const std::string& text, const std::string& origin, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Everything after a hash sign goes before the words are read, so a widget or key name
        // cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        Event e{};
        std::string verb;
        // A line that does not begin with a number is blank or a header. The first word is read
        // again from a new stream, since the failed read leaves words unusable.
        if (!(words >> e.at)) {
            std::string rest;
            if (std::istringstream(line) >> rest && !parseHeader(line)) {
                error = origin + ":" + std::to_string(number) +
                        ": a line starts with its time in seconds, or is a header line: seed N, fps N, size WxH, "
                        "scene NAME, memory MB or pref KEY=VALUE";
                return false;
            }
            continue; // blank, comment or header
        }
        words >> verb;
        bool ok = inTime(e.at);
        bool event = true; // hash and end lines mark the recording, they give no input
        // Hash and end lines count towards the latest time too, not just events.
        if (ok) last_ = std::max(last_, e.at);
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? Event::Down : Event::Move;
            ok = ok && static_cast<bool>(words >> e.from.x >> e.from.y) && onScreen(e.from);
        } else if (verb == "up") {
            e.kind = Event::Up;
        } else if (verb == "drag") {
            e.kind = Event::Drag;
            ok = ok && static_cast<bool>(words >> e.from.x >> e.from.y >> e.to.x >> e.to.y >> e.seconds) &&
                 onScreen(e.from) && onScreen(e.to) && inTime(e.seconds);
        } else if (verb == "tap" || verb == "key" || verb == "keydown" || verb == "keyup") {
            e.kind = verb == "tap"       ? Event::Tap
                     : verb == "key"     ? Event::Key
                     : verb == "keydown" ? Event::KeyDown
                                         : Event::KeyUp;
            ok = ok && static_cast<bool>(words >> e.name);
        } else if (verb == "pause" || verb == "resume") {
            e.kind = verb == "pause" ? Event::Pause : Event::Resume;
        } else if (verb == "hash") {
            std::string hex;
            // The time must be a whole number because it becomes the key in hashes_. The size
            // limits allow 0x and 1 to 16 digits, which fit in 64 bits: "120 hash 0xff" stores 255
            // under 120. A second hash for the same time replaces the first.
            ok = ok && e.at == std::floor(e.at) && static_cast<bool>(words >> hex) && hex.size() > 2 &&
                 hex.size() <= 18 && hex.rfind("0x", 0) == 0 &&
                 hex.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
            if (ok) hashes_[static_cast<long>(e.at)] = std::strtoull(hex.c_str() + 2, nullptr, 16);
            event = false;
        } else if (verb == "end") {
            if (ok) end_ = e.at;
            event = false;
        } else {
            ok = false;
        }
        std::string extra;
        // Words left over make the line an error, so "1 up 5" is refused rather than read as "1
        // up".
        if (!ok || (words >> extra)) {
            error = origin + ":" + std::to_string(number) +
                    ": expected `T down X Y`, `T move X Y`, `T up`, "
                    "`T drag X1 Y1 X2 Y2 SECONDS`, `T tap NAME`, `T key NAME`, `T keydown NAME`, `T keyup NAME`, "
                    "`T pause`, `T resume`, `T hash 0xHEX` (T whole) or `T end` (T and SECONDS from 0 to " +
                    std::to_string(long(kLatestSeconds)) + ", X and Y within ±" +
                    std::to_string(long(kFarthestPixels)) + ")";
            return false;
        }
        if (event) events_.push_back(std::move(e));
    }
    // Events at the same time keep their order in the file, so a down and an up that share a time
    // are not swapped.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    return true;
}

// Stores a header line as an option and its value, in the form CommandLine::parse reads: "scene
// Main Menu" becomes "--scene" and "Main Menu". False, with nothing stored, for an unknown key or
// a missing value.
bool InputScript::parseHeader(const std::string& line) {
    static const char* const keys[] = {"seed", "fps", "size", "scene", "memory", "pref"};
    std::istringstream words(line);
    std::string key, value;
    words >> key;
    // The value is the rest of the line, so a scene or key name may hold spaces.
    std::getline(words >> std::ws, value);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.pop_back();
    if (value.empty() || std::find(std::begin(keys), std::end(keys), key) == std::end(keys)) return false;
    header_.push_back("--" + key);
    header_.push_back(value);
    return true;
}

void InputScript::feed(double gameTime, engine::Input& input, const WidgetLocator& locate, const PauseHandler& pause) {
    // A little slack for rounding: a clock summed from frame lengths may read a hair under an
    // event's time, which would otherwise put the event off by a whole frame.
    const double due = gameTime + 1e-9;
    if (drag_) { // one finger: one move a frame, however many drags the file overlaps
        const Event& d = *drag_;
        // The share of the drag done so far, at most 1: a drag that starts at 1 and lasts 0.5
        // seconds is halfway at 1.25. A drag of no length counts as done, which also avoids
        // dividing by zero.
        double t = d.seconds > 0 ? std::min(1.0, (gameTime - d.at) / d.seconds) : 1.0;
        input.queuePointerMove(d.from + (d.to - d.from) * static_cast<float>(t));
        // The move to the end point is queued before the finger lifts. d refers into drag_, so the
        // reset comes last.
        if (t >= 1.0) {
            input.queuePointerUp();
            drag_.reset();
        }
    }
    // This loop runs after the drag's move, so a drag that starts here gets only its down now and
    // its first move in the next frame. Several events can come due in one frame, and next_ passes
    // each of them once.
    for (; next_ < events_.size() && events_[next_].at <= due; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
        case Event::Down: input.queuePointerDown(e.from); break;
        case Event::Move: input.queuePointerMove(e.from); break;
        case Event::Up: input.queuePointerUp(); break;
        case Event::Drag: // a drag that starts takes the finger from one still under way
            if (!drag_) input.queuePointerDown(e.from);
            // Replaces the old drag, whose up is not sent; the finger jumps to the new path with
            // the next move.
            drag_ = e;
            break;
        case Event::Tap:
            // A tap goes down and up in the same frame. If there is no locator or it finds
            // nothing, the tap is logged as an error and the script goes on.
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
        case Event::KeyDown: input.queueKeyDown(e.name); break;
        case Event::KeyUp: input.queueKeyUp(e.name); break;
        case Event::Pause:
        case Event::Resume:
            // The handler may be empty, and the event then does nothing.
            if (pause) pause(e.kind == Event::Pause);
            break;
        }
    }
}
