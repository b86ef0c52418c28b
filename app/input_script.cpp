#include "app/input_script.h"

#include "platform/engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

bool InputScript::load(const std::string& file, std::string& error) {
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
        bool ok = e.at >= 0;
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? Event::Down : Event::Move;
            ok = ok && static_cast<bool>(words >> e.from.x >> e.from.y);
        } else if (verb == "up") {
            e.kind = Event::Up;
        } else if (verb == "drag") {
            e.kind = Event::Drag;
            ok = ok && static_cast<bool>(words >> e.from.x >> e.from.y >> e.to.x >> e.to.y >> e.seconds) &&
                 e.seconds >= 0;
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
                    "`T drag X1 Y1 X2 Y2 SECONDS`, `T tap NAME` or `T key NAME`";
            return false;
        }
        events_.push_back(std::move(e));
    }
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    return true;
}

void InputScript::feed(double gameTime, engine::Input& input, const WidgetLocator& locate) {
    const double due = gameTime + 1e-9;
    for (auto it = drags_.begin(); it != drags_.end();) {
        const Event& d = it->event;
        double t = d.seconds > 0 ? std::min(1.0, (gameTime - d.at) / d.seconds) : 1.0;
        input.queuePointerMove(d.from + (d.to - d.from) * static_cast<float>(t));
        if (t >= 1.0) {
            input.queuePointerUp();
            it = drags_.erase(it);
        } else {
            ++it;
        }
    }
    for (; next_ < events_.size() && events_[next_].at <= due; ++next_) {
        const Event& e = events_[next_];
        switch (e.kind) {
        case Event::Down: input.queuePointerDown(e.from); break;
        case Event::Move: input.queuePointerMove(e.from); break;
        case Event::Up: input.queuePointerUp(); break;
        case Event::Drag:
            input.queuePointerDown(e.from);
            drags_.push_back({e});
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
