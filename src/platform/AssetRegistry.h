#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/Log.h"

namespace Platform {

// Assets (templates, textures, sprites, sounds, fonts) registered under paths such as
// "Characters/Blue" and looked up by path. An asset registered with a factory is made on first
// use and can be released again when nobody holds it.
class AssetRegistry {
public:
    template <class T>
    void Register(std::string path, std::shared_ptr<T> asset) {
        Entry entry{std::type_index(typeid(T)), std::move(asset), {}};
        entries_.insert_or_assign(std::move(path), std::move(entry));
    }

    template <class T>
    void RegisterFactory(std::string path, std::function<std::shared_ptr<T>()> make) {
        Entry entry{std::type_index(typeid(T)), {}, [make = std::move(make)] {
                        return std::shared_ptr<void>(make());
                    }};
        entries_.insert_or_assign(std::move(path), std::move(entry));
    }

    // The asset at `path`, or null with an error line when there is none of that type.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        const auto it = entries_.find(path);
        if (it == entries_.end()) {
            Log::Error("No asset at \"" + std::string(path) + "\"");
            return nullptr;
        }
        Entry& entry = it->second;
        if (entry.type != std::type_index(typeid(T))) {
            Log::Error("The asset at \"" + std::string(path) + "\" is of another kind");
            return nullptr;
        }
        if (!entry.asset && entry.make) {
            entry.asset = entry.make();
        }
        return std::static_pointer_cast<T>(entry.asset);
    }

    bool Contains(std::string_view path) const { return entries_.find(path) != entries_.end(); }

    // Releases the factory-made assets that nobody outside the registry holds; returns how many.
    std::size_t UnloadUnusedAssets() {
        std::size_t released = 0;
        for (auto& [path, entry] : entries_) {
            if (entry.make && entry.asset && entry.asset.use_count() == 1) {
                entry.asset.reset();
                ++released;
            }
        }
        return released;
    }

    bool IsLoaded(std::string_view path) const {
        const auto it = entries_.find(path);
        return it != entries_.end() && it->second.asset != nullptr;
    }

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> asset;
        std::function<std::shared_ptr<void>()> make;
    };
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace Platform
