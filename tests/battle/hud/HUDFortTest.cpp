// The contents of a fort label: troops, monster badge and the row of spade slots.

#include "tests/testing/HeadlessFixture.h"

#include "battle/hud/HUDFort.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

// Checks how a fort label turns plain numbers and text into what is shown on its child objects.
// The fixture builds a small label by hand, wires its references, and keeps raw pointers to the
// same children, so each test calls the label and then reads active flags, text or scale straight
// from those objects. The tick and blink tests also step frames, because those effects play out
// over time. Three icons leave room for levels below, at and above the number of icons.
constexpr int kIcons = 3;
using Row = std::array<bool, kIcons>;

// Builds the label tree from scratch for each test: a badge, a troop text and a row of slots with
// one spade inside each. The slot row is created but not handed to the label, since the blink test
// needs to start without it.
class HUDFortTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        GameObject* go = NewObject("HUDFort");
        // Added before the label component, because a label that wakes without a RectTransform
        // logs an error, and some tests here expect an empty error log.
        go->AddComponent<RectTransform>();
        mLabel = go->AddComponent<HUDFort>();
        mBadge = GameObject::Create("ImgMonster", go->GetTransform());
        // Starts hidden, so a badge that is still hidden after ShowMonster(true) shows that the
        // call did not reach it.
        mBadge->SetActive(false);
        mText = GameObject::Create("TxtTroops", go->GetTransform())->AddComponent<Text>();
        GameObject* row = GameObject::Create("Spades", go->GetTransform());
        mRow = row;
        for (int i = 0; i < kIcons; ++i)
        {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i), row->GetTransform());
            GameObject* spade = GameObject::Create("Spade", slot->GetTransform());
            mSlots.push_back(slot);
            mSpades.push_back(spade);
            // The label is given only the spades, in row order. A slot is reached as its spade's
            // parent, so the nesting built here matters.
            mLabel->mGobSpades.emplace_back(spade);
        }
        mLabel->mGobMonster = Handle<GameObject>(mBadge);
        mLabel->mTxtTroops = Handle<Text>(mText);
    }

    Row SlotsShown() const { return Shown(mSlots); }
    Row SpadesShown() const { return Shown(mSpades); }
    // Reads each object's own flag, not its visibility in the hierarchy, so a spade's result does
    // not depend on whether its slot is hidden. The list must hold at least kIcons live objects.
    static Row Shown(const std::vector<GameObject*>& pObjects)
    {
        Row out{};
        for (int i = 0; i < kIcons; ++i)
        {
            out[static_cast<std::size_t>(i)] = pObjects[static_cast<std::size_t>(i)]->ActiveSelf();
        }
        return out;
    }
    void SetAll(bool pShown)
    {
        for (int i = 0; i < kIcons; ++i)
        {
            mSlots[static_cast<std::size_t>(i)]->SetActive(pShown);
            mSpades[static_cast<std::size_t>(i)]->SetActive(pShown);
        }
    }

    HUDFort* mLabel = nullptr;
    GameObject* mRow = nullptr;
    GameObject* mBadge = nullptr;
    Text* mText = nullptr;
    std::vector<GameObject*> mSlots;
    std::vector<GameObject*> mSpades;
};

TEST_F(HUDFortTest, SpadeRowShowsOneSlotPerLevelAndASpadeInEachFreeSlot)
{
    struct Case
    {
        const char* mName;
        int mOutRoads; // pActiveCount
        int mLevel;    // pTotalCount
        Row mSlots;
        Row mSpades;
    };
    // Slots up to the level are shown, capped at the icons; the free ones are that capped number
    // minus the out-roads, filled from the left. With level 5, two out-roads and three icons, 3 -
    // 2 leaves one spade; without the cap, 5 - 2 would light all three. Negative out-roads add no
    // spade beyond the shown slots.
    const Case cases[] = {
        {"level 3, one out-road", 1, 3, {true, true, true}, {true, true, false}},
        {"level 3, three out-roads", 3, 3, {true, true, true}, {false, false, false}},
        {"level 3, no out-road", 0, 3, {true, true, true}, {true, true, true}},
        {"level 2, one out-road", 1, 2, {true, true, false}, {true, false, false}},
        {"level above the icons, two out-roads", 2, 5, {true, true, true}, {true, false, false}},
        {"level above the icons, more out-roads than icons", 4, 5, {true, true, true}, {false, false, false}},
        {"more out-roads than the level", 3, 1, {true, false, false}, {false, false, false}},
        {"level 0", 0, 0, {false, false, false}, {false, false, false}},
        {"negative level", 1, -1, {false, false, false}, {false, false, false}},
        {"negative out-roads", -2, 2, {true, true, false}, {true, true, false}},
    };
    for (const Case& c : cases)
    {
        // From both starting states, so every object is really set either way.
        for (const bool before : {false, true})
        {
            SCOPED_TRACE(testing::Message()
                         << c.mName << (before ? ", all shown before" : ", all hidden before"));
            SetAll(before);
            mLabel->RefreshSpadeCount(c.mOutRoads, c.mLevel);
            EXPECT_EQ(SlotsShown(), c.mSlots);
            EXPECT_EQ(SpadesShown(), c.mSpades);
        }
    }
}

