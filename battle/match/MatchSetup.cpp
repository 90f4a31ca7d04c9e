/*
 * Hands out the MatchSetup held in the current engine's state.
 */
#include "battle/match/MatchSetup.h"

#include "engine/core/Engine.h"

namespace game
{

MatchSetup& MatchSetup::Current()
{
    return engine::Engine::Get().State<MatchSetup>();
}

} // namespace game
