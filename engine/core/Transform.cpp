/*
 * Keeps the parent and child links of the hierarchy, and derives world placement from the local
 * position, rotation and scale. World matrices are built on demand and cached; a change of
 * placement or parent drops the cache of the whole subtree. SetParent ties this to the scenes: it
 * moves ownership and root entries along with the links, then has the game object refresh its
 * active state.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

namespace engine
{

const std::string& Transform::Name() const
{
    return mGameObject->Name();
}

void Transform::SetName(std::string pName)
{
    mGameObject->SetName(std::move(pName));
}

const Matrix4& Transform::LocalToWorldMatrix() const
{
    if (!mWorldValid)
    {
        // Applied right to left: a point is scaled, then rotated, then moved, and only then placed
        // by the parent.
        const Matrix4 local = glm::translate(Matrix4(1.0f), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                              glm::scale(Matrix4(1.0f), mLocalScale);
        mWorld = mParent != nullptr ? mParent->LocalToWorldMatrix() * local : local;
        mWorldValid = true;
    }
    return mWorld;
}

void Transform::Invalidate()
{
    // Stopping here is sound because building a matrix first builds those of all its ancestors. A
    // stale transform therefore has no descendant with a valid cache, and repeated changes in one
    // frame don't walk the subtree again.
    if (!mWorldValid)
    {
        return;
    }
    mWorldValid = false;
    for (Transform* child : mChildren)
    {
        child->Invalidate();
    }
}

// Only unlinks from the parent; it does not enter the object among the scene's roots, as SetParent
// does. The local values stay, so the world placement changes.
void Transform::DropParent()
{
    if (mParent == nullptr)
    {
        return;
    }
    auto& siblings = mParent->mChildren;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    mParent = nullptr;
    Invalidate();
}

Vector3 Transform::Position() const
{
    if (mParent == nullptr)
    {
        return mLocalPosition;
    }
    // The parent's matrix is enough, since a transform's own rotation and scale don't move its
    // origin. With a parent at x = 10 scaled by 2, local x = 1 gives 12.
    return Vector3(mParent->LocalToWorldMatrix() * Vector4(mLocalPosition, 1.0f));
}

void Transform::SetPosition(Vector3 pPosition)
{
    if (mParent == nullptr)
    {
        SetLocalPosition(pPosition);
        return;
    }
    SetLocalPosition(Vector3(glm::inverse(mParent->LocalToWorldMatrix()) * Vector4(pPosition, 1.0f)));
}

Quaternion Transform::Rotation() const
{
    return mParent != nullptr ? mParent->Rotation() * mLocalRotation : mLocalRotation;
}

void Transform::SetRotation(Quaternion pRotation)
{
    const Quaternion q = glm::normalize(pRotation);
    const Quaternion local = mParent != nullptr ? glm::normalize(glm::inverse(mParent->Rotation()) * q) : q;
    // Walkers set their turn every frame and mostly keep it: the same bits leave the cached matrices of
    // this transform and its children true.
    if (std::memcmp(&local, &mLocalRotation, sizeof(Quaternion)) == 0)
    {
        return;
    }
    mLocalRotation = local;
    Invalidate();
}

// Multiplies the scales axis by axis up the chain and leaves rotations out, so under a turned,
// unevenly scaled parent it only approximates the real stretch.
Vector3 Transform::LossyScale() const
{
    return mParent != nullptr ? mParent->LossyScale() * mLocalScale : mLocalScale;
}

Vector3 Transform::TransformPoint(Vector3 pLocal) const
{
    return Vector3(LocalToWorldMatrix() * Vector4(pLocal, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 pWorld) const
{
    return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(pWorld, 1.0f));
}

Transform* Transform::GetChild(int pIndex) const
{
    if (pIndex < 0 || pIndex >= static_cast<int>(mChildren.size()))
    {
        return nullptr;
    }
    return mChildren[static_cast<std::size_t>(pIndex)];
}

// Descends one name at a time and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path yields null, not this transform.
Transform* Transform::Find(std::string_view pPath) const
{
    const Transform* node = this;
    while (!pPath.empty())
    {
        const std::size_t slash = pPath.find('/');
        const std::string_view head = pPath.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : node->mChildren)
        {
            if (child->Name() == head)
            {
                next = child;
                break;
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        node = next;
        pPath = slash == std::string_view::npos ? std::string_view() : pPath.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform& pAncestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->mParent)
    {
        if (t == &pAncestor)
        {
            return true;
        }
    }
    return false;
}

void Transform::SetParent(Transform* pParent, bool pWorldPositionStays)
{
    if (pParent == mParent)
    {
        return;
    }
    // IsChildOf also holds for the transform itself, so this refuses self-parenting as well as a
    // loop.
    if (pParent != nullptr && pParent->IsChildOf(*this))
    {
        Debug::LogError("SetParent refused: \"{}\" cannot become a child of its own descendant.",
                        Debug::Escaped(Name()));
        return;
    }
    Scene& fromScene = mGameObject->GetScene();
    Scene* toScene = pParent != nullptr ? &pParent->GetGameObject().GetScene() : &fromScene;
    if (toScene->IsLive() != fromScene.IsLive())
    {
        Debug::LogError("SetParent refused: \"{}\" cannot move between a template and a running scene.",
                        Debug::Escaped(Name()));
        return;
    }

    // Read before any link changes, because all three are computed through the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    if (mParent != nullptr)
    {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    else
    {
        fromScene.RemoveRoot(*mGameObject);
    }

    if (toScene != &fromScene)
    {
        // Inactive objects must move too, hence true. Only the owning pointers change lists; the
        // objects stay at their addresses, so the walk and the child links remain valid. Adopt
        // also points each object at its new scene.
        mGameObject->VisitTree(true,
                               [&](const GameObject& pNode)
                               {
                                   auto& node = const_cast<GameObject&>(pNode);
                                   toScene->Adopt(fromScene.Release(node));
                                   return true;
                               });
    }

    mParent = pParent;
    Invalidate();
    if (pParent != nullptr)
    {
        pParent->mChildren.push_back(this);
    }
    else
    {
        // Without a parent the scene is unchanged, so the object becomes the last root of the
        // scene it was in.
        toScene->AddRoot(*mGameObject);
    }

    if (pWorldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The local scale is the world scale divided by the new parent's: 6 under a parent of 2
        // becomes 3. On an axis where the parent's scale is 0, the world value is used undivided.
        const Vector3 parentScale = pParent != nullptr ? pParent->LossyScale() : Vector3(1.0f);
        SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Comes last because it can run component hooks, which should find the new parent, scene and
    // placement in full.
    mGameObject->RefreshActivation();
}

int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>* siblings = mParent != nullptr ? &mParent->mChildren : nullptr;
    if (siblings != nullptr)
    {
        return static_cast<int>(std::find(siblings->begin(), siblings->end(), this) - siblings->begin());
    }
    // RootObjects closes the holes first, so the position found counts real roots only.
    const auto& roots = mGameObject->GetScene().RootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), mGameObject) - roots.begin());
}

void Transform::SetSiblingIndex(int pIndex)
{
    if (mParent != nullptr)
    {
        auto& siblings = mParent->mChildren;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        // Clamped after the erase, so pIndex is the final position: moving A to 2 in [A, B, C]
        // leaves [B, C], and inserting at 2 gives [B, C, A].
        const int clamped = std::clamp(pIndex, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + clamped, this);
        return;
    }
    Scene& scene = mGameObject->GetScene();
    scene.RemoveRoot(*mGameObject);
    // For roots AddRoot does the range check, and there a negative index means last, whereas a
    // child would go first.
    scene.AddRoot(*mGameObject, pIndex);
}

void Transform::SetAsLastSibling()
{
    // Larger than any real sibling count, so a child is clamped to the end and a root is appended.
    SetSiblingIndex(1 << 30);
}

} // namespace engine
