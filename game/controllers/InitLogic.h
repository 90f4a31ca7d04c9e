#pragma once
/// InitLogic: the controller of the init scene. It sets the frame rate, switches multi-touch off, starts
/// the publisher layer (analytics first, then ads) and enters the home scene, once the user agreement is
/// accepted (at once when it was accepted before).

#include "engine/core/Component.h"
#include "game/agreement/UserAgreementPanel.h"

namespace game
{

class InitLogic : public engine::Component
{
    ENGINE_COMPONENT(InitLogic)
public:
    /// The age rating the agreement shows.
    static constexpr UserAgreementPanel::AgeType kAgeRating = UserAgreementPanel::AgeType::Age8;

    /// Before the first frame: 60 frames a second, one touch at a time, then the user agreement, whose
    /// acceptance runs EnterGame.
    void Start() override;
    /// Starts analytics and the ad service, then loads the home scene.
    void EnterGame();
};

} // namespace game
