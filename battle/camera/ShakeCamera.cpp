#include "battle/camera/ShakeCamera.h"

#include "engine/core/Engine.h"

namespace game
{

namespace
{

struct ShakeRequest
{
    bool mRaised = false;
};

} // namespace

bool& ShakeCamera::isshakeCamera()
{
    return engine::Engine::Get().State<ShakeRequest>().mRaised;
}

} // namespace game
