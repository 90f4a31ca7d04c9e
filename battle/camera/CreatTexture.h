#pragma once
/// CreatTexture: lets the pointer paint into a mask texture that the object's material reads under the
/// shader property GetShaderTextureName ("_MaskTex"). While the primary pointer is held, the texels under
/// it turn opaque green with a square or round brush; the space key puts a fresh mask in place.
///
/// What the renderer must do with the mask: draw the object with its Material's shader (sd) and bind the
/// texture found under GetShaderTextureName to that property, uploading Texture2D::Pixels() when it first
/// sees a texture and again whenever its AppliedRevision() changes (Texture.h); a clear binds a new
/// texture object. Texel (0, 0) is the texture coordinate (0, 0), the bottom-left corner.
///
/// Pointer to texels: the ray from the main camera through the pointer meets the board plane z = 0 and
/// the collider there (PhysicsWorld::Raycast). The engine's colliders are flat boxes and circles, so a hit
/// has the texture coordinate of a quad spread over the collider's bounding box, u along +x and v along
/// +y, as a PrimitiveMesh Quad of that size facing the camera is drawn.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class FieldVisitor;
class Material;
class Texture2D;
struct RaycastHit;
} // namespace engine

namespace game
{

// NOLINTBEGIN(readability-identifier-naming): the brush names of the game's templates.
/// Brush shape of CreatTexture; the names are the values in files.
enum class PAINTTYPE
{
    /// An S x S square below and to the left of the pointer.
    BLOCK = 0,
    /// A disc of radius S around the pointer.
    CIRCULAR = 1,
};
// NOLINTEND(readability-identifier-naming)

class CreatTexture : public engine::Component
{
    ENGINE_COMPONENT(CreatTexture)
public:
    /// Colour of every painted texel: opaque green.
    static constexpr engine::Color kPaintColor{0.0f, 1.0f, 0.0f, 1.0f};
    /// Side of the texture the short NewTexture makes.
    static constexpr int kDefaultTextureSize = 512;

    // NOLINTBEGIN(readability-identifier-naming): the field names of the game's templates.
    /// Layers the painting ray cast considers: bit i for layer i; -1 (every bit) for all layers.
    int layerMask = -1;
    /// Brush shape.
    PAINTTYPE pPAINTTYPE = PAINTTYPE::BLOCK;
    /// Brush size S in texels.
    int brushSize = 32;
    /// Colour of a fresh mask.
    engine::Color PlaneColor = engine::Color::Black();
    /// Mask width in texels.
    int TextureSize_X = 1024;
    /// Mask height in texels.
    int TextureSize_Y = 1024;
    /// The mask; made when the component starts, replaced by each clear.
    std::shared_ptr<engine::Texture2D> MaskTex;
    /// The material on the same object, found when the component starts.
    engine::Handle<engine::Material> Mat;
    /// Name of the shader the material must use.
    std::string sd;
    /// Shader property that receives the mask.
    std::string GetShaderTextureName = "_MaskTex";
    // NOLINTEND(readability-identifier-naming)

    /// Called by prefab loading and cloning: layerMask, pPAINTTYPE ("BLOCK", "CIRCULAR"), brushSize,
    /// PlaneColor, TextureSize_X, TextureSize_Y, sd, GetShaderTextureName.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Before the first frame: makes the mask and binds it to the material; a material whose shader is not
    /// sd (or none) logs "This Shader {sd},is Error" and the component does nothing from then on.
    void Start() override;
    /// Every frame once set up: paints while the pointer is held, then uploads; the space key then clears
    /// the mask and binds the fresh one to the material.
    void Update() override;

    /// Makes pTex a new kDefaultTextureSize square texture filled with pCol, applies it, logs "Is Create"
    /// and returns it.
    virtual std::shared_ptr<engine::Texture2D> NewTexture(std::shared_ptr<engine::Texture2D>& pTex,
                                                          engine::Color pCol);
    /// Makes pTex a new pWidth x pHeight texture filled with pCol, applies it, logs "Is Create" and
    /// returns it.
    virtual std::shared_ptr<engine::Texture2D>
    NewTexture(int pWidth, int pHeight, std::shared_ptr<engine::Texture2D>& pTex, engine::Color pCol);
    /// The filling step of both NewTexture forms: pTex becomes a new pWidth x pHeight texture filled with
    /// pCol, not yet applied.
    static void ClearTexture(int pWidth, int pHeight, std::shared_ptr<engine::Texture2D>& pTex,
                             engine::Color pCol);

    /// The texel point under the pointer: the hit's texture coordinate times pTex's width and height, for
    /// the ray from the main camera against the layers in pLayerMask; nothing when there is no main camera
    /// or the ray hits nothing.
    std::optional<engine::Vector2> GetWorldToTextureSpaceMatrix(int pLayerMask,
                                                                const engine::Texture2D& pTex) const;
    /// Paints the brush pPainter of size pPaintSize into pTex at the texel point under the pointer; paints
    /// nothing when GetWorldToTextureSpaceMatrix finds no point. Does not apply.
    void DrawPainter(int pLayerMask, engine::Texture2D& pTex, PAINTTYPE pPainter, int pPaintSize) const;

    /// The writes of DrawPainter at texel point pPoint, each coordinate truncated towards zero to (cx, cy):
    /// CIRCULAR writes (cx - k, cy - i) for i, k in -S..S-1 with i^2 + k^2 <= S^2, within columns and rows
    /// 1..size-1 (column and row 0 are never painted); BLOCK writes (cx - i, cy - j) for i, j in 0..S-1
    /// that lie in the texture.
    static void PaintAt(engine::Texture2D& pTex, engine::Vector2 pPoint, PAINTTYPE pPainter, int pPaintSize);
    /// The texture coordinate (u, v) of a hit: where its point lies in the hit collider's bounding box,
    /// (0, 0) at the lower-left corner and (1, 1) at the upper right; nothing for a miss or a collider
    /// that is gone. A box with no width (or height) gives u (or v) 0.
    static std::optional<engine::Vector2> TextureCoord(const engine::RaycastHit& pHit);

private:
    /// Set up without error: painting and clearing run.
    bool mReady = false;
};

} // namespace game
