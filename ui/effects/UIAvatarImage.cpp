#include "ui/effects/UIAvatarImage.h"

#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/ModelImage.h"
#include "ui/ResourceManager.h"

#include <utility>

namespace game
{

using namespace engine;

void UIAvatarImage::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("OrthographicCamera", OrthographicCamera);
    pVisitor.Field("RefH", RefH);
    pVisitor.Field("YVal", YVal);
    pVisitor.Field("ZVal", ZVal);
    pVisitor.Field("YFactor", YFactor);
    pVisitor.Field("ZFactor", ZFactor);
    pVisitor.Field("mCtn_Avatar", mCtn_Avatar);
}

void UIAvatarImage::OnDestroy()
{
    UnloadAvatar();
}

GameObject* UIAvatarImage::LoadAvatar(std::string pPath, float pScale, Vector3 pRotation)
{
    UnloadAvatar();
    Transform* container = mCtn_Avatar.Get();
    if (container == nullptr)
    {
        Debug::LogError("Target is invalid.");
        return nullptr;
    }
    const Handle<GameObject> model = ResourceManager::Instance().LoadRes<GameObject>(std::move(pPath));
    if (!model)
    {
        return nullptr;
    }
    GameObject* clone = Instantiate(*model, container, false);
    // A preview is a picture: a unit's trigger would meet the board's forts wherever the panel stands and
    // end the model as a soldier ends in a fight.
    for (Collider* collider : clone->GetComponentsInChildren<Collider>(true))
    {
        collider->SetEnabled(false);
    }
    mAvatar = Handle<GameObject>(clone);
    mScale = pScale;
    mRotation = pRotation;
    ResetAvatar();
    ModelImage* view = GetComponent<ModelImage>();
    if (view == nullptr)
    {
        view = GetGameObject().AddComponent<ModelImage>();
    }
    view->mModel = Handle<Transform>(&clone->GetTransform());
    return clone;
}

void UIAvatarImage::UnloadAvatar()
{
    if (GameObject* avatar = mAvatar.Get())
    {
        Object::Destroy(avatar);
    }
    mAvatar.Reset();
    if (ModelImage* view = GetComponent<ModelImage>())
    {
        view->mModel.Reset();
    }
}

void UIAvatarImage::ResetAvatar()
{
    GameObject* avatar = mAvatar.Get();
    if (avatar == nullptr)
    {
        return;
    }
    Transform* container = mCtn_Avatar.Get();
    if (!OrthographicCamera && container != nullptr)
    {
        // A perspective camera sees a shorter screen narrower: the model moves down and back to keep its
        // place in the panel.
        const float shorter = RefH - Camera::ScreenSize().y;
        // With the default fields and a screen 1836 pixels high, shorter is 600, so the height is
        // -4.5 - 2 = -6.5 and the depth 4 + 11 = 15. A screen taller than RefH makes shorter
        // negative and reverses both shifts.
        container->SetLocalPosition({0.0f, YVal - shorter / YFactor, shorter / ZFactor + ZVal});
    }
    Transform& t = avatar->GetTransform();
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalEulerAngles(mRotation);
    t.SetLocalScale(Vector3(mScale));
}

} // namespace game
