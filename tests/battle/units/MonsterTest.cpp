// Monsters: neutral ones waiting on the board and taken over, hit points, and the delayed strike on a fort.

#include "battle/camera/ShakeCamera.h"
#include "battle/forts/FortBase.h"
#include "battle/timers/TimerUnit.h"
#include "battle/units/HitPointRing.h"
#include "battle/units/SoldierBase.h"
#include "battle/units/SoldierMonster.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/uikit/Text.h"
#include "tests/battle/BattleFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using battletest::BattleFixture;

namespace
{

class MonsterTest : public BattleFixture
{
protected:
    MonsterTest()
    {
        // Looks that tell their camp by name, whatever the monster skin.
        for (int skin = 0; skin <= 6; ++skin)
        {
            for (const char* camp : {"Empty", "Blue", "Red"})
            {
                // Doubled braces come out of fmt as single ones, so this writes plain JSON for
                // folders Skin00 to Skin06. The Animator is there for the strike tests, which read
                // the monster's mAnimator.
                Files().Add(
                    fmt::format("Resources/Prefabs/Monster/Skin{:02d}/{}.json", skin, camp),
                    fmt::format(R"({{"name": "Look{}", "components": [{{"type": "Animator"}}]}})", camp));
            }
        }
    }

    SoldierBase& Send(FortBase* pMaster, const std::vector<Vector3>& pPath, FortBase* pTarget)
    {
        // The soldier is made at the path's first point, so it starts on its road; the path must
        // not be empty.
        SoldierBase& soldier = NewSoldier(pPath.front());
        soldier.ActiveSoldier(pMaster, pPath, pTarget);
        return soldier;
    }
    SoldierMonster& SendMonster(FortBase* pMaster, const std::vector<Vector3>& pPath, FortBase* pTarget)
    {
        SoldierMonster& monster = NewMonster(pPath.front());
        monster.ActiveSoldier(pMaster, pPath, pTarget);
        return monster;
    }
    template <class T> static bool Gone(const Handle<T>& pUnit)
    {
        // Destruction is deferred: a unit may still be reachable through its handle while marked
        // for removal, and both states count as gone.
        return !pUnit || pUnit->GetGameObject().IsDestroyPending();
    }
    static std::string Look(const SoldierMonster& pMonster)
    {
        return pMonster.mModel ? pMonster.mModel->Name() : "";
    }
    static int CountNamed(const std::string& pName)
    {
        int count = 0;
        // Only root objects are searched, and those about to be destroyed are left out.
        for (const GameObject* object : Engine::Get().ActiveScene().RootObjects())
        {
            count += object->Name() == pName && !object->IsDestroyPending() ? 1 : 0;
        }
        return count;
    }
};

/// Looks with the gold ring under the monster, as the game's skins have it.
class MonsterRingTest : public MonsterTest
{
protected:
    // The same two radii go into the prefab and into the area formula of DrawnShare, so they must
    // stay shared. The whole ring's area is pi * (0.5625 - 0.25), about 0.98.
    static constexpr float kOuter = 0.75f;
    static constexpr float kInner = 0.5f;

