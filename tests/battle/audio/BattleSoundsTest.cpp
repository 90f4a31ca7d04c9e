// The match's sounds: which moments play which sound type, how often at most, and that a battle without an
// AudioManager, or the match's random stream, never notices them.

#include "battle/audio/BattleSounds.h"
#include "battle/digging/Digger.h"
#include "battle/digging/DiggerManager.h"
#include "battle/forts/FortBase.h"
#include "battle/map/MapManager.h"
#include "battle/match/MatchServices.h"
#include "battle/roads/Road.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/SoldierMonster.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/battle/BattleFixture.h"
#include "ui/audio/AudioManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

// Both the test clips and the random stream test are driven by this list, so a sound type left out
// gets no clip and is not tried there.
constexpr SoundType kEveryType[] = {
    SoundType::Kick_Normal,  SoundType::Kick_Door,        SoundType::Enemy_Die,  SoundType::Crumble_Wood,
    SoundType::Crumble_Pot,  SoundType::Crumble_Wall,     SoundType::Fall_Water, SoundType::Bomb_Explode,
    SoundType::Fort_Capture, SoundType::Music_Background,
};

/// The test clip of pType: "Test/<value>", a second long.
std::string ClipName(SoundType pType)
{
    // The numeric value keeps the names distinct, which lets a play be traced back to its type by
    // clip name alone.
    return fmt::format("Test/{}", static_cast<int>(pType));
}

class BattleSoundsTest : public BattleFixture
{
protected:
    // Registers 21 small look prefabs, seven skins for each of three camps, so that a monster's
    // look can be loaded without the shipped assets.
    BattleSoundsTest()
    {
        for (int skin = 0; skin <= 6; ++skin)
        {
            for (const char* camp : {"Empty", "Blue", "Red"})
            {
                Files().Add(fmt::format("Resources/Prefabs/Monster/Skin{:02d}/{}.json", skin, camp),
                            R"({"name": "Look", "components": [{"type": "Animator"}]})");
            }
        }
    }

    /// An AudioManager with one test clip for every type.
    AudioManager& AddAudioManager()
    {
        GameObject* object = NewObject("AudioManager");
        // The object stays inactive until the packs are filled, so whatever the manager does on
        // becoming active finds the complete list.
        object->SetActive(false);
        AudioManager* manager = object->AddComponent<AudioManager>();
        for (const SoundType type : kEveryType)
        {
            // 1000 samples at 1000 a second on one channel.
            manager->soundPacks.push_back({type,
                                           {std::make_shared<const AudioClip>(
                                               ClipName(type), 1000, 1, std::vector<float>(1000, 0.1f))}});
        }
        object->SetActive(true);
        return *manager;
    }

    // The cast to a reference throws if the engine runs another audio backend, so a wrong setup
    // fails at once instead of reporting zero plays.
    NullAudio& Audio() { return dynamic_cast<NullAudio&>(GetEngine().GetAudio()); }

    /// How many of the plays so far were of pType.
    int Played(SoundType pType)
    {
        // Counts over the whole history, which these tests never reset, so a later count includes
        // the earlier plays.
        return static_cast<int>(std::count_if(Audio().History().begin(), Audio().History().end(),
                                              [pType](const NullAudio::PlayRecord& pPlay)
                                              { return pPlay.mClip == ClipName(pType); }));
    }

    // The soldier is created on the first point of its path, so the path must not be empty.
    SoldierBase& Send(FortBase* pMaster, const std::vector<Vector3>& pPath, FortBase* pTarget)
    {
        SoldierBase& soldier = NewSoldier(pPath.front());
        soldier.ActiveSoldier(pMaster, pPath, pTarget);
        return soldier;
    }
};

