/*
 * Plays a match sound unless the same type sounded too recently. Play keeps the last times in the
 * engine's state, so all callers share one gap per type; Crumble picks the type from the current
 * map and goes through Play as well.
 */
#include "battle/audio/BattleSounds.h"

#include "battle/match/MatchSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "ui/audio/AudioManager.h"

#include <map>

namespace game
{

namespace
{
/// When each type last played, on the scaled clock (so an ad's pause holds the gaps too).
struct LastPlayed
{
    std::map<SoundType, double> mTimes;
};

bool IsCrumble(SoundType pType)
{
    return pType == SoundType::Crumble_Wood || pType == SoundType::Crumble_Pot ||
           pType == SoundType::Crumble_Wall;
}
} // namespace

void BattleSounds::Play(SoundType pType, float pVolumeScale)
{
    AudioManager* audio = AudioManager::Instance();
    if (audio == nullptr)
    {
        return;
    }
    std::map<SoundType, double>& times = engine::Engine::Get().State<LastPlayed>().mTimes;
    const double now = engine::Time::TimeSinceStart();
    // A type not seen before is inserted and plays at once, whatever the clock says.
    const auto [it, first] = times.try_emplace(pType, now);
    if (!first && now - it->second < (IsCrumble(pType) ? kCrumbleGap : kMinGap))
    {
        // A refused sound leaves the stored time alone: after one at 10.00 s, a request at 10.05
        // is dropped and one at 10.07 plays.
        return;
    }
    it->second = now;
    audio->PlaySound(pType, pVolumeScale);
}

void BattleSounds::Crumble()
{
    if (AudioManager::Instance() == nullptr)
    {
        return;
    }
    Play(CrumbleOfMap(MatchSetup::Current().mMapId));
}

SoundType BattleSounds::CrumbleOfMap(int pMapId)
{
    switch (pMapId)
    {
    case 1:
        return SoundType::Crumble_Pot;
    case 2:
        return SoundType::Crumble_Wall;
    default:
        return SoundType::Crumble_Wood;
    }
}

} // namespace game