    MonsterRingTest()
    {
        for (int skin = 0; skin <= 6; ++skin)
        {
            for (const char* camp : {"Empty", "Blue", "Red"})
            {
                // The base constructor has already added files under these same paths. It runs
                // first, so these versions with a ring come later, and the ring tests depend on
                // them being the ones loaded.
                Files().Add(fmt::format("Resources/Prefabs/Monster/Skin{:02d}/{}.json", skin, camp),
                            fmt::format(R"({{"name": "Look{}", "components": [{{"type": "Animator"}}],
                                "children": [{{"name": "Ring", "components": [
                                    {{"type": "HitPointRing", "mOuterRadius": {}, "mInnerRadius": {}}},
                                    {{"type": "MeshRenderer"}}]}}]}})",
                                        camp, kOuter, kInner));
            }
        }
    }
    /// The drawn ring's area as a share of the whole ring's.
    static float DrawnShare(const SoldierMonster& pMonster)
    {
        const HitPointRing* ring =
            pMonster.mModel ? pMonster.mModel->GetComponentInChildren<HitPointRing>(true) : nullptr;
        const MeshFilter* filter =
            ring != nullptr ? ring->GetGameObject().GetComponent<MeshFilter>() : nullptr;
        if (filter == nullptr || !filter->GetMesh())
        {
            // A value outside the range of shares keeps a missing ring or mesh from passing as an
            // empty ring, which is 0.
            return -1.0f;
        }
        const Mesh& mesh = *filter->GetMesh();
        float area = 0.0f;
        // Three indices make one triangle. The condition t + 2 < size stops before an incomplete
        // last group and also handles an empty mesh, whose area stays 0.
        for (std::size_t t = 0; t + 2 < mesh.Triangles().size(); t += 3)
        {
            const Vector3& a = mesh.Vertices()[static_cast<std::size_t>(mesh.Triangles()[t])];
            const Vector3& b = mesh.Vertices()[static_cast<std::size_t>(mesh.Triangles()[t + 1])];
            const Vector3& c = mesh.Vertices()[static_cast<std::size_t>(mesh.Triangles()[t + 2])];
            // Half the length of the cross product is the triangle's area whichever way it is
            // wound. Overlapping triangles would be counted twice.
            area += 0.5f * glm::length(glm::cross(b - a, c - a));
        }
        return area / (3.14159265f * (kOuter * kOuter - kInner * kInner));
    }
};

} // namespace

TEST_F(MonsterRingTest, TheRingsArcShrinksWithTheHitPointsLeft)
{
    SoldierMonster& monster = NewMonster({0, 0, 0});
    monster.ActiveSoldier(nullptr, {{0, 0, 0}}, nullptr);
    SoldierBase& hitter = NewSoldier({0, 3, 0});
    // The level gives a neutral monster its hit points: the whole ring; hits take their share of it.
    monster.SetHP(40);
    // Damage adds up from row to row, so the order matters: of 40 hit points 40, 20, 8, 5 and 0
    // are left, which gives the shares 1, 0.5, 0.2, 0.125 and 0.
    const struct
    {
        int mDamage;
        float mShare;
    } steps[] = {{0, 1.0f}, {20, 0.5f}, {12, 0.2f}, {3, 0.125f}, {5, 0.0f}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.mDamage);
        // The first row measures the untouched ring, without calling TakeHit at all.
        if (step.mDamage > 0)
        {
            monster.TakeHit(hitter, step.mDamage);
        }
        // A ring of 48 chords falls short of the circle by under half a percent.
        EXPECT_NEAR(DrawnShare(monster), step.mShare, 0.01f);
    }
    // The share is taken of the points last set: 25 of 25 is a whole ring, whereas measuring
    // against the old 40 would give 0.625.
    monster.SetHP(25);
    EXPECT_NEAR(DrawnShare(monster), 1.0f, 0.01f) << "new hit points make a whole ring";
    // Sent by a fort it starts with its own hit points, in its camp's look.
    FortBase& blue = NewFort(FortCamp::Blue, 10, {-30, 0, 0});
    FortBase& red = NewFort(FortCamp::Red, 10, {30, 0, 0});
    SoldierMonster& sent = SendMonster(&blue, StraightPath({-28, 0, 0}, {28, 0, 0}), &red);
    // The halving is a whole-number division, so an odd count loses slightly less than half: 25
    // would lose 12 and keep 13, a share of 0.52. The wider tolerance below allows for that.
    sent.TakeHit(hitter, sent.MonsterHP / 2);
    EXPECT_NEAR(DrawnShare(sent), 0.5f, 0.03f) << "half the hit points, half the ring";
}

