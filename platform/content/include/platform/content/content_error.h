#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Bad content: a broken file, an unknown type or field, a wrong value, a dangling reference or a
/// missing file. The message is one line naming the file, object path, component and field;
/// loaders fill in the places they know as the error passes through them.
class ContentError : public std::exception {
public:
    explicit ContentError(std::string problem) : problem_(std::move(problem)) { compose(); }
    const char* what() const noexcept override { return message_.c_str(); }

    ContentError& inFile(const std::string& file);
    ContentError& atObject(const std::string& path);
    ContentError& inComponent(const std::string& component);
    ContentError& atField(const std::string& field);
    /// Moves the blame to the file that overrides the value (a level's "set" on a template
    /// instance); the file named so far is kept as the template it overrides.
    ContentError& overriddenIn(const std::string& file);
    const std::string& file() const { return file_; }
    const std::string& object() const { return object_; }
    const std::string& component() const { return component_; }
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    void compose();
    std::string problem_, file_, overridden_, object_, component_, field_, message_;
};

} // namespace engine
