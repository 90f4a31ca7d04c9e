/*
 * Prepares the engine, then holds everything else behind the user agreement. Start sets the frame
 * rate and touch mode and opens the agreement; its callback leads to EnterGame, which starts the
 * publisher services and loads the home scene.
 */
#include "game/controllers/InitLogic.h"

#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/agreement/UserAgreementPanel.h"
#include "game/flow/GameManager.h"
#include "publisher/RavloSDKManager.h"

namespace game
{

void InitLogic::Start()
{
    engine::Time::SetTargetFrameRate(60);
    engine::Input::SetMultiTouchEnabled(false);
    // Nothing starts before consent: analytics, ads and the home screen wait for the agreement.
    const engine::Handle<InitLogic> self(this);
    UserAgreementPanel::Open(kAgeRating,
                             [self]
                             {
                                 // The answer can come much later, so the handle is checked again
                                 // before use.
                                 if (InitLogic* logic = self.Get())
                                 {
                                     logic->EnterGame();
                                 }
                             });
}

void InitLogic::EnterGame()
{
    RavloSDKManager& sdk = RavloSDKManager::Instance();
    // Analytics goes before ads, and the home scene is loaded only after both calls have been
    // made.
    sdk.initAnalytics();
    sdk.initAdsSDK();
    GameManager::Instance().LoadMain();
}

} // namespace game