TEST_F(MonsterTest, ANeutralMonsterWaitsWithTheNeutralLook)
{
    SoldierMonster& monster = NewMonster({2, 3, 0});
    // The monster gets a real path but no master fort, so standing still afterwards shows that the
    // missing fort, and not a missing road, keeps it inactive.
    monster.ActiveSoldier(nullptr, StraightPath({2, 3, 0}, {2, 9, 0}), nullptr);
    monster.SetHP(20);
    EXPECT_EQ(monster.Camp(), FortCamp::Empty);
    EXPECT_EQ(Look(monster), "LookEmpty(Clone)");
    EXPECT_FALSE(monster.mActive);
    StepSeconds(2.0);
    EXPECT_EQ(monster.GetTransform().Position(), Vector3(2, 3, 0));
    EXPECT_FALSE(Gone(Handle<SoldierMonster>(&monster)));
    EXPECT_EQ(monster.SoldierHP, 20);
    EXPECT_EQ(monster.Damage, 20);
    ASSERT_TRUE(monster.MonsterHPTextpro);
    EXPECT_EQ(monster.MonsterHPTextpro->mText, "20");
}

TEST_F(MonsterTest, DamageFollowsTheRemainingHitPoints)
{
    SoldierMonster& monster = NewMonster({0, 0, 0});
    monster.ActiveSoldier(nullptr, {{0, 0, 0}}, nullptr);
    // The rows build on each other. Zero hit points leave Damage at the 3 of the row before, while
    // the text does show 0; the last row shows that both follow again when the points go up.
    const struct
    {
        int mHp;
        int mDamage;
        const char* mText;
    } steps[] = {{7, 7, "7"}, {3, 3, "3"}, {0, 3, "0"}, {12, 12, "12"}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.mHp);
        monster.SetHP(step.mHp);
        EXPECT_EQ(monster.Damage, step.mDamage);
        EXPECT_EQ(monster.MonsterHPTextpro->mText, step.mText);
    }
}

TEST_F(MonsterTest, ThreeHitsTakeANeutralMonsterOverForTheLastHittersSide)
{
    FortBase& red = NewFort(FortCamp::Red, 10, {-30, 0, 0});
    FortBase& blue = NewFort(FortCamp::Blue, 10, {30, 0, 0});
    SoldierMonster& monster = NewMonster({0, 0, 0});
    monster.ActiveSoldier(nullptr, {{0, 0, 0}}, nullptr);
    // Each soldier takes one hit point, so the first two leave 2 and 1 and the third brings the
    // takeover.
    monster.SetHP(3);
    // Two red soldiers, from the west then the south, and last a blue one from the east heading west.
    const Handle<SoldierBase> first(&Send(&red, StraightPath({-2, 0, 0}, {6, 0, 0}), &blue));
    const Handle<SoldierBase> second(&Send(&red, StraightPath({0, -3, 0}, {0, 6, 0}), &blue));
    // No point of it falls on the monster, so the monster does not pass one on its first step.
    const std::vector<Vector3> bluePath = StraightPath({4.3f, 0, 0}, {-29, 0, 0}, 0.5f);
    const Handle<SoldierBase> third(&Send(&blue, bluePath, &red));

    // mAt counts from the start of the test, so the loop steps only the difference: 0.55 s, then
    // 0.45 s. Up to the second check the monster has lost points but must still be neutral.
    const struct
    {
        double mAt;
        int mHp;
        bool mFirstGone;
        bool mSecondGone;
    } checks[] = {{0.55, 2, true, false}, {1.0, 1, true, true}};
    double now = 0.0;
    for (const auto& check : checks)
    {
        StepSeconds(check.mAt - now);
        now = check.mAt;
        SCOPED_TRACE(now);
        EXPECT_EQ(monster.SoldierHP, check.mHp);
        EXPECT_EQ(Gone(first), check.mFirstGone);
        EXPECT_EQ(Gone(second), check.mSecondGone);
        EXPECT_FALSE(Gone(third));
        EXPECT_EQ(monster.Camp(), FortCamp::Empty);
    }
    std::vector<Vector3> thirdLeft;
    // The soldier's road is copied before each frame, because the soldier is spent in the frame of
    // the takeover and its road has to be known as it was just before. The limit of 120 frames
    // turns a contact that does not happen into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 120 && monster.Camp() == FortCamp::Empty; ++frame)
    {
        thirdLeft = third->MovePath();
        StepFrames(1);
    }
    ASSERT_EQ(monster.Camp(), FortCamp::Blue);
    EXPECT_TRUE(Gone(third)) << "the soldier that beat the monster is spent too";
    EXPECT_EQ(monster.MasterFort(), &blue);
    EXPECT_EQ(monster.TargetFort(), &red);
    // The takeover fills the hit points up to the monster's own MonsterHP; neither the zero it was
    // beaten down to nor the 3 it was given carries over.
    EXPECT_EQ(monster.SoldierHP, monster.MonsterHP);
    EXPECT_EQ(monster.Damage, monster.MonsterHP);
    EXPECT_EQ(monster.MonsterHPTextpro->mText, std::to_string(monster.MonsterHP));
    EXPECT_TRUE(monster.mActive);
    // With two points or more, dropping the first one below still leaves a road to compare. The
    // first is dropped because activation on a path does not keep it as a point to walk to.
    ASSERT_GE(thirdLeft.size(), 2u);
    EXPECT_EQ(monster.MovePath(), std::vector<Vector3>(thirdLeft.begin() + 1, thirdLeft.end()))
        << "the soldier's remaining road, as a unit activated on it";
    // Look reads the model, not the camp; the extra frame leaves open whether the model is swapped
    // at once or on the next frame.
    StepFrames(1);
    EXPECT_EQ(Look(monster), "LookBlue(Clone)");
    // It walks west along that road.
    const Vector3 before = monster.GetTransform().Position();
    StepSeconds(1.0);
    const Vector3 after = monster.GetTransform().Position();
    // Moving west at y = 0 tells the blue soldier's road from those of the two red ones, which led
    // east and north.
    EXPECT_LT(after.x, before.x - 1.5f);
    EXPECT_NEAR(after.y, 0.0f, 1e-4f);
}

