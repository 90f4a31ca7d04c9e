#pragma once
/// Base of everything a handle can point at: game objects, transforms, components and loaded resources.

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{

class Object;
class GameObject;

/// Shared by an object and every handle to it; the engine clears mTarget when the object is destroyed.
struct ObjectAnchor
{
    Object* mTarget = nullptr;
};

class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's name; for components, the name of their game object.
    virtual const std::string& Name() const { return mName; }
    /// Renames the object (components rename their game object).
    virtual void SetName(std::string pName) { mName = std::move(pName); }

    /// Unique for the process, never reused.
    std::uint64_t InstanceId() const { return mInstanceId; }

    /// The anchor that handles share; empty target once the object is gone.
    const std::shared_ptr<ObjectAnchor>& Anchor() const { return mAnchor; }

    /// Removes a game object (with its children) or a component at the end of the frame, or after pDelay
    /// seconds of scaled time. Safe on objects already being destroyed; a null pointer is ignored.
    static void Destroy(Object* pObject, float pDelay = 0.0f);
    /// Removes the object at once. Not for use inside a frame's component callbacks on other objects.
    static void DestroyImmediate(Object* pObject);
    /// Moves the root of pObject's hierarchy to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* pObject);

protected:
    /// Makes every handle to this object read as empty.
    void ReleaseAnchor() { mAnchor->mTarget = nullptr; }

private:
    std::string mName;
    std::shared_ptr<ObjectAnchor> mAnchor;
    std::uint64_t mInstanceId;
};

} // namespace engine
