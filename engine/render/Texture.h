#pragma once
/// Texture2D: an RGBA8 image kept on the CPU, written texel by texel, that a renderer uploads and binds to
/// a material property (Material.h). Textures are shared between holders by std::shared_ptr.
///
/// Layout: texel (x, y) has x to the right and y up; row 0 is the bottom row, the texture coordinate
/// v = 0, which is also the first row OpenGL takes, so Pixels() uploads as it is.
///
/// Uploads: writes change only this copy and bump Revision(); Apply() marks the current pixels as the
/// ones to show. A renderer uploads Pixels() the first time it draws the texture and again whenever
/// AppliedRevision() differs from the revision it uploaded, so writes not yet applied stay unseen.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{

/// One texel as the renderer takes it: red, green, blue and alpha, 0..255 each.
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(const Color32&, const Color32&) = default;
};

class Texture2D final : public Object
{
public:
    /// Longest side a texture may have: phones' GPUs take it, and one such texture stays at 64 MB.
    static constexpr int kMaxSize = 4096;

    /// A pWidth x pHeight texture, every texel transparent black, revision 0, never applied. A side
    /// outside 0..kMaxSize gets one error line and the nearest allowed size.
    Texture2D(int pWidth, int pHeight);

    /// Number of columns.
    int Width() const { return mWidth; }
    /// Number of rows.
    int Height() const { return mHeight; }
    /// Whether (pX, pY) is a texel of this texture.
    bool Contains(int pX, int pY) const { return pX >= 0 && pX < mWidth && pY >= 0 && pY < mHeight; }

    /// Writes texel (pX, pY) as pColor (each channel limited to 0..1, rounded to the nearest 1/255) and
    /// bumps the revision; a point outside the texture writes nothing and leaves the revision.
    void SetPixel(int pX, int pY, Color pColor);
    /// Sets every texel to pColor and bumps the revision once.
    void Fill(Color pColor);
    /// Copies a pWidth x pHeight block of texels (4 bytes each, R G B A, rows from the bottom up) with its
    /// lower left corner at (pX, pY) and bumps the revision once; texels outside the texture are skipped,
    /// and a block wholly outside writes nothing and leaves the revision. pRgba must hold the whole block.
    void WriteBlock(int pX, int pY, int pWidth, int pHeight, std::span<const std::uint8_t> pRgba);
    /// Texel (pX, pY) as a colour (channels n / 255); transparent black outside the texture.
    Color GetPixel(int pX, int pY) const;
    /// Texel (pX, pY) as stored; transparent black outside the texture.
    Color32 GetPixel32(int pX, int pY) const;

    /// Called after a batch of writes: the pixels as they are now are the ones a renderer must show.
    void Apply()
    {
        mAppliedRevision = mRevision;
        ++mApplyCount;
    }
    /// Bumped by every write.
    std::uint64_t Revision() const { return mRevision; }
    /// The revision at the last Apply (0 before any).
    std::uint64_t AppliedRevision() const { return mAppliedRevision; }
    /// Number of Apply calls so far.
    std::uint64_t ApplyCount() const { return mApplyCount; }

    /// Four bytes a texel (R, G, B, A), Width() texels a row, rows from the bottom up.
    const std::vector<std::uint8_t>& Pixels() const { return mPixels; }

    /// pColor as stored in a texel.
    static Color32 ToColor32(Color pColor);

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint8_t> mPixels;
    std::uint64_t mRevision = 0;
    std::uint64_t mAppliedRevision = 0;
    std::uint64_t mApplyCount = 0;
};

} // namespace engine