TEST_F(MonsterTest, TheWinnerIsSpentWhicheverSideHearsTheContactFirst)
{
    for (const bool monsterFirst : {true, false})
    {
        SCOPED_TRACE(monsterFirst ? "monster made first" : "soldier made first");
        FortBase& blue = NewFort(FortCamp::Blue, 10, {30, 0, 0});
        FortBase& red = NewFort(FortCamp::Red, 10, {-30, 0, 0});
        // Only the order in which the two objects are made differs between the rounds. Activation
        // and hit points come after both exist, so the setup is otherwise the same.
        SoldierMonster* monster = monsterFirst ? &NewMonster({0, 0, 0}) : nullptr;
        const Handle<SoldierBase> soldier(&Send(&blue, StraightPath({2.3f, 0, 0}, {-29, 0, 0}, 0.5f), &red));
        if (monster == nullptr)
        {
            monster = &NewMonster({0, 0, 0});
        }
        monster->ActiveSoldier(nullptr, {{0, 0, 0}}, nullptr);
        // One hit point is enough for the single soldier to win on its first contact.
        monster->SetHP(1);
        StepSeconds(1.0);
        EXPECT_TRUE(Gone(soldier));
        EXPECT_EQ(monster->Camp(), FortCamp::Blue);
        EXPECT_EQ(monster->SoldierHP, monster->MonsterHP);
        EXPECT_LT(monster->GetTransform().Position().x, -0.5f) << "walking the soldier's road";
        // The next round needs an empty board. Forts and units from this round must not be used
        // after the restart.
        Restart(Options());
    }
}

