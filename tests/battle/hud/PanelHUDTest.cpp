// The HUD panel: labels made from its template, released into its pool and handed out again.

#include "tests/battle/hud/HUDTestSupport.h"

#include "battle/hud/HUDFort.h"
#include "battle/hud/PanelHUD.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/Graphic.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiLayers.h"

#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

using PanelHUDTest = hud_testing::ShippedBattleTest;

// Checks the prefab as loaded, without opening the panel, because the labels are cloned from the
// template inside it and start from whatever it holds.
TEST_F(PanelHUDTest, TheShippedPrefabHoldsAFortLabelTemplate)
{
    const Handle<GameObject> prefab = Resources::Load<GameObject>("UIs/Panels/PanelHUD");
    ASSERT_TRUE(prefab);
    EXPECT_FALSE(prefab->ActiveSelf());
    const RectTransform* panelRect = prefab->GetComponent<RectTransform>();
    ASSERT_NE(panelRect, nullptr);
    // Anchors from (0, 0) to (1, 1) stretch the panel over its whole parent.
    EXPECT_EQ(panelRect->mAnchorMin, Vector2(0, 0));
    EXPECT_EQ(panelRect->mAnchorMax, Vector2(1, 1));
    const auto* panel = prefab->GetComponent<PanelHUD>();
    ASSERT_NE(panel, nullptr);
    const HUDFort* tpl = panel->mTplFortHUD.Get();
    ASSERT_NE(tpl, nullptr);

    ASSERT_TRUE(tpl->mGobMonster);
    // The badge has to be off in the template, or a new label would show a monster until
    // ShowMonster is first called.
    EXPECT_FALSE(tpl->mGobMonster->ActiveSelf());
    ASSERT_TRUE(tpl->mTxtTroops);
    EXPECT_GE(tpl->mTxtTroops->mFontSize, 36);
    ASSERT_EQ(tpl->mGobSpades.size(), 3u);
    for (const Handle<GameObject>& spade : tpl->mGobSpades)
    {
        ASSERT_TRUE(spade);
        const Transform* slot = spade->GetTransform().Parent();
        ASSERT_NE(slot, nullptr);
        // The slot is the spade's parent, and refreshing the row switches slots on and off. If a
        // spade hung straight on the label, its parent would be the label itself.
        EXPECT_NE(slot, &tpl->GetTransform());
    }
    // Labels stand over the forts the player drags from: they must never take a touch.
    for (const Graphic* graphic : tpl->GetGameObject().GetComponentsInChildren<Graphic>(true))
    {
        SCOPED_TRACE(graphic->Name());
        EXPECT_FALSE(graphic->mRaycastTarget);
        EXPECT_EQ(graphic->GetGameObject().Layer(), UiLayer);
    }
}

