/*
 * Draws a ring, or part of one, by rebuilding a flat strip of quads when the shown fraction
 * changes. SetFraction limits and stores the value, and Build turns it into vertices and triangles
 * in one mesh, which is attached to the object's MeshFilter on the first build and refilled
 * afterwards. Changing a radius alone redraws nothing.
 */
#include "battle/units/HitPointRing.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace game
{

void HitPointRing::Visit(engine::FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("mOuterRadius", mOuterRadius);
    pVisitor.Field("mInnerRadius", mInnerRadius);
    pVisitor.Field("mZ", mZ);
    pVisitor.Field("mSegments", mSegments);
}

void HitPointRing::Awake()
{
    Build();
}

void HitPointRing::SetFraction(float pFraction)
{
    // NaN would pass through clamp unchanged, so a value that is not finite counts as 0.
    const float fraction = std::isfinite(pFraction) ? std::clamp(pFraction, 0.0f, 1.0f) : 0.0f;
    if (mMesh && fraction == mFraction)
    {
        return;
    }
    mFraction = fraction;
    Build();
}

void HitPointRing::Build()
{
    if (!mMesh)
    {
        mMesh = std::make_shared<engine::Mesh>();
        engine::MeshFilter* filter = GetGameObject().GetComponent<engine::MeshFilter>();
        if (filter == nullptr)
        {
            filter = GetGameObject().AddComponent<engine::MeshFilter>();
        }
        filter->SetMesh(mMesh);
    }
    // Whole segments of the ring's own size, the last one as wide as the arc needs, so a shrinking arc
    // keeps its roundness.
    const int whole = std::max(mSegments, 3);
    // 0.51 of 48 segments is 24.48, rounded up to 25 equal steps of about 7.34 degrees. The 1e-4
    // keeps rounding noise just above a whole number from adding a segment, and a tiny fraction
    // still gets one.
    const int count =
        mFraction > 0.0f ? std::max(1, static_cast<int>(std::ceil(mFraction * whole - 1e-4f))) : 0;
    const float sweep = mFraction * 2.0f * std::numbers::pi_v<float>;
    const float inner = std::clamp(mInnerRadius, 0.0f, mOuterRadius);
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    vertices.reserve(static_cast<std::size_t>(count + 1) * 2);
    triangles.reserve(static_cast<std::size_t>(count) * 6);
    // The test of count keeps an empty arc from dividing 0 by 0.
    for (int i = 0; i <= count && count > 0; ++i)
    {
        const float angle = sweep * static_cast<float>(i) / static_cast<float>(count);
        const float x = std::sin(angle);
        const float y = std::cos(angle);
        vertices.emplace_back(x * mOuterRadius, y * mOuterRadius, mZ);
        vertices.emplace_back(x * inner, y * inner, mZ);
    }
    for (int i = 0; i < count; ++i)
    {
        const int a = i * 2;
        // Outer vertices have even numbers and inner ones odd; segment 0 becomes triangles 0, 2, 1
        // and 1, 2, 3.
        triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    mMesh->SetVertices(std::move(vertices));
    mMesh->SetTriangles(triangles);
}

} // namespace game
