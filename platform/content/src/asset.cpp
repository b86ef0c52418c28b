/*
 * Turns files under the assets folder into parsed JSON, data assets and templates. Text is read
 * whole, parsed, and measured for nesting before a caller sees it. Scenes go through readScene,
 * which keeps the last text and JSON per path and parses again when the text differs. Data assets
 * are created through the type registry and filled by a JsonFieldReader, while a template is built
 * once as a trial before it is handed out. Failures to read or parse a file leave as ContentError
 * naming that file.
 */
#include "platform/content/asset.h"

#include "content_loader.h"
#include "platform/content/json_fields.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <typeindex>

namespace engine {

Assets::Assets(Engine& engine) : root_(engine.settings().assetsDir) {}

Assets& assets() { return current().service<Assets>(); }

// The typeid of *this is the class of the actual object, not DataAsset, so the registry can be
// searched by it. An unregistered class falls back to the general name.
const char* DataAsset::typeName() const {
    const TypeInfo* info = TypeRegistry::instance().find(std::type_index(typeid(*this)));
    return info ? info->name.c_str() : "DataAsset";
}

// The path carries no extension: with root "res", path "ui/box" and extension ".json" the result
// is "res/ui/box.json".
std::string Assets::fileOf(const std::string& path, const std::string& extension) const {
    return root_ + "/" + path + extension;
}

bool Assets::exists(const std::string& path, const std::string& extension) const {
    return std::filesystem::is_regular_file(fileOf(path, extension));
}

nlohmann::json Assets::readJson(const std::string& path) const { return readJsonFile(fileOf(path, ".json")); }

namespace {
// Copying and printing a JSON value recurse once per level, so deeper files are refused up front.
void refuseDeepNesting(const nlohmann::json& root, const std::string& file) {
    // An explicit stack replaces recursion, so a very deep file cannot exhaust the call stack
    // during the check itself. The root counts as depth 1: in [[1]] the outer list is 1 and the
    // inner list 2, while the number is skipped because it holds nothing.
    std::vector<std::pair<const nlohmann::json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured()) continue;
        if (depth > kMaxContentDepth)
            throw ContentError(fmt::format("lists and objects nest more than {} deep", kMaxContentDepth)).inFile(file);
        for (const auto& inner : *value) open.push_back({&inner, depth + 1});
    }
}
} // namespace

namespace {
std::string readText(const std::string& file) {
    if (!std::filesystem::is_regular_file(file)) throw ContentError("missing file").inFile(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("cannot read the file").inFile(file);
    // Parsing from memory is several times quicker than from the stream, which is read a
    // character at a time.
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(file, sizeUnknown);
    if (sizeUnknown) throw ContentError("cannot read the file").inFile(file);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A count below the measured size means the file got shorter or the read failed part way.
    // Without this check the rest of the text would be zero bytes handed to the parser.
    if (in.bad() || in.gcount() != static_cast<std::streamsize>(text.size()))
        throw ContentError("cannot read the file").inFile(file);
    return text;
}

nlohmann::json parsed(const std::string& text, const std::string& file) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string why = e.what();
        // nlohmann prefixes "[json.exception.parse_error.101] "; the rest says where and what.
        if (auto at = why.find("] "); at != std::string::npos) why = why.substr(at + 2);
        throw ContentError("broken JSON: " + why).inFile(file);
    }
    refuseDeepNesting(json, file);
    return json;
}
} // namespace

nlohmann::json readJsonFile(const std::string& file) { return parsed(readText(file), file); }

// The file is read on every call, so an edit on disk is noticed; what the cache saves is the
// parse. Callers share ownership of the JSON, so one still holding the older version keeps it
// intact when the entry is replaced.
std::shared_ptr<const nlohmann::json> Assets::readScene(const std::string& path) {
    const std::string file = fileOf(path, ".json");
    std::string text = readText(file);
    auto [it, made] = scenes_.try_emplace(path);
    // A new entry has empty text, which would equal an empty file and return a null pointer, hence
    // the separate test for made.
    if (made || it->second.text != text) {
        try {
            it->second.json = std::make_shared<const nlohmann::json>(parsed(text, file));
        } catch (...) {
            // Dropping the entry makes the next call parse again instead of finding one without
            // JSON or with outdated JSON.
            scenes_.erase(it);
            throw;
        }
        it->second.text = std::move(text);
    }
    return it->second.json;
}

void Assets::remember(const std::string& path, std::shared_ptr<Asset> asset) { cache_[path] = std::move(asset); }

std::shared_ptr<Asset> Assets::cached(const std::string& path) const {
    auto it = cache_.find(path);
    return it == cache_.end() ? nullptr : it->second;
}

std::shared_ptr<DataAsset> Assets::loadDataAsset(const std::string& path) {
    nlohmann::json json = readJson(path);
    try {
        return loadInlineData(json, fileOf(path, ".json"));
    } catch (ContentError& e) {
        throw e.inFile(fileOf(path, ".json"));
    }
}

std::shared_ptr<DataAsset> Assets::loadInlineData(const nlohmann::json& json, const std::string& origin) {
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        throw ContentError("a data asset needs a \"type\" naming its class").inFile(origin);
    const std::string type = json["type"];
    const TypeInfo* info = TypeRegistry::instance().find(type);
    if (!info || !info->isAsset) throw ContentError("unknown data asset type \"" + type + "\"").inFile(origin);
    std::shared_ptr<DataAsset> asset = info->createAsset();
    // "type" was used above to choose the class, so the reader must not refuse it as unknown. The
    // null fixup list means a data asset cannot hold references to scene objects.
    JsonFieldReader reader(json, {"type"}, nullptr);
    try {
        Fields f(reader);
        asset->visitFields(f);
        // Unknown keys show up once every field has had its chance to take one, so finish()
        // follows visitFields. onLoaded() then sees values that were accepted.
        reader.finish();
        asset->onLoaded();
    } catch (ContentError& e) {
        throw e.inComponent(type).inFile(origin);
    }
    return asset;
}

std::shared_ptr<DataAsset> loadInlineDataText(const std::string& json, const std::string& origin) {
    return assets().loadInlineData(nlohmann::json::parse(json), origin);
}

std::shared_ptr<Template> Template::loadAsset(Assets& assets, const std::string& path) {
    nlohmann::json json = assets.readJson(path);
    if (!json.is_object())
        throw ContentError("a template is one object ({\"name\": ..., \"components\": [...]})")
            .inFile(assets.fileOf(path, ".json"));
    auto made = std::make_shared<Template>(std::move(json), assets.fileOf(path, ".json"));
    // The trial build makes a bad template fail when it is loaded, not at its first use. It needs
    // a current engine to build in.
    ContentLoader(current()).check(*made);
    return made;
}

void Assets::refuseMissing(const std::string& path, const std::string& extension) const {
    if (path.empty()) throw ContentError("an empty resources path");
    if (!exists(path, extension))
        throw ContentError(fmt::format("no asset \"{}\" ({} does not exist)", path, fileOf(path, extension)));
}

} // namespace engine