TEST_F(BattleSoundsTest, ASoldierKicksAnEnemyFortAndItsCaptureBlips)
{
    AddAudioManager();
    FortBase& blue = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    // One troop is all the fort has, so a single soldier is enough to take it, and one arrival
    // yields both the kick and the capture.
    FortBase& red = NewFort(FortCamp::Red, 1, {0, 6, 0});
    red.Active(false);
    Send(&blue, StraightPath({0, 0, 0}, {0, 6, 0}), &red);
    StepSeconds(3.0);
    EXPECT_EQ(Played(SoundType::Kick_Normal), 1);
    EXPECT_EQ(Played(SoundType::Fort_Capture), 1);
    EXPECT_EQ(red.Camp(), FortCamp::Blue);
    // The history is in playing order, so its front is the first sound of the match.
    EXPECT_EQ(Audio().History().front().mClip, ClipName(SoundType::Kick_Normal)) << "the kick comes first";
    EXPECT_FLOAT_EQ(Audio().History().front().mVolume, 1.0f);
}

TEST_F(BattleSoundsTest, ASoldierComingHomeKnocksOnTheDoorMoreQuietly)
{
    AddAudioManager();
    FortBase& from = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    FortBase& home = NewFort(FortCamp::Blue, 10, {0, 6, 0});
    home.Active(false);
    Send(&from, StraightPath({0, 0, 0}, {0, 6, 0}), &home);
    StepSeconds(3.0);
    // Asserted rather than expected, because the next check reads the last entry of a history that
    // would otherwise be empty.
    ASSERT_EQ(Played(SoundType::Kick_Door), 1);
    EXPECT_LT(Audio().History().back().mVolume, 1.0f);
    EXPECT_EQ(Played(SoundType::Kick_Normal), 0);
}

TEST_F(BattleSoundsTest, TwoSoldiersMeetingSoundOnceNotOncePerSide)
{
    AddAudioManager();
    FortBase& blue = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    // The two paths are the same line walked in opposite directions, so the soldiers meet between
    // the forts and neither has to reach one.
    FortBase& red = NewFort(FortCamp::Red, 10, {0, 12, 0});
    blue.Active(false);
    red.Active(false);
    Send(&blue, StraightPath({0, 0, 0}, {0, 12, 0}), &red);
    Send(&red, StraightPath({0, 12, 0}, {0, 0, 0}), &blue);
    StepSeconds(3.0);
    EXPECT_EQ(CountUnits(), 0u);
    EXPECT_EQ(Played(SoundType::Enemy_Die), 1);
}

TEST_F(BattleSoundsTest, ATypeSoundsAtMostOncePerGapWhileOtherTypesGoTheirOwnWay)
{
    AddAudioManager();
    // No frame is stepped inside the loop, so all ten requests fall at the same moment.
    // Alternating the types shows that one type's gap does not hold back the other.
    for (int i = 0; i < 5; ++i)
    {
        BattleSounds::Play(SoundType::Kick_Normal);
        BattleSounds::Play(SoundType::Enemy_Die);
    }
    EXPECT_EQ(Played(SoundType::Kick_Normal), 1);
    EXPECT_EQ(Played(SoundType::Enemy_Die), 1);
    // Half a gap is too soon, so this request is dropped. The next one comes 1.5 gaps after the
    // sound that played and a full gap after the dropped one, and is heard.
    StepSeconds(BattleSounds::kMinGap / 2);
    BattleSounds::Play(SoundType::Kick_Normal);
    EXPECT_EQ(Played(SoundType::Kick_Normal), 1);
    StepSeconds(BattleSounds::kMinGap);
    BattleSounds::Play(SoundType::Kick_Normal);
    EXPECT_EQ(Played(SoundType::Kick_Normal), 2);
}

