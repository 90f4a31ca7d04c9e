#pragma once
/// AudioListener: the ears of a scene, on the object that hears. Sources are not placed in space (every
/// sound is heard as it is, wherever its source stands), so the listener changes nothing of what is heard
/// yet; scenes carry one so that placing sources later needs no scene change.

#include "engine/core/Component.h"

namespace engine
{

class AudioListener final : public Component
{
    ENGINE_COMPONENT(AudioListener)
};

} // namespace engine
