/*
 * Forwards name, tag and transform access to the owning game object, and turns a change of the
 * enabled flag into component activation or deactivation.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/FieldVisitor.h"

namespace engine
{

Component::~Component() = default;

void Component::Visit(FieldVisitor& pVisitor)
{
    // Lifecycle flags are left out, so prefabs and clones carry over only the enabled setting from
    // here.
    pVisitor.Field("mEnabled", mEnabled);
}

Transform& Component::GetTransform() const
{
    return mGameObject->GetTransform();
}

const std::string& Component::Name() const
{
    return mGameObject->Name();
}

void Component::SetName(std::string pName)
{
    mGameObject->SetName(std::move(pName));
}

const std::string& Component::Tag() const
{
    return mGameObject->Tag();
}

bool Component::CompareTag(std::string_view pTag) const
{
    return mGameObject->CompareTag(pTag);
}

bool Component::IsActiveAndEnabled() const
{
    return mEnabled && mGameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool pEnabled)
{
    if (mEnabled == pEnabled)
    {
        return;
    }
    // Stored before any hook runs, so OnEnable and OnDisable already read the new value.
    mEnabled = pEnabled;
    if (!mGameObject->HooksRun())
    {
        return;
    }
    // Enabling under an inactive object matches neither branch: only the flag changes.
    if (pEnabled && mGameObject->ActiveInHierarchy())
    {
        GameObject::ActivateComponent(*this);
    }
    else if (!pEnabled)
    {
        GameObject::DeactivateComponent(*this);
    }
}

} // namespace engine
