#pragma once
/// XAdaptor: moves the top edge of a UI rectangle down on tall-notch phones, so that what it holds clears
/// the notch.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/uikit/RectTransform.h"

#include <string_view>

namespace game
{

class XAdaptor : public engine::Component
{
    ENGINE_COMPONENT(XAdaptor)
public:
    /// How far the top edge moves down, in canvas units.
    float OffsetY = 65.0f;
    /// The rectangle on this object; taken when the object first becomes active.
    engine::Handle<engine::RectTransform> mRect;

    /// Called by prefab loading and cloning; lists OffsetY.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Called once, when the object first becomes active: on a notch phone with a rectangle here, the
    /// rectangle's top offset becomes -OffsetY (its right offset stays).
    void Awake() override;

    /// Whether the current engine's device is a tall-notch phone (by its model name and screen size).
    static bool IsIphoneX();
    /// The rule IsIphoneX applies: known models by name, others by the 812:375 screen aspect.
    static bool IsNotchPhone(std::string_view pModel, engine::Vector2 pScreenSize);
};

} // namespace game
