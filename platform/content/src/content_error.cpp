/*
 * Keeps the place and problem of a content error and joins them into one line. The message is
 * rebuilt after each change, so what() can return a pointer to stored text without building
 * anything. File, object and component keep the first value given, which lets outer loaders add
 * their own place without hiding a more exact one; overriddenIn deliberately replaces the file.
 */
#include "platform/content/content_error.h"

namespace engine {

ContentError& ContentError::inFile(const std::string& file) {
    if (file_.empty()) file_ = file;
    compose();
    return *this;
}

ContentError& ContentError::atObject(const std::string& path) {
    if (object_.empty()) object_ = path;
    compose();
    return *this;
}

ContentError& ContentError::inComponent(const std::string& component) {
    if (component_.empty()) component_ = component;
    compose();
    return *this;
}

// The innermost reader knows the whole field path ("ranges[1].min"), so the first one given wins.
ContentError& ContentError::atField(const std::string& field) {
    if (field_.empty()) field_ = field;
    compose();
    return *this;
}

ContentError& ContentError::overriddenIn(const std::string& file) {
    // The old file must be saved before file_ is replaced.
    overridden_ = file_;
    file_ = file;
    compose();
    return *this;
}

void ContentError::compose() {
    std::string place;
    // Parts are joined by single spaces, as in: a.json: object "Door" field "layer": must be a
    // string.
    auto add = [&place](const std::string& part) { place += (place.empty() ? "" : " ") + part; };
    if (!object_.empty()) add("object \"" + object_ + "\"");
    if (!component_.empty()) add("component \"" + component_ + "\"");
    if (!field_.empty()) add("field \"" + field_ + "\"");
    message_.clear();
    if (!file_.empty()) message_ = file_ + (overridden_.empty() ? "" : " (overriding " + overridden_ + ")") + ": ";
    if (!place.empty()) message_ += place + ": ";
    message_ += problem_;
}

} // namespace engine
