// AssetRef<T>: a designer field naming an asset file (a sprite, a clip...) under assets/.
// Each asset kind registers a loader; loaded assets are shared by path.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Paths.h"
#include "engine/core/TextExcerpt.h"

namespace engine {

template <class T>
struct AssetLoader {
    // Loads the asset at a path relative to the assets folder; null and `error` on failure.
    static inline std::function<std::shared_ptr<T>(const std::string& path, std::string& error)>
        load;
};

// The path must name a file inside the assets folder (see Paths::AssetFile). A loader that
// throws on a damaged file fails the load with the exception's text instead.
template <class T>
std::shared_ptr<T> LoadAsset(const std::string& path, std::string& error) {
    static std::map<std::string, std::weak_ptr<T>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto cached = it->second.lock()) return cached;
    if (!AssetLoader<T>::load) {
        error = "no loader for this kind of asset";
        return nullptr;
    }
    std::filesystem::path file;
    if (!Paths::AssetFile(path, file, error)) return nullptr;
    std::shared_ptr<T> asset;
    try {
        asset = AssetLoader<T>::load(path, error);
    } catch (const std::exception& e) {
        error = Excerpt(e.what(), 200);
        return nullptr;
    }
    if (asset) cache[path] = asset;
    return asset;
}

template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<T> asset;

    T* get() const { return asset.get(); }
    T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

}  // namespace engine
