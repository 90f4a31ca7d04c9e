#pragma once
/// Component: behaviour attached to a game object. The engine calls its hooks in the order written down
/// in engine/core/FrameOrder.h.

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine
{

class GameObject;
class Transform;
class Collider;
class FieldVisitor;

/// Declares the registered type name of a component class; put it first in the class body.
#define ENGINE_COMPONENT(ClassName)                                                                          \
public:                                                                                                      \
    static constexpr std::string_view StaticTypeName()                                                       \
    {                                                                                                        \
        return #ClassName;                                                                                   \
    }                                                                                                        \
    std::string_view TypeName() const override                                                               \
    {                                                                                                        \
        return StaticTypeName();                                                                             \
    }                                                                                                        \
                                                                                                             \
private:

class Component : public Object
{
public:
    ~Component() override;

    /// The registered type name (the class name).
    virtual std::string_view TypeName() const { return "Component"; }

    /// Describes the fields that prefabs set and clones copy. Derived classes call their base first.
    virtual void Visit(FieldVisitor& pVisitor);

    /// The game object this component is attached to; valid for the component's whole life.
    GameObject& GetGameObject() const { return *mGameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const override;
    void SetName(std::string pName) override;
    /// The game object's tag.
    const std::string& Tag() const;
    bool CompareTag(std::string_view pTag) const;

    /// Whether the component itself is enabled (independent of its object's activation).
    bool Enabled() const { return mEnabled; }
    /// Enables or disables; runs OnEnable or OnDisable when the effective state changes.
    void SetEnabled(bool pEnabled);
    /// Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// Whether Destroy was requested for this component itself and has not completed yet.
    bool IsDestroyPending() const { return mDestroyPending; }

    /// Shortcut for GetGameObject().GetComponent<T>().
    template <class T> T* GetComponent() const;

    // Lifecycle hooks. Engine-called only; public so that the engine needs no friendship with every class.
    /// Once, when the object is first active (at creation, or at its first activation).
    virtual void Awake() {}
    /// Each time the component becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before the first Update, in the frame after the component first became active and enabled.
    virtual void Start() {}
    /// Every frame while active and enabled. A class that does not override it (see Make) stays out of
    /// the update pass; calling the base from an override is harmless.
    virtual void Update() {}
    /// Every frame after all Updates; the same rule as Update for the late pass.
    virtual void LateUpdate() {}
    /// Each time the component stops being active and enabled (also before OnDestroy).
    virtual void OnDisable() {}
    /// Once, when destroyed, if Awake ran.
    virtual void OnDestroy() {}
    /// When the application gains (true) or loses (false) focus; every awake component hears it.
    virtual void OnApplicationFocus(bool pFocus) { (void)pFocus; }
    /// When a trigger contact begins with pOther.
    virtual void OnTriggerEnter(Collider& pOther) { (void)pOther; }

    /// A new T that joins only the update passes whose hook T (or a base between) overrides, and hears
    /// trigger contacts only when it overrides OnTriggerEnter. AddComponent and the type registry create
    /// through it; a component made otherwise joins both passes and hears every contact.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static std::unique_ptr<T> Make()
    {
        auto made = std::make_unique<T>();
        Component& base = *made;
        base.mUpdateMask = static_cast<std::uint8_t>((InheritsBaseUpdate<T> ? 0 : MaskUpdate) |
                                                     (InheritsBaseLateUpdate<T> ? 0 : MaskLateUpdate) |
                                                     (InheritsBaseTriggerEnter<T> ? 0 : MaskTriggerEnter));
        return made;
    }
    /// Whether OnTriggerEnter may do anything: the physics step skips the others of an object it tells.
    bool HearsTriggers() const { return (mUpdateMask & MaskTriggerEnter) != 0; }

private:
    friend class GameObject;
    friend class Engine;
    static constexpr std::uint8_t MaskUpdate = 1;
    static constexpr std::uint8_t MaskLateUpdate = 2;
    static constexpr std::uint8_t MaskTriggerEnter = 4;

    // The type of &T::Update names the class that declares the hook T sees; an inaccessible
    // override (private in T) reads as overridden.
    template <class T> static constexpr bool InheritsBaseUpdate = requires
    {
        requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    };
    template <class T> static constexpr bool InheritsBaseLateUpdate = requires
    {
        requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    };

    template <class T> static constexpr bool InheritsBaseTriggerEnter = requires
    {
        requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
    };

    GameObject* mGameObject = nullptr;
    std::size_t mListIndex = SIZE_MAX;
    /// Place in the engine's Update and LateUpdate lists (SIZE_MAX when not in one).
    std::size_t mPassIndex[2] = {SIZE_MAX, SIZE_MAX};
    std::uint8_t mUpdateMask = MaskUpdate | MaskLateUpdate | MaskTriggerEnter;
    bool mEnabled = true;
    bool mAwakeCalled = false;
    bool mEnableCalled = false;
    bool mStartCalled = false;
    bool mStartQueued = false;
    bool mDestroyPending = false;
};

} // namespace engine
