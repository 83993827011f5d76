/*
 * Keeps each kind of property in a small list of id and value pairs, searched from the front.
 * Setters replace or append through Put and then raise the version; getters go through Find and
 * fall back to a default when the id is absent.
 */
#include "platform/Material.h"

#include <algorithm>

namespace Platform {

namespace {

// The pointer leads into the list, so it holds only until the next Put, which may move the
// entries.
template <class T>
const T* Find(const std::vector<std::pair<int, T>>& properties, int id) {
    const auto it = std::find_if(properties.begin(), properties.end(),
                                 [id](const auto& property) { return property.first == id; });
    return it == properties.end() ? nullptr : &it->second;
}

// Keeps at most one entry per id: setting a colour twice leaves one entry but raises the version
// by two.
template <class T>
void Put(std::vector<std::pair<int, T>>& properties, int id, T value) {
    const auto it = std::find_if(properties.begin(), properties.end(),
                                 [id](const auto& property) { return property.first == id; });
    if (it == properties.end()) {
        properties.emplace_back(id, std::move(value));
    } else {
        it->second = std::move(value);
    }
}

}  // namespace

void Material::SetColor(int id, ColorRgba color) {
    Put(colors_, id, color);
    ++version_;
}

ColorRgba Material::GetColor(int id) const {
    const ColorRgba* color = Find(colors_, id);
    return color != nullptr ? *color : ColorRgba::White();
}

// Tells a colour set to white from one never set, which GetColor cannot.
bool Material::HasColor(int id) const {
    return Find(colors_, id) != nullptr;
}

void Material::SetFloat(int id, float value) {
    Put(floats_, id, value);
    ++version_;
}

float Material::GetFloat(int id) const {
    const float* value = Find(floats_, id);
    return value != nullptr ? *value : 0.0f;
}

void Material::SetTexture(int id, TexturePtr texture) {
    Put(textures_, id, std::move(texture));
    ++version_;
}

TexturePtr Material::GetTexture(int id) const {
    const TexturePtr* texture = Find(textures_, id);
    return texture != nullptr ? *texture : nullptr;
}

void Material::SetUnlit(bool unlit) {
    unlit_ = unlit;
    // Raised even when the flag keeps its value, as in the other setters.
    ++version_;
}

void Material::SetTransparent(bool transparent) {
    transparent_ = transparent;
    ++version_;
}

}  // namespace Platform