TEST_F(MonsterTest, AMonsterThatBeatsANeutralOneOnlyTakesItsDamageWhicheverSideHearsFirst)
{
    struct Case
    {
        int mWinnerHp;
        int mNeutralHp;
        bool mWinnerGone;
    };
    // The neutral monster has 3 hit points: a red monster with 10 walks on with 7; one with 3 is spent.
    const Case cases[] = {{10, 3, false}, {3, 3, true}};
    for (const Case& c : cases)
    {
        for (const bool neutralFirst : {true, false})
        {
            SCOPED_TRACE(testing::Message()
                         << c.mWinnerHp << " hit points, "
                         << (neutralFirst ? "the neutral one hears first" : "the winner hears first"));
            FortBase& red = NewFort(FortCamp::Red, 10, {30, 0, 0});
            FortBase& blue = NewFort(FortCamp::Blue, 10, {-30, 0, 0});
            SoldierMonster* neutral = neutralFirst ? &NewMonster({0, 0, 0}) : nullptr;
            const Handle<SoldierMonster> winner(
                &SendMonster(&red, StraightPath({2.3f, 0, 0}, {-29, 0, 0}, 0.5f), &blue));
            // This replaces the MonsterHP that the winner received when it was sent, and sets its
            // Damage to the same number.
            winner->SetHP(c.mWinnerHp);
            if (neutral == nullptr)
            {
                neutral = &NewMonster({0, 0, 0});
            }
            neutral->ActiveSoldier(nullptr, {{0, 0, 0}}, nullptr);
            neutral->SetHP(c.mNeutralHp);
            // Stops on the frame of the takeover, so the hit points below are read before the two
            // monsters walk any further.
            for (int frame = 0; frame < 120 && neutral->Camp() == FortCamp::Empty; ++frame)
            {
                StepFrames(1);
            }
            ASSERT_EQ(neutral->Camp(), FortCamp::Red);
            EXPECT_EQ(neutral->SoldierHP, neutral->MonsterHP);
            // This has to stop the test on a mismatch, since the checks below go through the
            // winner's handle.
            ASSERT_EQ(Gone(winner), c.mWinnerGone);
            const int left = c.mWinnerHp - c.mNeutralHp;
            if (!c.mWinnerGone)
            {
                EXPECT_EQ(winner->SoldierHP, left);
                EXPECT_EQ(winner->Damage, left);
                EXPECT_EQ(winner->MonsterHPTextpro->mText, std::to_string(left));
            }
            // Both walk on west along the winner's road.
            const float winnerWas = winner ? winner->GetTransform().Position().x : 0.0f;
            StepSeconds(1.0);
            EXPECT_LT(neutral->GetTransform().Position().x, -1.0f) << "walking the winner's road";
            // Both monsters are red now and walk the same road close together. After another
            // second the winner must still exist with the same hit points, so contact between them
            // costs nothing more.
            ASSERT_EQ(Gone(winner), c.mWinnerGone);
            if (!c.mWinnerGone)
            {
                EXPECT_LT(winner->GetTransform().Position().x, winnerWas - 1.5f);
                EXPECT_EQ(winner->SoldierHP, left) << "no second hit";
            }
            // Neither fort is reached, so a changed count would mean that the fight had spilled
            // over to the forts.
            EXPECT_EQ(red.Troops(), 10);
            EXPECT_EQ(blue.Troops(), 10);
            Restart(Options());
        }
    }
}

TEST_F(MonsterTest, AMonsterOfACampDisappearsWhenItsHitPointsRunOut)
{
    FortBase& red = NewFort(FortCamp::Red, 10, {-30, 0, 0});
    FortBase& blue = NewFort(FortCamp::Blue, 10, {30, 0, 0});
    // The monster walks east while both soldiers come west towards it from 2.5 and 6 units away,
    // so the contacts are well apart: one before 0.5 s, the other before 1.5 s.
    const Handle<SoldierMonster> monster(&SendMonster(&red, StraightPath({0, 0, 0}, {29, 0, 0}), &blue));
    monster->SetHP(2);
    const Handle<SoldierBase> first(&Send(&blue, StraightPath({2.5f, 0, 0}, {-29, 0, 0}), &red));
    const Handle<SoldierBase> second(&Send(&blue, StraightPath({6, 0, 0}, {-29, 0, 0}), &red));
    StepSeconds(0.5);
    EXPECT_TRUE(Gone(first));
    ASSERT_FALSE(Gone(monster));
    EXPECT_EQ(monster->SoldierHP, 1);
    EXPECT_EQ(monster->Damage, 1);
    StepSeconds(1.0);
    EXPECT_TRUE(Gone(second));
    // Unlike a neutral monster, one that has a camp is not taken over at zero; it goes together
    // with the soldier that beat it.
    EXPECT_TRUE(Gone(monster));
    EXPECT_EQ(red.Troops(), 10);
    EXPECT_EQ(blue.Troops(), 10);
}

