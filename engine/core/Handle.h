#pragma once
/// Handle<T>: the only way game code keeps a reference across frames. It reads as empty as soon as its
/// target is destroyed, so a timer, tween or ad callback holding one can never touch a dead object.

#include "engine/core/Contract.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine
{

class FieldVisitor;

template <class T> class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// Refers to pTarget (or to nothing when null).
    Handle(T* pTarget)
    {
        if (pTarget != nullptr)
        {
            mAnchor = static_cast<const Object*>(pTarget)->Anchor();
        }
    }
    /// Refers to pTarget.
    Handle(T& pTarget) : Handle(&pTarget) {}
    /// Widening conversion from a handle of a derived type.
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& pOther) : mAnchor(pOther.Anchor()) {}

    /// The target, or null once it is destroyed (or when the handle was never set).
    T* Get() const
    {
        if (!mAnchor || mAnchor->mTarget == nullptr)
        {
            return nullptr;
        }
        return static_cast<T*>(mAnchor->mTarget);
    }
    /// The target; dereferencing an empty handle is a programmer error (checked in debug builds).
    T* operator->() const
    {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr);
        return target;
    }
    T& operator*() const
    {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr);
        return *target;
    }
    /// Whether the target is still alive.
    explicit operator bool() const { return Get() != nullptr; }
    /// Whether the handle is empty (never set or target gone).
    bool IsEmpty() const { return Get() == nullptr; }
    /// Forgets the target.
    void Reset() { mAnchor.reset(); }

    const std::shared_ptr<ObjectAnchor>& Anchor() const { return mAnchor; }

    /// Two handles are equal when they name the same live target, or both are empty.
    friend bool operator==(const Handle& pA, const Handle& pB) { return pA.Get() == pB.Get(); }
    friend bool operator==(const Handle& pA, std::nullptr_t) { return pA.Get() == nullptr; }

private:
    template <class U> friend class Handle;
    friend class FieldVisitor; // reads and writes references of described fields
    std::shared_ptr<ObjectAnchor> mAnchor;
};

/// Narrowing conversion: a handle to the same target when it is a U, else an empty handle.
template <class U, class T> Handle<U> HandleCast(const Handle<T>& pHandle)
{
    return Handle<U>(dynamic_cast<U*>(pHandle.Get()));
}

} // namespace engine
