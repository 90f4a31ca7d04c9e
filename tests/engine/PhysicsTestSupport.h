#pragma once
// Components and a fixture for the trigger and ray cast tests.

#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace enginetest
{

/// Writes "Hearer<-Other" for every contact its object hears, then runs mOnEnter if set.
class TriggerProbe : public engine::Component
{
    ENGINE_COMPONENT(TriggerProbe)
public:
    void OnTriggerEnter(engine::Collider& pOther) override
    {
        if (mLog != nullptr)
        {
            mLog->push_back((mLabel.empty() ? Name() : mLabel) + "<-" + pOther.Name());
        }
        if (mOnEnter)
        {
            mOnEnter(pOther);
        }
    }
    /// Where contacts are written (owned by the test).
    std::vector<std::string>* mLog = nullptr;
    /// Written instead of the object's name when set (several probes on one object).
    std::string mLabel;
    std::function<void(engine::Collider&)> mOnEnter;
};

/// Moves its object by mStep every frame; inside mBounds (when set) it bounces off the edges.
class Walker : public engine::Component
{
    ENGINE_COMPONENT(Walker)
public:
    void Update() override
    {
        engine::Vector3 p = GetTransform().Position() + engine::Vector3(mStep, 0.0f);
        if (mBounds.x > 0.0f)
        {
            for (int axis = 0; axis < 2; ++axis)
            {
                if (std::fabs(p[axis]) > mBounds[axis])
                {
                    p[axis] = std::copysign(2.0f * mBounds[axis], p[axis]) - p[axis];
                    mStep[axis] = -mStep[axis];
                }
            }
        }
        GetTransform().SetPosition(p);
    }
    engine::Vector2 mStep{0.0f};
    engine::Vector2 mBounds{0.0f};
};

class PhysicsFixture : public testing_support::HeadlessFixture
{
protected:
    engine::PhysicsWorld& World() { return GetEngine().GetPhysics(); }

    /// A root object at pPosition with a circle collider and a probe writing to mLog.
    engine::Collider* AddCircle(std::string pName, engine::Vector2 pPosition, float pRadius,
                                bool pStatic = false)
    {
        engine::Collider* collider = AddCollider(std::move(pName), pPosition, pStatic);
        collider->mRadius = pRadius;
        return collider;
    }
    /// The same with a box of half size pHalfSize.
    engine::Collider* AddBox(std::string pName, engine::Vector2 pPosition, engine::Vector2 pHalfSize,
                             bool pStatic = false)
    {
        engine::Collider* collider = AddCollider(std::move(pName), pPosition, pStatic);
        collider->mShape = engine::ShapeKind::Box;
        collider->mHalfSize = pHalfSize;
        return collider;
    }
    /// The probe AddCircle and AddBox put on pCollider's object.
    static TriggerProbe& ProbeOf(const engine::Collider& pCollider)
    {
        return *pCollider.GetGameObject().GetComponent<TriggerProbe>();
    }
    static void MoveTo(const engine::Collider& pCollider, engine::Vector2 pPosition)
    {
        pCollider.GetTransform().SetPosition(engine::Vector3(pPosition, 0.0f));
    }

    std::vector<std::string> mLog;

private:
    engine::Collider* AddCollider(std::string pName, engine::Vector2 pPosition, bool pStatic)
    {
        engine::GameObject* go = NewObject(std::move(pName));
        go->GetTransform().SetPosition(engine::Vector3(pPosition, 0.0f));
        go->AddComponent<TriggerProbe>()->mLog = &mLog;
        // Fields are read at every step: setting them after the collider joined is fine.
        auto* collider = go->AddComponent<engine::Collider>();
        collider->mStatic = pStatic;
        return collider;
    }
};

} // namespace enginetest
