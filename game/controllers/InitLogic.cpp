/*
 * Runs the launch steps in a fixed order, engine settings, then analytics and ads, then the home
 * scene, so the scene load is requested only after both services have been started.
 */
#include "game/controllers/InitLogic.h"

#include "battle/game/GameManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "publisher/RavloSDKManager.h"

namespace game
{

void InitLogic::Start()
{
    engine::Time::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);
    EnterGame();
}

void InitLogic::EnterGame()
{
    RavloSDKManager& sdk = RavloSDKManager::Instance();
    sdk.initAnalytics();
    sdk.initAdsSDK();
    GameManager::Instance().LoadMain();
}

} // namespace game
