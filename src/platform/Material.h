#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/NameHash.h"
#include "platform/Texture.h"

namespace Platform {

// How a surface looks: named colour, number and texture properties that the renderer reads,
// such as the building's "_BaseColor" and the window glass's "_BaseMap". Property names are
// turned into ids once (PropertyToId), the same id in every run. A colour not set reads as white
// (no tint), a number as 0 and a texture as none.
class Material {
public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    static constexpr int PropertyToId(std::string_view name) { return HashName(name); }
    static const int BaseColor;  // "_BaseColor": the surface colour
    static const int BaseMap;    // "_BaseMap": the surface picture, tinted by the colour

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetColor(int id, ColorRgba color);
    void SetColor(std::string_view name, ColorRgba color) { SetColor(PropertyToId(name), color); }
    ColorRgba GetColor(int id) const;
    ColorRgba GetColor(std::string_view name) const { return GetColor(PropertyToId(name)); }
    bool HasColor(int id) const;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToId(name)); }

    void SetTexture(int id, TexturePtr texture);
    void SetTexture(std::string_view name, TexturePtr texture) {
        SetTexture(PropertyToId(name), std::move(texture));
    }
    TexturePtr GetTexture(int id) const;
    TexturePtr GetTexture(std::string_view name) const { return GetTexture(PropertyToId(name)); }

    // Unlit surfaces show their colour as it is, whatever the light (effects, text, the sky).
    bool Unlit() const { return unlit_; }
    void SetUnlit(bool unlit);
    // Transparent surfaces blend with what is behind them by their alpha and draw after the
    // solid ones (glass, smoke).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Grows with every change, so a backend can tell when to upload again.
    std::uint64_t Version() const { return version_; }

private:
    template <class T>
    using Properties = std::vector<std::pair<int, T>>;

    std::string name_;
    Properties<ColorRgba> colors_;
    Properties<float> floats_;
    Properties<TexturePtr> textures_;
    bool unlit_ = false;
    bool transparent_ = false;
    std::uint64_t version_ = 0;
};

inline const int Material::BaseColor = Material::PropertyToId("_BaseColor");
inline const int Material::BaseMap = Material::PropertyToId("_BaseMap");

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace Platform
