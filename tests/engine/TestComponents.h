#pragma once
// Small components that record what the engine does to them.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldVisitor.h"

#include <string>
#include <vector>

namespace enginetest
{

/// The hook calls one engine saw.
struct HookJournal
{
    std::vector<std::string> mEntries;
};

/// The running engine's journal of hook calls, "Name.Hook" in order; each engine starts with an empty one.
inline std::vector<std::string>& Journal()
{
    return engine::Engine::Get().State<HookJournal>().mEntries;
}

class Recorder : public engine::Component
{
    ENGINE_COMPONENT(Recorder)
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        ++mUpdates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    int mUpdates = 0;

private:
    void Note(const char* pHook) { Journal().push_back(Name() + "." + pHook); }
};

/// Described fields of every kind, plus a runtime field that clones must not copy.
class Sample : public engine::Component
{
    ENGINE_COMPONENT(Sample)
public:
    enum class Camp
    {
        Empty,
        Blue,
        Red
    };
    void Visit(engine::FieldVisitor& pVisitor) override
    {
        Component::Visit(pVisitor);
        pVisitor.Field("mFlag", mFlag);
        pVisitor.Field("mCount", mCount);
        pVisitor.Field("mSpeed", mSpeed);
        pVisitor.Field("mLabel", mLabel);
        pVisitor.Field("mOffset", mOffset);
        pVisitor.Field("mTint", mTint);
        pVisitor.Field("mSteps", mSteps);
        pVisitor.Enum("mCamp", mCamp, {"Empty", "Blue", "Red"});
        pVisitor.Field("mTarget", mTarget);
        pVisitor.Field("mPeer", mPeer);
        pVisitor.Field("mTargets", mTargets);
    }
    bool mFlag = false;
    int mCount = 0;
    float mSpeed = 1.0f;
    std::string mLabel;
    engine::Vector3 mOffset{0.0f};
    engine::Color mTint;
    std::vector<int> mSteps;
    Camp mCamp = Camp::Empty;
    engine::Handle<engine::GameObject> mTarget;
    engine::Handle<Sample> mPeer;
    std::vector<engine::Handle<engine::Transform>> mTargets;
    int mRuntimeHits = 0; // not described
};

/// A component whose Update does nothing but exists, and one without Update.
class Ticker : public engine::Component
{
    ENGINE_COMPONENT(Ticker)
public:
    void Update() override { ++mTicks; }
    int mTicks = 0;
};

inline void RegisterTestComponents()
{
    engine::ComponentRegistry::Register<Recorder>();
    engine::ComponentRegistry::Register<Sample>();
    engine::ComponentRegistry::Register<Ticker>();
}

} // namespace enginetest