TEST_F(HUDFortTest, TroopTextAndMonsterBadgeFollowTheFort)
{
    mLabel->RefreshTroops("12");
    EXPECT_EQ(mText->mText, "12");
    mLabel->RefreshTroops("");
    EXPECT_EQ(mText->mText, "");

    mLabel->ShowMonster(true);
    EXPECT_TRUE(mBadge->ActiveSelf());
    mLabel->ShowMonster(false);
    EXPECT_FALSE(mBadge->ActiveSelf());
}

TEST_F(HUDFortTest, AChangedTroopNumberTicksAndAnUnchangedOneDoesNot)
{
    mLabel->RefreshTroops("12");
    // Lets the tick from the first text change settle, so the scale is back at 1 before the
    // unchanged number is tried.
    StepFrames(30);
    const Transform& number = mText->GetTransform();
    EXPECT_FLOAT_EQ(number.LocalScale().x, 1.0f);
    // The same number again: no tick.
    mLabel->RefreshTroops("12");
    EXPECT_FLOAT_EQ(number.LocalScale().x, 1.0f);

    mLabel->RefreshTroops("13");
    // The enlarged scale is set within the call itself, before any frame runs.
    EXPECT_FLOAT_EQ(number.LocalScale().x, HUDFort::kTickScale);
    EXPECT_FLOAT_EQ(number.LocalScale().y, HUDFort::kTickScale);
    StepFrames(4);
    EXPECT_GT(number.LocalScale().x, 1.0f);
    EXPECT_LT(number.LocalScale().x, HUDFort::kTickScale) << "settling";
    // Together with the four frames already stepped, this runs past the whole tick.
    StepFrames(RoundedFrames(HUDFort::kTickSeconds));
    EXPECT_FLOAT_EQ(number.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(number.LocalScale().z, 1.0f);
}

TEST_F(HUDFortTest, MissingReferencesAreSkipped)
{
    // From here mSpades[1] points to a destroyed object, so this test checks the spades one by one
    // instead of calling SpadesShown.
    Object::DestroyImmediate(mSpades[1]);
    mSlots[1]->SetActive(false);
    // An empty entry still counts as an icon: it takes index 3 and pushes the loose spade to index
    // 4.
    mLabel->mGobSpades.emplace_back(nullptr);
    mLabel->mGobMonster.Reset();
    mLabel->mTxtTroops.Reset();
    // An icon straight on the label has no slot: the label itself must stay shown.
    GameObject* loose = GameObject::Create("LooseSpade", mLabel->GetTransform());
    mLabel->mGobSpades.emplace_back(loose);

    mLabel->ShowMonster(true);
    mLabel->RefreshTroops("5");
    mLabel->RefreshSpadeCount(1, 5);
    EXPECT_FALSE(mBadge->ActiveSelf());
    EXPECT_EQ(mText->mText, "");
    EXPECT_TRUE(mSlots[0]->ActiveSelf());
    EXPECT_TRUE(mSpades[0]->ActiveSelf());
    EXPECT_FALSE(mSlots[1]->ActiveSelf()); // its icon is gone, so nothing showed it
    EXPECT_TRUE(mSlots[2]->ActiveSelf());
    EXPECT_TRUE(mSpades[2]->ActiveSelf());
    // Five entries, level 5, one out-road: the loose icon (index 4) is the used one.
    EXPECT_FALSE(loose->ActiveSelf());
    EXPECT_TRUE(mLabel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(HUDFortTest, ABlinkHidesAndShowsTheSlotRowInTurnAndAReleaseEndsItShown)
{
    // Frames of one blink interval at the fixed step; the row is looked at halfway between flips.
    const long interval = std::lround(HUDFort::kBlinkInterval * 60.0f);
    mLabel->BlinkSlots();
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
    EXPECT_FALSE(mLabel->IsBlinking()) << "without a row there is nothing to blink";

    mLabel->mGobSlotRow = Handle<GameObject>(mRow);
    // Level 1 with one out-road shows slot 0 and hides its spade, a mixed state that the blink
    // must leave alone.
    mLabel->RefreshSpadeCount(1, 1);
    mLabel->BlinkSlots();
    EXPECT_TRUE(mLabel->IsBlinking());
    StepFrames(interval / 2);
    std::vector<bool> shown{mRow->ActiveSelf()};
    // Samples fall at 0.5, 1.5 and so on up to 5.5 intervals. The row goes dark at once and the
    // last of the six flips shows it again, so an odd flip count would end dark.
    for (int flip = 1; flip < HUDFort::kBlinkFlips; ++flip)
    {
        StepFrames(interval);
        shown.push_back(mRow->ActiveSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true}));
    StepFrames(interval * 2);
    EXPECT_FALSE(mLabel->IsBlinking());
    EXPECT_TRUE(mRow->ActiveSelf());
    EXPECT_TRUE(mSlots[0]->ActiveSelf()) << "the slots inside keep what the fort set";
    EXPECT_FALSE(mSpades[0]->ActiveSelf());

    // Released while dark: the row is shown again for the label's next fort.
    mLabel->mIsActive = true;
    mLabel->BlinkSlots();
    ASSERT_FALSE(mRow->ActiveSelf());
    mLabel->Destroy();
    EXPECT_FALSE(mLabel->IsBlinking());
    EXPECT_TRUE(mRow->ActiveSelf());
}

} // namespace
