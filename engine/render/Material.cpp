/*
 * Holds a shader and a set of named, shared textures. Visit passes on only the shader, so the
 * textures have to be set through SetTexture.
 */
#include "engine/render/Material.h"

#include "engine/resources/FieldVisitor.h"

namespace engine
{

void Material::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mShader", mShader);
}

void Material::SetTexture(const std::string& pName, std::shared_ptr<Texture2D> pTexture)
{
    // Null removes the name, so GetTexture then answers as if it was never set.
    if (pTexture == nullptr)
    {
        mTextures.erase(pName);
        return;
    }
    mTextures[pName] = std::move(pTexture);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view pName) const
{
    const auto it = mTextures.find(pName);
    return it == mTextures.end() ? nullptr : it->second;
}

} // namespace engine