// Follows one label from creation through its first refresh. Position is checked right after
// ShowHUDFort with no frame stepped, so the call itself has to place the label and not leave it to
// a later update.
TEST_F(PanelHUDTest, ShowHUDFortPlacesALabelOfTheShippedPanel)
{
    EXPECT_EQ(mPanel->GetTransform().Parent(), &mUI->GetTransform());
    Transform& fort = NewFort({-3.0f, 2.0f, 0.0f});
    HUDFort* label = mPanel->ShowHUDFort(fort, 0.0f);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetTransform().Parent(), &mPanel->GetTransform());
    EXPECT_TRUE(label->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(label->mIsActive);
    EXPECT_EQ(label->TargetTrans(), &fort);
    EXPECT_EQ(label->mRootCanvas.Get(), mCanvas);
    EXPECT_EQ(label->mCamera.Get(), mCamera);
    EXPECT_TRUE(label->mRectTrans);
    // The expected point comes from separate arithmetic on the camera and canvas settings, hence
    // the comparison within a hundredth of a canvas unit instead of an exact one.
    const Vector2 expected = Expected(fort, 0.0f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, expected.x, 1e-2f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, expected.y, 1e-2f);

    // The fort's first refresh at level 3 with one out-road.
    label->RefreshTroops("10");
    label->RefreshSpadeCount(1, 3);
    label->ShowMonster(true);
    EXPECT_EQ(label->mTxtTroops->mText, "10");
    // Checked in the hierarchy, so the badge counts as visible only if the label and the panel
    // above it are active too.
    EXPECT_TRUE(label->mGobMonster->ActiveInHierarchy());
    int slots = 0;
    int spades = 0;
    for (const Handle<GameObject>& spade : label->mGobSpades)
    {
        ASSERT_TRUE(spade);
        // The clone's references point into the clone, not at the template.
        EXPECT_TRUE(spade->GetTransform().IsChildOf(label->GetTransform()));
        slots += spade->GetTransform().Parent()->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        spades += spade->ActiveInHierarchy() ? 1 : 0;
    }
    // Level 3 gives three slots, and one out-road leaves 3 - 1 = 2 spades.
    EXPECT_EQ(slots, 3);
    EXPECT_EQ(spades, 2);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

// Destroy on a label does not delete its object. It hides the label, drops the target and puts the
// label in the panel's pool, from which the next ShowHUDFort takes it.
TEST_F(PanelHUDTest, AReleasedLabelIsReusedForTheNextTargetAndPooledOnceEachTime)
{
    Transform& first = NewFort({-3.0f, 2.0f, 0.0f});
    Transform& second = NewFort({4.0f, -5.0f, 0.0f});
    HUDFort* label = mPanel->ShowHUDFort(first, 0.0f);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(mPanel->mHUDPool.empty());

    label->Destroy();
    ASSERT_EQ(mPanel->mHUDPool.size(), 1u);
    EXPECT_EQ(mPanel->mHUDPool.front().Get(), label);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
    EXPECT_FALSE(label->mIsActive);
    EXPECT_FALSE(label->HasTarget());
    // Released again, and handed back by hand: still one entry.
    label->Destroy();
    mPanel->OnHUDDestroy(*label);
    // A second entry for the same label would let two forts be given one label.
    EXPECT_EQ(mPanel->mHUDPool.size(), 1u);

    // An unchanged child count shows that the label was reused and no further clone was made
    // beside it.
    const int children = mPanel->GetTransform().ChildCount();
    // Both the target and the height offset differ from the first use, so any leftover from that
    // use would show up in the position check.
    HUDFort* again = mPanel->ShowHUDFort(second, 0.5f);
    EXPECT_EQ(again, label);
    EXPECT_EQ(mPanel->GetTransform().ChildCount(), children);
    EXPECT_TRUE(mPanel->mHUDPool.empty());
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_TRUE(again->mIsActive);
    EXPECT_EQ(again->TargetTrans(), &second);
    const Vector2 expected = Expected(second, 0.5f);
    EXPECT_NEAR(again->GetTransform().LocalPosition().x, expected.x, 1e-2f);
    EXPECT_NEAR(again->GetTransform().LocalPosition().y, expected.y, 1e-2f);

    // A reused label must be able to go back, so the guard against double release may not outlast
    // the reuse.
    again->Destroy();
    EXPECT_EQ(mPanel->mHUDPool.size(), 1u);
    EXPECT_FALSE(again->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

// The pool works first in, first out. Label b is released before a, so b serves the next call even
// though it was created second and the call is for the fort that a stood over.
TEST_F(PanelHUDTest, ShownLabelsAreSeparateAndTheOldestReleasedComesBackFirst)
{
    Transform& fortA = NewFort({-2.0f, 0.0f, 0.0f});
    Transform& fortB = NewFort({2.0f, 0.0f, 0.0f});
    HUDFort* a = mPanel->ShowHUDFort(fortA, 0.0f);
    HUDFort* b = mPanel->ShowHUDFort(fortB, 0.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->GetTransform().LocalPosition(), b->GetTransform().LocalPosition());

    b->Destroy();
    a->Destroy();
    EXPECT_EQ(mPanel->ShowHUDFort(fortA, 0.0f), b);
    EXPECT_EQ(mPanel->ShowHUDFort(fortB, 0.0f), a);
}

TEST_F(PanelHUDTest, APooledLabelDestroyedWithItsObjectIsNotHandedOut)
{
    Transform& fort = NewFort({0.0f, 0.0f, 0.0f});
    HUDFort* label = mPanel->ShowHUDFort(fort, 0.0f);
    ASSERT_NE(label, nullptr);
    label->Destroy();
    // The handle is taken while the label is alive, since the raw pointer must not be used once
    // the object is gone.
    const Handle<HUDFort> gone(label);
    Object::Destroy(&label->GetGameObject());
    // Object::Destroy is followed by a frame so that the removal has happened before the pool is
    // asked again.
    StepFrames(1);
    ASSERT_FALSE(gone);

    HUDFort* fresh = mPanel->ShowHUDFort(fort, 0.0f);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->mIsActive);
    // The dead entry has to leave the pool as well. It is discarded during the call, and a new
    // label is made in its place.
    EXPECT_TRUE(mPanel->mHUDPool.empty());
}

// The panel is built by hand and gets a canvas, a camera and a valid target, so the template is
// the one thing it lacks. The call then returns null, logs a single error and leaves no half-made
// child behind.
TEST_F(PanelHUDTest, WithoutATemplateNoLabelIsMade)
{
    GameObject* go = GameObject::Create("PanelHUD", mCanvas->GetTransform());
    go->AddComponent<RectTransform>();
    auto* panel = go->AddComponent<PanelHUD>();
    panel->SetCanvasAndCamera(mCanvas, mCamera);
    Transform& fort = NewFort({0.0f, 0.0f, 0.0f});

    EXPECT_EQ(panel->ShowHUDFort(fort, 0.0f), nullptr);
    EXPECT_EQ(Logs().Texts(LogLevel::Error), (std::vector<std::string>{"HUD template is invalid."}));
    EXPECT_EQ(go->GetTransform().ChildCount(), 0);
}

TEST_F(PanelHUDTest, LabelsGoWithTheBattleScene)
{
    Transform& fort = NewFort({0.0f, 0.0f, 0.0f});
    const Handle<HUDFort> shown(mPanel->ShowHUDFort(fort, 0.0f));
    // Both labels are requested before either is released, so the second is a new one and not the
    // first reused. One fort may carry two labels.
    const Handle<HUDFort> pooled(mPanel->ShowHUDFort(fort, 0.0f));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(pooled);
    pooled->Destroy();
    // Scene 1 was registered when the fixture loaded the battle. Leaving the battle must remove
    // the shown label and the pooled one alike, which the handles report by turning empty.
    ASSERT_TRUE(GetEngine().LoadScene(1));
    StepFrames(1);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(pooled);
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

} // namespace