namespace
{

/// A blue monster walking from its fort at the origin to a red fort six units north.
class MonsterStrikeTest : public MonsterTest
{
protected:
    void SetUp() override
    {
        MonsterTest::SetUp();
        // Placing is separate from SetUp so that a test can call it again after Restart, which
        // leaves these pointers without valid targets.
        Place();
    }

    /// Places the two forts and the monster on its way.
    void Place()
    {
        mHome = &NewFort(FortCamp::Blue, 10, {0, 0, 0});
        mEnemy = &NewFort(FortCamp::Red, 30, {0, 6, 0});
        mMonster = &SendMonster(mHome, StraightPath({0, 0, 0}, {0, 6, 0}), mEnemy);
        // Eight is fewer than the enemy's 30 troops, so a strike leaves the fort standing with 22
        // and its camp unchanged.
        mMonster->SetHP(8);
    }

    /// Steps until the monster has stopped at the enemy fort; answers false if it never did.
    bool StepUntilStopped()
    {
        for (int frame = 0; frame < 300; ++frame)
        {
            StepFrames(1);
            // An empty path is the sign of having stopped. The monster still exists then, since it
            // stands through its wind-up, and 300 frames give it 5 s to arrive.
            if (mMonster->MovePath().empty())
            {
                return true;
            }
        }
        return false;
    }

    FortBase* mHome = nullptr;
    FortBase* mEnemy = nullptr;
    SoldierMonster* mMonster = nullptr;
};

} // namespace

TEST_F(MonsterStrikeTest, AMonsterStopsAtAnEnemyFortAndStrikesAfterAWindUp)
{
    // One frame runs before the animator is read, while the monster is still walking.
    StepFrames(1);
    ASSERT_TRUE(mMonster->mAnimator);
    EXPECT_TRUE(mMonster->mAnimator->GetBool("Move"));
    ASSERT_TRUE(StepUntilStopped());
    const Vector3 stoppedAt = mMonster->GetTransform().Position();
    // The path ends at the fort's centre, but the monster halts where the two touch, 1.5 units
    // short of it.
    EXPECT_NEAR(glm::length(stoppedAt - mEnemy->GetTransform().Position()), 1.5f, 0.05f) << "on touching";
    EXPECT_FALSE(mMonster->mAnimator->GetBool("Move"));
    EXPECT_TRUE(mMonster->mAnimator->GetBool("Attack"));
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
    // The monster is destroyed inside the loop below, so from here on it is reached through a
    // handle that becomes empty, not through mMonster.
    const Handle<SoldierMonster> monster(mMonster);

    long hitFrame = -1;
    long goneFrame = -1;
    for (long frame = 1; frame <= 120 && goneFrame < 0; ++frame)
    {
        StepFrames(1);
        // Only the first change of the count sets hitFrame; a second strike would be caught by the
        // final check for 22.
        if (hitFrame < 0 && mEnemy->Troops() != 30)
        {
            hitFrame = frame;
            EXPECT_EQ(mEnemy->Troops(), 22) << "the hit is the monster's damage";
            EXPECT_TRUE(ShakeCamera::isshakeCamera());
            EXPECT_EQ(CountNamed("Attack(Clone)"), 1);
        }
        if (goneFrame < 0 && !monster)
        {
            goneFrame = frame;
        }
        if (monster)
        {
            EXPECT_EQ(monster->GetTransform().Position(), stoppedAt) << "it stands while striking";
        }
    }
    // Frames are counted from the stop: the hit comes after about 42 and the removal about 30
    // later, near frame 72, well within the 120 of the loop. If either did not happen, its -1
    // would fail here.
    EXPECT_NEAR(hitFrame, 0.7 * 60, 1.0);
    EXPECT_NEAR(goneFrame - hitFrame, 0.5 * 60, 1.0);
    EXPECT_EQ(mEnemy->Troops(), 22) << "one hit only";
    EXPECT_EQ(mEnemy->Camp(), FortCamp::Red);
}

