#pragma once
/// PrimitiveMesh: gives its object's MeshFilter a mesh built from a simple solid, so that templates can
/// describe models from boxes, cylinders and the like instead of shipping mesh files.
///
/// Orientation: the battle board is the XY plane with its ground at z = 0, and the camera looks along +Z
/// from negative z, so "up out of the ground" is -Z. Round shapes and the prism stand along z: a Cylinder
/// or Cone has its diameters along x and y and its height along z, and a Cone's apex is its -z end (its
/// base the +z end), so mOffset (0, 0, -height / 2) stands it on the ground pointing up. The Prism's
/// triangle lies in the XY plane, as the camera sees it: its base edge at -y, its apex at +y, its depth
/// along z. A Quad is a rectangle in the XY plane facing -Z, toward the camera; mSize.z does not apply.
///
/// Flat shading: every face has vertices and a normal of its own, so lighting shows the edges. Each
/// triangle is wound the way Mesh::RecalculateNormals reads it (its normal is cross(b - a, c - a)).

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine
{

class FieldVisitor;

/// The solids a PrimitiveMesh builds; values are the enum's names in files.
enum class PrimitiveShape
{
    Box,
    Cylinder,
    Cone,
    Sphere,
    Quad,
    Prism,
};

class PrimitiveMesh final : public Component
{
    ENGINE_COMPONENT(PrimitiveMesh)
public:
    /// Fewest segments a round shape takes.
    static constexpr int kMinSegments = 3;
    /// Most segments a round shape takes: more would only cost vertices at the sizes the game draws.
    static constexpr int kMaxSegments = 128;

    /// Which solid.
    PrimitiveShape mShape = PrimitiveShape::Box;
    /// Full extents along x, y and z in object units; for a Cylinder, Cone or Sphere the diameters along
    /// x and y and the height along z.
    Vector3 mSize{1.0f};
    /// Segments around a Cylinder, Cone or Sphere (a Sphere has half as many rings, at least 2).
    int mSegments = 16;
    /// Centre of the solid's bounds in object space.
    Vector3 mOffset{0.0f};

    /// Called by prefab loading and cloning: mShape ("Box", "Cylinder", "Cone", "Sphere", "Quad",
    /// "Prism"), mSize, mSegments, mOffset.
    void Visit(FieldVisitor& pVisitor) override;
    /// Called once when the object is first active, in copies too: builds the mesh (see Rebuild).
    void Awake() override;

    /// Called at Awake and by code that changed the fields since: takes the mesh of these fields (built
    /// once per engine and shared by every PrimitiveMesh with the same fields, so it must not be
    /// written to) and hands it to the object's MeshFilter, adding one when there is none. A segment count
    /// outside kMinSegments..kMaxSegments, or a size that is negative or not finite, gets one warning and is
    /// corrected in the field (clamped, or 0), so later rebuilds stay quiet.
    void Rebuild();
    /// The mesh of the last build, or null before the first; shared, read-only.
    const std::shared_ptr<Mesh>& GetMesh() const { return mMesh; }

private:
    /// Corrects fields a file got wrong, with a warning for each.
    void CheckFields();

    std::shared_ptr<Mesh> mMesh;
};

} // namespace engine
