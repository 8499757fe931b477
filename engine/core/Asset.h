// AssetRef<T>: a designer field naming an asset file (a sprite, a clip...) under assets/.
// Each asset kind registers a loader; loaded assets are shared by path.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

template <class T>
struct AssetLoader {
    // Loads the asset at a path relative to the assets folder; null and `error` on failure.
    static inline std::function<std::shared_ptr<T>(const std::string& path, std::string& error)>
        load;
};

template <class T>
std::shared_ptr<T> LoadAsset(const std::string& path, std::string& error) {
    static std::map<std::string, std::weak_ptr<T>> cache;
    if (auto cached = cache[path].lock()) return cached;
    if (!AssetLoader<T>::load) {
        error = "no loader for this kind of asset";
        return nullptr;
    }
    auto asset = AssetLoader<T>::load(path, error);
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