TEST_F(MonsterStrikeTest, AFortOfTheMonstersCampAtTheEndOfTheWindUpIsReinforcedInstead)
{
    struct Case
    {
        const char* mName;
        bool mTargetTaken; // else the monster's own fort falls to the target's camp
        FortCamp mCamp;
        int mTroopsBefore;
    };
    // In the first case 40 troops against 30 leave the target blue with 10. In the second, 10
    // against 10 are enough to turn the monster's home red, and the target keeps its 30.
    const Case cases[] = {
        {"the target is taken by the monster's camp", true, FortCamp::Blue, 10},
        {"the monster's fort falls to the target's camp", false, FortCamp::Red, 30},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(StepUntilStopped());
        // The camp changes 0.3 s into a wind-up of 0.7 s, so the monster has already begun its
        // attack when its target stops being an enemy.
        StepSeconds(0.3);
        if (c.mTargetTaken)
        {
            mEnemy->ConsumeTroops(40, FortCamp::Blue);
        }
        else
        {
            mHome->ConsumeTroops(10, FortCamp::Red);
        }
        mEnemy->Active(false); // no recovery to blur the count
        // In the second case nothing touches the monster itself: its camp follows that of its
        // master fort.
        ASSERT_EQ(mMonster->Camp(), mEnemy->Camp());
        ASSERT_EQ(mEnemy->Troops(), c.mTroopsBefore);
        // This brings the total to 0.8 s, just past the end of the wind-up. The 8 hit points are
        // then added, making 18 in the first case and 38 in the second.
        StepSeconds(0.5);
        EXPECT_EQ(mEnemy->Troops(), c.mTroopsBefore + 8) << "the monster's hit points join the fort";
        EXPECT_EQ(mEnemy->Camp(), c.mCamp);
        // Restart clears the board, so Place must follow before the next case uses the forts or
        // the monster.
        Restart(Options());
        Place();
    }
}

TEST_F(MonsterStrikeTest, AMonsterRemovedDuringTheWindUpNeverStrikes)
{
    ASSERT_TRUE(StepUntilStopped());
    StepSeconds(0.3);
    // A weak pointer does not keep the timer alive, so its expiry below shows that nothing else
    // held on to it once the monster was gone.
    const std::weak_ptr<TimerUnit> pending = mMonster->mHitTimer;
    ASSERT_FALSE(pending.expired());
    Object::Destroy(&mMonster->GetGameObject());
    // Destroy takes effect later than the call, so frames have to pass before the monster and its
    // timer are really released.
    StepFrames(2);
    EXPECT_TRUE(pending.expired()) << "the pending hit is dropped with the monster";
    // Only about 0.4 s of the wind-up was left, so a hit that still came would land within this
    // time.
    StepSeconds(1.5);
    EXPECT_EQ(mEnemy->Troops(), 30);
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
}

TEST_F(MonsterStrikeTest, AMonsterArrivingAtItsOwnCampsTargetJoinsItAtOnce)
{
    // The fort changes camp before the monster has taken a step, so the monster is already on its
    // way to a target that is now its own side's.
    mEnemy->ConsumeTroops(35, FortCamp::Blue); // now blue with 5
    mEnemy->Active(false);
    ASSERT_EQ(mEnemy->Troops(), 5);
    const Handle<SoldierMonster> monster(mMonster);
    StepSeconds(3.0);
    EXPECT_TRUE(Gone(monster));
    // The 8 hit points join the 5 troops. The camera must stay still, because joining a fort is
    // not a strike.
    EXPECT_EQ(mEnemy->Troops(), 13);
    EXPECT_FALSE(ShakeCamera::isshakeCamera());
}
