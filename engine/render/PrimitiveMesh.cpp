#include "engine/render/PrimitiveMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/FieldVisitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>
#include <tuple>
#include <vector>

namespace engine
{

namespace
{

constexpr float kTau = 6.283185307179586f;
constexpr float kPi = kTau / 2.0f;

/// Sum of the edge cross products: twice the area times the unit normal of a planar polygon, with the
/// sign of cross(b - a, c - a) for a convex one, and no trouble with a short first edge.
Vector3 NewellNormal(std::span<const Vector3> pCorners)
{
    Vector3 sum(0.0f);
    for (std::size_t i = 0; i < pCorners.size(); ++i)
    {
        sum += glm::cross(pCorners[i], pCorners[(i + 1) % pCorners.size()]);
    }
    return sum;
}

/// Writes flat faces of a solid laid out in the unit cube (-0.5..0.5 on each axis), placed by size and
/// offset. Orientation is settled in the unit cube, where no face is degenerate.
class FaceWriter
{
public:
    FaceWriter(Mesh::Writer& pOut, Vector3 pSize, Vector3 pOffset)
        : mOut(pOut), mSize(pSize), mOffset(pOffset)
    {
        mOut.Vertices().clear();
        mOut.Triangles().clear();
        mOut.Normals().clear();
    }

    /// Adds a convex face given by its unit-cube corners in either winding; it is turned to face along
    /// pOutward (for a closed solid around the origin, its centroid).
    void Face(std::span<const Vector3> pCorners, Vector3 pOutward)
    {
        const Vector3 unitNormal = NewellNormal(pCorners);
        const bool reversed = glm::dot(unitNormal, pOutward) < 0.0f;
        const std::size_t first = mOut.Vertices().size();
        for (std::size_t i = 0; i < pCorners.size(); ++i)
        {
            const Vector3 corner = pCorners[reversed ? pCorners.size() - 1 - i : i];
            mOut.Vertices().push_back(corner * mSize + mOffset);
        }
        // Scaling by a positive size keeps the orientation; a size of 0 flattens some faces to nothing,
        // and those keep the direction they had in the unit cube.
        Vector3 normal = NewellNormal(std::span<const Vector3>(mOut.Vertices()).subspan(first));
        const float length = glm::length(normal);
        normal = length > 1e-12f ? normal / length : glm::normalize(reversed ? -unitNormal : unitNormal);
        mOut.Normals().insert(mOut.Normals().end(), pCorners.size(), normal);
        const auto base = static_cast<int>(first);
        for (int i = 1; i + 1 < static_cast<int>(pCorners.size()); ++i)
        {
            mOut.Triangles().insert(mOut.Triangles().end(), {base, base + i, base + i + 1});
        }
    }

    /// A closed solid's face, turned away from the origin.
    void Face(std::span<const Vector3> pCorners)
    {
        Vector3 centroid(0.0f);
        for (const Vector3& corner : pCorners)
        {
            centroid += corner;
        }
        Face(pCorners, centroid);
    }

private:
    Mesh::Writer& mOut;
    Vector3 mSize;
    Vector3 mOffset;
};

/// A ring of pSegments points of radius 0.5 around the z axis at height pZ, starting on +x.
std::vector<Vector3> Ring(int pSegments, float pZ)
{
    std::vector<Vector3> ring;
    ring.reserve(static_cast<std::size_t>(pSegments));
    for (int k = 0; k < pSegments; ++k)
    {
        const float angle = kTau * static_cast<float>(k) / static_cast<float>(pSegments);
        ring.emplace_back(0.5f * std::cos(angle), 0.5f * std::sin(angle), pZ);
    }
    return ring;
}

void WriteBox(FaceWriter& pFaces)
{
    // Each axis' two faces: the corners of the square the other two axes span.
    for (int axis = 0; axis < 3; ++axis)
    {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-0.5f, 0.5f})
        {
            std::array<Vector3, 4> corners{};
            const std::array<Vector2, 4> square{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
            for (std::size_t i = 0; i < corners.size(); ++i)
            {
                corners[i][axis] = side;
                corners[i][u] = square[i].x;
                corners[i][v] = square[i].y;
            }
            pFaces.Face(corners);
        }
    }
}

void WriteQuad(FaceWriter& pFaces)
{
    const std::array<Vector3, 4> corners{
        {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}};
    pFaces.Face(corners, Vector3(0.0f, 0.0f, -1.0f));
}

/// The two caps and the side quads joining two copies of pOutline, at z = -0.5 and z = 0.5.
void WriteExtrusion(FaceWriter& pFaces, const std::vector<Vector3>& pOutline)
{
    std::vector<Vector3> top = pOutline;
    std::vector<Vector3> bottom = pOutline;
    for (std::size_t i = 0; i < pOutline.size(); ++i)
    {
        top[i].z = -0.5f;
        bottom[i].z = 0.5f;
    }
    pFaces.Face(top);
    pFaces.Face(bottom);
    for (std::size_t i = 0; i < pOutline.size(); ++i)
    {
        const std::size_t next = (i + 1) % pOutline.size();
        const std::array<Vector3, 4> side{top[i], top[next], bottom[next], bottom[i]};
        pFaces.Face(side);
    }
}

void WriteCone(FaceWriter& pFaces, int pSegments)
{
    const std::vector<Vector3> base = Ring(pSegments, 0.5f);
    const Vector3 apex(0.0f, 0.0f, -0.5f);
    pFaces.Face(base);
    for (std::size_t i = 0; i < base.size(); ++i)
    {
        const std::array<Vector3, 3> side{base[i], base[(i + 1) % base.size()], apex};
        pFaces.Face(side);
    }
}

void WriteSphere(FaceWriter& pFaces, int pSegments)
{
    // Rings from the -z pole (ring 0) to the +z pole (ring `rings`); the corners of a band's cell lie in
    // one plane, so every cell is one flat face, a triangle at the poles.
    const int rings = std::max(2, pSegments / 2);
    auto point = [&](int pRing, int pSegment)
    {
        const float polar = kPi * static_cast<float>(pRing) / static_cast<float>(rings);
        const float angle = kTau * static_cast<float>(pSegment % pSegments) / static_cast<float>(pSegments);
        return Vector3(0.5f * std::sin(polar) * std::cos(angle), 0.5f * std::sin(polar) * std::sin(angle),
                       -0.5f * std::cos(polar));
    };
    for (int ring = 0; ring < rings; ++ring)
    {
        for (int k = 0; k < pSegments; ++k)
        {
            if (ring == 0)
            {
                const std::array<Vector3, 3> cell{point(0, 0), point(1, k), point(1, k + 1)};
                pFaces.Face(cell);
            }
            else if (ring == rings - 1)
            {
                const std::array<Vector3, 3> cell{point(ring, k), point(ring, k + 1), point(rings, 0)};
                pFaces.Face(cell);
            }
            else
            {
                const std::array<Vector3, 4> cell{point(ring, k), point(ring, k + 1), point(ring + 1, k + 1),
                                                  point(ring + 1, k)};
                pFaces.Face(cell);
            }
        }
    }
}

} // namespace

