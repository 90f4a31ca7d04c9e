/*
 * Enters the UI components and the camera into the component registry, one templated call per
 * type, so that start-up code needs only a single function.
 */
#include "engine/uikit/UiKitRegistration.h"

#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/ModelImage.h"
#include "engine/uikit/Outline.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"

namespace engine
{

// Nothing here finds component types by itself: a new one needs its own line below, and the
// include that declares it above.
void RegisterUiKitComponents()
{
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Graphic>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<ModelImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Outline>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<EventSystem>();
}

} // namespace engine
