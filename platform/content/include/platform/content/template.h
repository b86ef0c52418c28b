#pragma once
#include "platform/content/asset.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace engine {

class ContentLoader;
struct TemplatePlan;

/// An object tree stored as JSON in the resources folder that can be instantiated any number
/// of times (Engine::instantiate). Its inner references point into each copy.
class Template : public Asset {
public:
    Template(nlohmann::json json, std::string file) : json_(std::move(json)), file_(std::move(file)) {}
    const nlohmann::json& json() const { return json_; }
    /// The file it came from, for error lines.
    const std::string& file() const { return file_; }
    /// The root object's name.
    std::string name() const {
        auto it = json_.find("name");
        return it != json_.end() && it->is_string() ? it->get<std::string>() : "Object";
    }

    static std::shared_ptr<Template> loadAsset(Assets& assets, const std::string& path);

private:
    friend class ContentLoader;
    nlohmann::json json_;
    std::string file_;
    /// How its first instance was built, once one was; further instances follow it.
    mutable std::shared_ptr<const TemplatePlan> plan_;
    /// Set when an instance cannot be made from a plan (it holds a data asset given in place).
    mutable bool planless_ = false;
};

} // namespace engine