void PrimitiveMesh::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Enum("mShape", mShape, {"Box", "Cylinder", "Cone", "Sphere", "Quad", "Prism"});
    pVisitor.Field("mSize", mSize);
    pVisitor.Field("mSegments", mSegments);
    pVisitor.Field("mOffset", mOffset);
}

void PrimitiveMesh::Awake()
{
    Rebuild();
}

void PrimitiveMesh::CheckFields()
{
    if (mSegments < kMinSegments || mSegments > kMaxSegments)
    {
        const int clamped = std::clamp(mSegments, kMinSegments, kMaxSegments);
        Debug::LogWarning("PrimitiveMesh on \"{}\": {} segments is outside {}..{}; using {}.",
                          Debug::Escaped(Name()), mSegments, kMinSegments, kMaxSegments, clamped);
        mSegments = clamped;
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        float& extent = mSize[axis];
        if (!std::isfinite(extent) || extent < 0.0f)
        {
            Debug::LogWarning("PrimitiveMesh on \"{}\": size {} along {} is not a size; using 0.",
                              Debug::Escaped(Name()), extent, "xyz"[axis]);
            extent = 0.0f;
        }
    }
}

namespace
{

/// Built meshes by shape, size, segments and offset: every unit of a template draws the same few meshes,
/// so a copy made in the middle of a battle costs a lookup, not a build.
struct PrimitiveMeshCache
{
    using Key = std::tuple<int, float, float, float, int, float, float, float>;
    std::map<Key, std::shared_ptr<Mesh>> mMeshes;
};

} // namespace

void PrimitiveMesh::Rebuild()
{
    CheckFields();
    const PrimitiveMeshCache::Key key{
        static_cast<int>(mShape), mSize.x, mSize.y, mSize.z, mSegments, mOffset.x, mOffset.y, mOffset.z};
    std::shared_ptr<Mesh>& cached = Engine::Get().State<PrimitiveMeshCache>().mMeshes[key];
    if (cached == nullptr)
    {
        cached = std::make_shared<Mesh>();
        Mesh::Writer writer(*cached);
        FaceWriter faces(writer, mSize, mOffset);
        switch (mShape)
        {
        case PrimitiveShape::Box:
            WriteBox(faces);
            break;
        case PrimitiveShape::Cylinder:
            WriteExtrusion(faces, Ring(mSegments, 0.0f));
            break;
        case PrimitiveShape::Cone:
            WriteCone(faces, mSegments);
            break;
        case PrimitiveShape::Sphere:
            WriteSphere(faces, mSegments);
            break;
        case PrimitiveShape::Quad:
            WriteQuad(faces);
            break;
        case PrimitiveShape::Prism:
            WriteExtrusion(faces, {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.0f, 0.5f, 0.0f}});
            break;
        }
        // Every shape but the quad is a closed solid, its faces turned outward; a zero size flattens it
        // into a sheet seen from both sides.
        cached->SetClosed(mShape != PrimitiveShape::Quad && mSize.x > 0.0f && mSize.y > 0.0f &&
                          mSize.z > 0.0f);
    }
    mMesh = cached;
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (filter == nullptr)
    {
        filter = GetGameObject().AddComponent<MeshFilter>();
    }
    filter->SetMesh(mMesh);
}

} // namespace engine
