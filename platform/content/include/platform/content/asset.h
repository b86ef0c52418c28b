#pragma once
#include "platform/content/content_error.h"
#include "platform/content/fields.h"
#include "platform/engine/service.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>

namespace engine {

/// Something loaded from the resources folder by path (without extension): a data asset, a
/// template, a sound clip. Loaded once per engine and shared by everything that names it.
class Asset {
public:
    virtual ~Asset() = default;
    /// The resources path it was loaded from ("data/Movement"); empty for inline assets.
    const std::string& path() const { return path_; }
    /// The file extension of this kind of asset; types that are not JSON hide it with their own.
    static const char* fileExtension() { return ".json"; }

private:
    friend class Assets;
    std::string path_;
};

/// A designer-made record with behaviour, stored as a JSON file with a "type" key.
class DataAsset : public Asset {
public:
    virtual void visitFields(Fields&) {}
    /// Runs once its fields are read from content: checks values that depend on each other and
    /// builds what the asset derives from them. Throws ContentError to refuse the asset.
    virtual void onLoaded() {}
    const char* typeName() const;
};

class Engine;

/// The resources folder (EngineSettings::assetsDir): loads assets by path and keeps them for the
/// engine's life. An engine kind, reached with engine::assets().
class Assets : public Service {
public:
    explicit Assets(Engine& engine);
    const std::string& root() const { return root_; }
    /// Full file name of a resources path with the given extension (".json", ".wav").
    std::string fileOf(const std::string& path, const std::string& extension) const;
    bool exists(const std::string& path, const std::string& extension = ".json") const;

    /// Loads (or reuses) an asset of type T; throws ContentError when the file is missing, broken
    /// or holds another type. T is a DataAsset subclass, or has a static
    /// `std::shared_ptr<T> loadAsset(Assets&, const std::string& path)`.
    template <class T>
    std::shared_ptr<T> load(const std::string& path);
    /// Like load, but returns null instead of throwing when the file does not exist.
    template <class T>
    std::shared_ptr<T> tryLoad(const std::string& path) {
        return exists(path, T::fileExtension()) ? load<T>(path) : nullptr;
    }
    /// A data asset given in place in a content file; not cached.
    std::shared_ptr<DataAsset> loadInlineData(const nlohmann::json& json, const std::string& origin);
    std::shared_ptr<DataAsset> loadDataAsset(const std::string& path);
    /// Reads and parses a JSON file of the resources folder.
    nlohmann::json readJson(const std::string& path) const;
    /// A scene file's JSON: the file is read at every call, parsed again only when its text
    /// changed since the last (a retry loads the same scene without parsing it).
    std::shared_ptr<const nlohmann::json> readScene(const std::string& path);
    void clear() {
        cache_.clear();
        scenes_.clear();
    }
    /// Throws ContentError naming the path (not a file: the error belongs to whoever named it)
    /// when no file holds it.
    void refuseMissing(const std::string& path, const std::string& extension) const;

private:
    std::string root_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
    struct ReadScene {
        std::string text;
        std::shared_ptr<const nlohmann::json> json;
    };
    std::map<std::string, ReadScene> scenes_;
    void remember(const std::string& path, std::shared_ptr<Asset> asset);
    std::shared_ptr<Asset> cached(const std::string& path) const;
};

/// The current engine's resources folder.
Assets& assets();

/// Lists and objects in a content file may nest this deep, no deeper.
inline constexpr int kMaxContentDepth = 64;

/// Reads and parses a JSON file; throws ContentError naming the file when it is missing, broken
/// or nests deeper than kMaxContentDepth.
nlohmann::json readJsonFile(const std::string& file);

template <class T>
std::shared_ptr<T> Assets::load(const std::string& path) {
    std::shared_ptr<Asset> found = cached(path);
    if (!found) {
        refuseMissing(path, T::fileExtension());
        if constexpr (std::is_base_of_v<DataAsset, T>) found = loadDataAsset(path);
        else found = T::loadAsset(*this, path);
        found->path_ = path;
        remember(path, found);
    }
    auto typed = std::dynamic_pointer_cast<T>(found);
    if (!typed) throw ContentError("asset \"" + path + "\" is not of the expected kind");
    return typed;
}

/// A field holding a shared asset. Reads as empty until set; dereferencing an empty one throws
/// MissingReferenceError.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::shared_ptr<T> asset) : asset_(std::move(asset)) {}
    T* get() const { return asset_.get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!asset_) throwMissing("asset", nullptr);
        return *asset_;
    }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::shared_ptr<T>& shared() const { return asset_; }
    std::string path() const { return asset_ ? asset_->path() : std::string(); }

    class Access final : public AssetAccess {
    public:
        explicit Access(AssetRef& ref) : ref_(ref) {}
        const std::string& path() const override {
            static const std::string none;
            return ref_.asset_ ? ref_.asset_->path() : none;
        }
        void load(const std::string& path) override { ref_.asset_ = assets().load<T>(path); }
        void loadInline(const std::string& json, const std::string& origin) override;
        bool isSet() const override { return ref_.asset_ != nullptr; }
        const char* assetKind() const override { return typeid(T).name(); }
        std::shared_ptr<Asset> shared() const override { return ref_.asset_; }
        void setShared(std::shared_ptr<Asset> asset) override { ref_.asset_ = std::dynamic_pointer_cast<T>(asset); }

    private:
        AssetRef& ref_;
    };
    Access access() { return Access(*this); }

private:
    std::shared_ptr<T> asset_;
};

std::shared_ptr<DataAsset> loadInlineDataText(const std::string& json, const std::string& origin);

template <class T>
void AssetRef<T>::Access::loadInline(const std::string& json, const std::string& origin) {
    if constexpr (std::is_base_of_v<DataAsset, T>) {
        auto typed = std::dynamic_pointer_cast<T>(loadInlineDataText(json, origin));
        if (!typed) throw ContentError("inline asset is not of the expected type");
        ref_.asset_ = typed;
    } else {
        throw ContentError("this field takes a path, not an inline value");
    }
}

} // namespace engine
