/*
 * Turns pointer input into painted texels of a mask that a material displays. Start builds the
 * mask and binds it, and sets the flag without which Update does nothing. In each frame with the
 * pointer held, a ray from the main camera gives a hit, the hit becomes a texture coordinate, that
 * is scaled to texels, and PaintAt writes the clipped brush. The component and the material share
 * one texture object, so replacing the mask requires binding it again.
 */
#include "battle/camera/CreatTexture.h"

#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game
{

namespace
{

/// pValue truncated towards zero; far-off and non-finite points land where no brush reaches the texture.
std::int64_t Truncated(float pValue)
{
    // Converting a float outside the 64-bit range, or a NaN, to an integer is undefined, so values
    // are limited first. The limit is far beyond any texture, yet small enough that adding brush
    // and texture sizes cannot overflow. NaN needs its own branch because clamp would pass it
    // through.
    constexpr float kFar = 1.0e12f;
    if (std::isnan(pValue))
    {
        return static_cast<std::int64_t>(kFar);
    }
    return static_cast<std::int64_t>(std::clamp(pValue, -kFar, kFar));
}

} // namespace

void CreatTexture::Visit(engine::FieldVisitor& pVisitor)
{
    // The visited names are the keys in files, so renaming one breaks existing templates. MaskTex
    // and Mat are not visited because Start creates or finds them.
    Component::Visit(pVisitor);
    pVisitor.Field("layerMask", layerMask);
    pVisitor.Enum("pPAINTTYPE", pPAINTTYPE, {"BLOCK", "CIRCULAR"});
    pVisitor.Field("brushSize", brushSize);
    pVisitor.Field("PlaneColor", PlaneColor);
    pVisitor.Field("TextureSize_X", TextureSize_X);
    pVisitor.Field("TextureSize_Y", TextureSize_Y);
    pVisitor.Field("sd", sd);
    pVisitor.Field("GetShaderTextureName", GetShaderTextureName);
}

void CreatTexture::Start()
{
    // The mask is made before the material is checked, so it exists even when setup fails; mReady,
    // not MaskTex, tells whether setup succeeded.
    MaskTex = NewTexture(TextureSize_X, TextureSize_Y, MaskTex, PlaneColor);
    Mat = GetComponent<engine::Material>();
    if (!Mat || Mat->mShader != sd)
    {
        engine::Debug::LogError("This Shader {0},is Error", sd);
        return;
    }
    Mat->SetTexture(GetShaderTextureName, MaskTex);
    mReady = true;
}

void CreatTexture::Update()
{
    if (!mReady || MaskTex == nullptr)
    {
        return;
    }
    if (engine::Input::PointerHeld())
    {
        DrawPainter(layerMask, *MaskTex, pPAINTTYPE, brushSize);
        // PaintAt changes pixels without applying them, so one Apply after the whole brush marks
        // them for upload.
        MaskTex->Apply();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space))
    {
        // Clearing comes after painting, so if both happen in one frame the new stroke is lost
        // with the old mask. No Apply follows, because the renderer uploads a texture object when
        // it first sees it.
        ClearTexture(TextureSize_X, TextureSize_Y, MaskTex, PlaneColor);
        // The fresh mask is what the material shows from now on.
        if (engine::Material* material = Mat.Get(); material != nullptr)
        {
            material->SetTexture(GetShaderTextureName, MaskTex);
        }
    }
}

std::shared_ptr<engine::Texture2D> CreatTexture::NewTexture(std::shared_ptr<engine::Texture2D>& pTex,
                                                            engine::Color pCol)
{
    return NewTexture(kDefaultTextureSize, kDefaultTextureSize, pTex, pCol);
}

std::shared_ptr<engine::Texture2D> CreatTexture::NewTexture(int pWidth, int pHeight,
                                                            std::shared_ptr<engine::Texture2D>& pTex,
                                                            engine::Color pCol)
{
    ClearTexture(pWidth, pHeight, pTex, pCol);
    pTex->Apply();
    engine::Debug::Log("Is Create");
    return pTex;
}

void CreatTexture::ClearTexture(int pWidth, int pHeight, std::shared_ptr<engine::Texture2D>& pTex,
                                engine::Color pCol)
{
    // Makes a new object instead of refilling the old one, so any other holder of the previous
    // texture keeps its old pixels until it is given the new one.
    pTex = std::make_shared<engine::Texture2D>(pWidth, pHeight);
    pTex->Fill(pCol);
}

