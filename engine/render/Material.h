#pragma once
/// Material: how a renderer on the same object draws its mesh: the shader, named by the renderer's own
/// name for it, and the textures bound to the shader's texture properties by property name.
///
/// The renderer binds each texture in Textures() to the shader property of the same name and uploads it
/// as Texture.h says; a property with no texture gets the shader's own default.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class FieldVisitor;

class Material final : public Component
{
    ENGINE_COMPONENT(Material)
public:
    /// Name of the shader the object is drawn with; empty for the renderer's plain flat shader.
    std::string mShader;

    /// Called by prefab loading and cloning: mShader. Bound textures are made at run time, so copies of
    /// the object start with none.
    void Visit(FieldVisitor& pVisitor) override;

    /// Binds pTexture to the shader property pName, replacing what was bound there; null unbinds.
    void SetTexture(const std::string& pName, std::shared_ptr<Texture2D> pTexture);
    /// The texture bound to pName, or null.
    std::shared_ptr<Texture2D> GetTexture(std::string_view pName) const;
    /// Every bound texture by property name.
    const std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Textures() const
    {
        return mTextures;
    }

private:
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> mTextures;
};

} // namespace engine
