#pragma once
/// Position, rotation and scale of a game object, and its place in the hierarchy.

#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include <string_view>
#include <vector>

namespace engine
{

class GameObject;

class Transform final : public Object
{
public:
    explicit Transform(GameObject& pOwner) : mGameObject(&pOwner) {}

    /// The owning game object; lives exactly as long as this transform.
    GameObject& GetGameObject() const { return *mGameObject; }
    const std::string& Name() const override;
    void SetName(std::string pName) override;

    /// Position relative to the parent.
    Vector3 LocalPosition() const { return mLocalPosition; }
    void SetLocalPosition(Vector3 pPosition)
    {
        mLocalPosition = pPosition;
        Invalidate();
    }
    /// Rotation relative to the parent.
    Quaternion LocalRotation() const { return mLocalRotation; }
    void SetLocalRotation(Quaternion pRotation)
    {
        mLocalRotation = glm::normalize(pRotation);
        Invalidate();
    }
    /// Sets the local rotation from Euler angles in degrees.
    void SetLocalEulerAngles(Vector3 pDegrees) { SetLocalRotation(mathf::EulerDegrees(pDegrees)); }
    /// Scale relative to the parent.
    Vector3 LocalScale() const { return mLocalScale; }
    void SetLocalScale(Vector3 pScale)
    {
        mLocalScale = pScale;
        Invalidate();
    }

    /// World position.
    Vector3 Position() const;
    /// Moves the object so that its world position is pPosition.
    void SetPosition(Vector3 pPosition);
    /// World rotation.
    Quaternion Rotation() const;
    void SetRotation(Quaternion pRotation);
    /// Product of the scales up the hierarchy (exact when no parent is rotated and non-uniformly scaled).
    Vector3 LossyScale() const;

    /// The object's local +Y axis in world space.
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    /// Turns the object so that its +Y axis points along pUp.
    void SetUp(Vector3 pUp) { SetRotation(mathf::FromToRotation(Vector3(0, 1, 0), pUp)); }
    /// The object's local +X axis in world space.
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    /// The object's local +Z axis in world space.
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

    /// Local-to-world matrix; kept until this transform or one above it changes.
    const Matrix4& LocalToWorldMatrix() const;
    /// A local point expressed in world space.
    Vector3 TransformPoint(Vector3 pLocal) const;
    /// A world point expressed in this transform's local space.
    Vector3 InverseTransformPoint(Vector3 pWorld) const;

    /// Parent transform, or null for a root.
    Transform* Parent() const { return mParent; }
    /// Re-parents (null makes a root). With pWorldPositionStays the world placement is kept, else the
    /// local values are. Moves the object to the parent's scene. Refuses to create a cycle.
    void SetParent(Transform* pParent, bool pWorldPositionStays = true);
    /// Direct children in order.
    const std::vector<Transform*>& Children() const { return mChildren; }
    int ChildCount() const { return static_cast<int>(mChildren.size()); }
    /// Child at pIndex, or null when out of range.
    Transform* GetChild(int pIndex) const;
    /// Descendant by slash-separated path of names ("Terrains/Ground"), inactive ones included; null if none.
    Transform* Find(std::string_view pPath) const;
    /// Position among the parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int pIndex);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    /// Whether pAncestor is this transform or one of its ancestors.
    bool IsChildOf(const Transform& pAncestor) const;

private:
    /// Called by every change of the local values or the parent: this matrix and those of all
    /// descendants are stale. A valid matrix always has a valid parent matrix, so the walk stops at a
    /// stale one.
    void Invalidate();
    /// Detaches from the parent without keeping the world placement (the engine, destroying a tree).
    void DropParent();

    friend class GameObject;
    friend class Scene;
    friend class Engine;
    GameObject* mGameObject;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    Vector3 mLocalPosition{0.0f};
    Quaternion mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 mLocalScale{1.0f};
    /// The cached local-to-world matrix, valid while mWorldValid.
    mutable Matrix4 mWorld{1.0f};
    mutable bool mWorldValid = false;
};

} // namespace engine