std::optional<engine::Vector2> CreatTexture::TextureCoord(const engine::RaycastHit& pHit)
{
    const engine::Collider* collider = pHit.mCollider.Get();
    if (!pHit.mHit || collider == nullptr)
    {
        return std::nullopt;
    }
    const engine::WorldShape shape = collider->GetWorldShape();
    const engine::Vector2 size = shape.Max() - shape.Min();
    // For a box from (-5, -3) to (5, 3) and a hit at (0, 1.5), the offset is (5, 4.5) and the size
    // (10, 6), which gives (0.5, 0.75). The bounding box is used for circles too.
    const engine::Vector2 offset = engine::Vector2(pHit.mPoint) - shape.Min();
    return engine::Vector2(size.x > 0.0f ? offset.x / size.x : 0.0f,
                           size.y > 0.0f ? offset.y / size.y : 0.0f);
}

std::optional<engine::Vector2> CreatTexture::GetWorldToTextureSpaceMatrix(int pLayerMask,
                                                                          const engine::Texture2D& pTex) const
{
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr)
    {
        return std::nullopt;
    }
    // The cast turns a mask of -1 into a value with every bit set, which selects all layers.
    const engine::RaycastHit hit = engine::Physics::Raycast(*camera, engine::Input::PointerPosition(),
                                                            static_cast<std::uint32_t>(pLayerMask));
    const std::optional<engine::Vector2> uv = TextureCoord(hit);
    if (!uv)
    {
        return std::nullopt;
    }
    // On a 1024 x 1024 mask, (0.5, 0.75) becomes texel (512, 768). A coordinate of exactly 1 gives
    // 1024, one past the last column, which the clipping in PaintAt handles.
    return engine::Vector2(uv->x * static_cast<float>(pTex.Width()),
                           uv->y * static_cast<float>(pTex.Height()));
}

void CreatTexture::DrawPainter(int pLayerMask, engine::Texture2D& pTex, PAINTTYPE pPainter,
                               int pPaintSize) const
{
    if (const std::optional<engine::Vector2> point = GetWorldToTextureSpaceMatrix(pLayerMask, pTex); point)
    {
        PaintAt(pTex, *point, pPainter, pPaintSize);
    }
}

void CreatTexture::PaintAt(engine::Texture2D& pTex, engine::Vector2 pPoint, PAINTTYPE pPainter,
                           int pPaintSize)
{
    const std::int64_t cx = Truncated(pPoint.x);
    const std::int64_t cy = Truncated(pPoint.y);
    // Widened to 64 bits so that squaring a large brush does not overflow: 50000 squared is
    // already too big for 32 bits. A size of zero or less makes the ranges below empty, so nothing
    // is painted.
    const std::int64_t size = pPaintSize;
    const std::int64_t width = pTex.Width();
    const std::int64_t height = pTex.Height();
    // The loops visit only the offsets that land in the texture, so a large brush costs what it paints.
    if (pPainter == PAINTTYPE::CIRCULAR)
    {
        // 1 <= cx - k < width and 1 <= cy - i < height.
        const std::int64_t iFrom = std::max(-size, cy - height + 1);
        const std::int64_t iTo = std::min(size - 1, cy - 1);
        const std::int64_t kFrom = std::max(-size, cx - width + 1);
        const std::int64_t kTo = std::min(size - 1, cx - 1);
        for (std::int64_t i = iFrom; i <= iTo; ++i)
        {
            for (std::int64_t k = kFrom; k <= kTo; ++k)
            {
                // The square of offsets is cut to a disc here. With size 2 at (1, 1), i and k each
                // run from -2 to 0 after clipping, and six of those nine offsets pass; (-2, -2)
                // fails because 8 exceeds 4. Offset -S is included but S is not, so the disc
                // reaches one texel further right and up.
                if (i * i + k * k <= size * size)
                {
                    pTex.SetPixel(static_cast<int>(cx - k), static_cast<int>(cy - i), kPaintColor);
                }
            }
        }
        return;
    }
    // 0 <= cx - i < width and 0 <= cy - j < height.
    const std::int64_t iFrom = std::max<std::int64_t>(0, cx - width + 1);
    // With size 32 and cx 10, i runs from 0 to 10 and paints columns 10 down to 0. With cx 1024 on
    // a mask 1024 wide, i starts at 1 and the first column painted is 1023.
    const std::int64_t iTo = std::min(size - 1, cx);
    const std::int64_t jFrom = std::max<std::int64_t>(0, cy - height + 1);
    const std::int64_t jTo = std::min(size - 1, cy);
    for (std::int64_t i = iFrom; i <= iTo; ++i)
    {
        for (std::int64_t j = jFrom; j <= jTo; ++j)
        {
            pTex.SetPixel(static_cast<int>(cx - i), static_cast<int>(cy - j), kPaintColor);
        }
    }
}

} // namespace game