TEST_F(BattleSoundsTest, ADiggerCrumblesAtASteadyPaceWhileItDigs)
{
    AddAudioManager();
    MapManager& map = NewMap();
    const std::shared_ptr<Road> road = map.CreateRoad(nullptr, nullptr, StraightPath({0, 0, 0}, {10, 0, 0}));
    Digger* digger = DiggerManager::Instance().StartDigging(*MatchServices::Live(), road, [] {});
    ASSERT_NE(digger, nullptr);
    long frames = 0;
    // The cap of 600 frames is ten seconds at 60 a second. A digger that never finishes then fails
    // the assertion below instead of hanging the run.
    while (digger->IsDigging && frames < 600)
    {
        StepFrames(1);
        ++frames;
    }
    ASSERT_FALSE(digger->IsDigging);
    const double seconds = static_cast<double>(frames) / 60.0;
    const int crumbles = Played(SoundType::Crumble_Wood);
    // Two seconds of digging: one crumble at the start and one each 0.15 s after, never one a frame.
    EXPECT_GE(crumbles, static_cast<int>(seconds / 0.2));
    // The extra one is the crumble at the start. For 120 frames, or 2 seconds, the lower bound is
    // 2 / 0.2 = 10 and the upper one is 13 + 1 = 14. The looser 0.2 leaves room for gaps that are
    // stretched to whole frames.
    EXPECT_LE(crumbles, static_cast<int>(seconds / BattleSounds::kCrumbleGap) + 1);
    const int afterwards = crumbles;
    StepSeconds(1.0);
    EXPECT_EQ(Played(SoundType::Crumble_Wood), afterwards) << "an idle digger is quiet";
}

TEST_F(BattleSoundsTest, EachMapCrumblesItsOwnGround)
{
    EXPECT_EQ(BattleSounds::CrumbleOfMap(0), SoundType::Crumble_Wood);
    EXPECT_EQ(BattleSounds::CrumbleOfMap(1), SoundType::Crumble_Pot);
    EXPECT_EQ(BattleSounds::CrumbleOfMap(2), SoundType::Crumble_Wall);
    // A map number past the listed ones falls back to wood and does not wrap around: 7 modulo 3 is
    // 1, which would have given the pot sound.
    EXPECT_EQ(BattleSounds::CrumbleOfMap(7), SoundType::Crumble_Wood);
}

TEST_F(BattleSoundsTest, AMonstersStrikeExplodes)
{
    AddAudioManager();
    FortBase& home = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    FortBase& enemy = NewFort(FortCamp::Red, 30, {0, 6, 0});
    enemy.Active(false);
    SoldierMonster& monster = NewMonster({0, 0, 0});
    monster.ActiveSoldier(&home, StraightPath({0, 0, 0}, {0, 6, 0}), &enemy);
    // Set after ActiveSoldier, so that 8 is the strength the monster walks with.
    monster.SetHP(8);
    StepSeconds(4.0);
    // 30 troops less the monster's 8. The sum only works out if the fort gains none during the
    // walk, and it was deactivated before the monster set off.
    EXPECT_EQ(enemy.Troops(), 22);
    EXPECT_EQ(Played(SoundType::Bomb_Explode), 1);
}

// Plays the same capture as the first test but adds no manager, so the fort must change hands just
// the same. The two direct calls cover requests that come from outside a fight.
TEST_F(BattleSoundsTest, WithoutAnAudioManagerTheBattleIsSilentAndUnchanged)
{
    FortBase& blue = NewFort(FortCamp::Blue, 10, {0, 0, 0});
    FortBase& red = NewFort(FortCamp::Red, 1, {0, 6, 0});
    red.Active(false);
    Send(&blue, StraightPath({0, 0, 0}, {0, 6, 0}), &red);
    BattleSounds::Play(SoundType::Bomb_Explode);
    BattleSounds::Crumble();
    StepSeconds(3.0);
    EXPECT_EQ(red.Camp(), FortCamp::Blue);
    EXPECT_EQ(Audio().PlayCount(), 0u);
}

TEST_F(BattleSoundsTest, SoundsLeaveTheMatchStreamAlone)
{
    AddAudioManager();
    // A copy of the stream's state, taken before any sound is requested.
    const RandomSource before = GetEngine().GetRandom();
    for (const SoundType type : kEveryType)
    {
        BattleSounds::Play(type);
    }
    BattleSounds::Crumble();
    // Crumble adds nothing to the count: no time has passed since the loop played each crumble
    // type, so its request falls within the gap.
    EXPECT_EQ(Audio().PlayCount(), std::size(kEveryType));
    // Both streams are asked for their next number. Had a sound drawn even one from the match's
    // stream, it would be ahead of the copy and the values would differ.
    EXPECT_EQ(GetEngine().GetRandom().NextU64(), RandomSource(before).NextU64());
}

} // namespace
