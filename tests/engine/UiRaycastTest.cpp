/*
 * Checks which UI elements lie under a screen point, in what order, and how the event system turns
 * a press and a release into a button click. The raycast tests build canvases and images, then
 * compare the names of the hits from front to back. The event tests build on the same fixture:
 * they add a button and an event system, feed in scripted input, and step enough frames for the
 * script to finish. Most points use the screen centre, because the helpers place their elements
 * there.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiKitRegistration.h"
#include "engine/uikit/UiRaycast.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace
{

class UiRaycastTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
        GetEngine().SetScreenSize({1080, 1920});
    }

    GameObject* MakeCanvas(std::string pName, int pSortingOrder = 0)
    {
        GameObject* go = NewObject(std::move(pName));
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->mSortingOrder = pSortingOrder;
        return go;
    }
    /// A centred pSize x pSize image under pParent.
    GameObject* MakeImage(GameObject& pParent, std::string pName, float pSize = 400.0f)
    {
        GameObject* go = GameObject::Create(std::move(pName), pParent.GetTransform());
        go->AddComponent<RectTransform>()->mSizeDelta = Vector2(pSize);
        go->AddComponent<Image>();
        return go;
    }
    // Returns the names in the order the raycast gave them, front to back, so one comparison
    // checks both membership and order. It also checks that a hit's object is the one holding its
    // graphic.
    static std::vector<std::string> HitNames(Vector2 pPoint)
    {
        std::vector<std::string> names;
        for (const UiHit& hit : UiRaycast::RaycastAll(pPoint))
        {
            EXPECT_EQ(&hit.mGraphic->GetGameObject(), hit.mGameObject);
            names.push_back(hit.mGameObject->Name());
        }
        return names;
    }
};

// Middle of the 1080x1920 screen that the fixture sets; it has to change along with that size.
const Vector2 kCentre{540, 960};

TEST_F(UiRaycastTest, LaterSiblingIsHitFirst)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* back = MakeImage(*canvas, "Back");
    MakeImage(*canvas, "Front");
    GameObject* nested = MakeImage(*back, "BackChild", 100);
    // The order is the reverse of a parent-first walk through the hierarchy: Back, its child, then
    // Front. A child therefore beats its parent but loses to its parent's later sibling.
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Front", "BackChild", "Back"}));

    // Moving Back to the end carries its child along, so both now come before Front.
    back->GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"BackChild", "Back", "Front"}));

    // Only rects that contain the point (edges included) are hit.
    EXPECT_EQ(HitNames({540 + 50, 960}), (std::vector<std::string>{"BackChild", "Back", "Front"}));
    // BackChild is 100 wide and reaches from 490 to 590. The point at 590 above still hits it,
    // while 591 falls through to the two larger images.
    EXPECT_EQ(HitNames({540 + 51, 960}), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());
    (void)nested;
}

TEST_F(UiRaycastTest, HigherSortingOrderBeatsHierarchyOrder)
{
    GameObject* top = MakeCanvas("TopCanvas", 5);
    GameObject* bottom = MakeCanvas("BottomCanvas", 0);
    MakeImage(*top, "OnTop");
    MakeImage(*bottom, "Below");
    // BottomCanvas is the later root and would win by hierarchy, so this result can come only from
    // the sorting order.
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"OnTop", "Below"}));
    top->GetComponent<Canvas>()->mSortingOrder = -1;
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Below", "OnTop"}));
    // Equal orders fall back to hierarchy order: the later root is on top.
    top->GetComponent<Canvas>()->mSortingOrder = 0;
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Below", "OnTop"}));
    top->GetTransform().SetAsLastSibling();
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"OnTop", "Below"}));
}

// Each change must remove Target and nothing else. The reference image on its own canvas stays hit
// throughout, so a raycast that simply returned nothing would not pass.
TEST_F(UiRaycastTest, ElementsThatCannotBeHitAreSkipped)
{
    struct Case
    {
        const char* mName;
        std::function<void(GameObject& pTarget, GameObject& pCanvas)> mChange;
    };
    const std::vector<Case> cases = {
        {"raycast target off",
         [](GameObject& t, GameObject&) { t.GetComponent<Image>()->mRaycastTarget = false; }},
        {"object inactive", [](GameObject& t, GameObject&) { t.SetActive(false); }},
        {"parent inactive",
         [](GameObject& t, GameObject&) { t.GetTransform().Parent()->GetGameObject().SetActive(false); }},
        {"graphic disabled", [](GameObject& t, GameObject&) { t.GetComponent<Image>()->SetEnabled(false); }},
        {"group does not block raycasts",
         [](GameObject& t, GameObject&) {
             // The group sits on the parent of the target, so this row also checks that blocking
             // is looked up through the ancestors.
             t.GetTransform().Parent()->GetGameObject().AddComponent<CanvasGroup>()->mBlocksRaycasts = false;
         }},
        {"world-space canvas", [](GameObject&, GameObject& c)
         { c.GetComponent<Canvas>()->mRenderMode = Canvas::RenderMode::WorldSpace; }},
        {"canvas disabled", [](GameObject&, GameObject& c) { c.GetComponent<Canvas>()->SetEnabled(false); }},
        {"no canvas", [](GameObject&, GameObject& c) { Object::DestroyImmediate(c.GetComponent<Canvas>()); }},
        {"no rect transform",
         [](GameObject& t, GameObject&) { Object::DestroyImmediate(t.GetComponent<RectTransform>()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        GameObject* reference = MakeCanvas("ReferenceCanvas");
        MakeImage(*reference, "Reference");
        // Sorting order 1 puts Target ahead of Reference, which fixes the order expected before
        // the change.
        GameObject* canvas = MakeCanvas("Canvas", 1);
        GameObject* group = GameObject::Create("Group", canvas->GetTransform());
        group->AddComponent<RectTransform>()->mSizeDelta = Vector2(1000);
        GameObject* target = MakeImage(*group, "Target");
        // Checking before the change proves that Target could be hit, so its absence afterwards
        // comes from the change itself.
        EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Target", "Reference"}));
        c.mChange(*target, *canvas);
        EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Reference"}));
        // Both trees are destroyed at once and rebuilt for the next row, because the changes, such
        // as removing a component, are not undone.
        Object::DestroyImmediate(reference);
        Object::DestroyImmediate(canvas);
    }
}

TEST_F(UiRaycastTest, BlockingGroupsAndTextDefaults)
{
    GameObject* canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasGroup>(); // blocks raycasts by default
    GameObject* label = GameObject::Create("Label", canvas->GetTransform());
    label->AddComponent<RectTransform>();
    Text* text = label->AddComponent<Text>();
    EXPECT_FALSE(text->mRaycastTarget);
    // Text is not a raycast target by default, so the label is missed although the group allows
    // raycasts. Turning the flag on is enough to make it hit.
    EXPECT_TRUE(HitNames(kCentre).empty());
    text->mRaycastTarget = true;
    EXPECT_EQ(HitNames(kCentre), (std::vector<std::string>{"Label"}));
}

class UiEventSystemTest : public UiRaycastTest
{
protected:
    /// Canvas with a centred 400x400 button (image + button) carrying a label child, and an event system.
    void Build()
    {
        GameObject* canvas = MakeCanvas("Canvas");
        mButtonObject = MakeImage(*canvas, "Button");
        mButton = mButtonObject->AddComponent<Button>();
        mButton->mOnClick.AddListener([this] { ++mClicks; });
        GameObject* label = GameObject::Create("Label", mButtonObject->GetTransform());
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>();
        mIcon = MakeImage(*mButtonObject, "Icon", 100);
        NewObject("EventSystem")->AddComponent<EventSystem>();
    }

    // Build replaces these pointers on every call, so code that uses them has to run after it.
    GameObject* mButtonObject = nullptr;
    GameObject* mIcon = nullptr;
    Button* mButton = nullptr;
    int mClicks = 0;
};

TEST_F(UiEventSystemTest, PressAndReleaseOverTheSameButtonClicks)
{
    struct Case
    {
        const char* mName;
        ScriptedInput mScript;
        int mClicks;
    };
    // The icon covers the centre, so a press there lands on the icon. A release at (400, 800)
    // misses the icon but is inside the button, which spans 340 to 740 by 760 to 1160. It still
    // counts, since both hits lead to the same button. A release at (540, 100) is outside and
    // cancels the click.
    const std::vector<Case> cases = {
        {"press and release on the button", ScriptedInput().Press(2, kCentre).Release(4, kCentre), 1},
        {"release on its child image", ScriptedInput().Press(2, kCentre).Release(4, {540 + 20, 960}), 1},
        {"release at another point of the button", ScriptedInput().Press(2, kCentre).Release(4, {400, 800}),
         1},
        {"released elsewhere", ScriptedInput().Press(2, kCentre).Release(4, {540, 100}), 0},
        {"pressed elsewhere", ScriptedInput().Press(2, {540, 100}).Release(4, kCentre), 0},
        {"two clicks",
         ScriptedInput().Press(2, kCentre).Release(3, kCentre).Press(5, kCentre).Release(6, kCentre), 2},
        {"still held", ScriptedInput().Press(2, kCentre), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        UseInput(c.mScript);
        GetEngine().SetScreenSize({1080, 1920});
        // The counter belongs to the fixture and is shared by all rows, so it is cleared before
        // the new button is built.
        mClicks = 0;
        Build();
        // Eight frames go past the last scripted event, the release at frame 6 in the two-click
        // row.
        StepFrames(8);
        EXPECT_EQ(mClicks, c.mClicks);
    }
}

TEST_F(UiEventSystemTest, NoClickWhenTheButtonCannotBeClicked)
{
    struct Case
    {
        const char* mName;
        std::function<void()> mChange;
    };
    // The lambdas capture this and read mButton when they are called. The table can therefore be
    // filled while the pointers are still null, as long as Build runs before mChange.
    const std::vector<Case> cases = {
        {"not interactable", [this] { mButton->mInteractable = false; }},
        {"button disabled", [this] { mButton->SetEnabled(false); }},
        {"group not interactable",
         [this]
         {
             mButtonObject->GetTransform()
                 .Parent()
                 ->GetGameObject()
                 .AddComponent<CanvasGroup>()
                 ->mInteractable = false;
         }},
        {"covered by a later image",
         [this] { MakeImage(mButtonObject->GetTransform().Parent()->GetGameObject(), "Cover", 1000); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        UseInput(ScriptedInput().Press(2, kCentre).Release(4, kCentre));
        GetEngine().SetScreenSize({1080, 1920});
        mClicks = 0;
        Build();
        // The change is made before the first frame is stepped, so it already holds when the press
        // arrives at frame 2.
        c.mChange();
        StepFrames(6);
        EXPECT_EQ(mClicks, 0);
    }
}

TEST_F(UiEventSystemTest, CurrentIsTheMostRecentlyEnabledOne)
{
    EXPECT_EQ(EventSystem::Current(), nullptr);
    EventSystem* first = NewObject("First")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), first);
    EventSystem* second = NewObject("Second")->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::Current(), second);
    // Disabling a system that is not the current one leaves the current one in place.
    first->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(), second);
    second->GetGameObject().SetActive(false);
    // Deactivating the object counts like disabling the component. First is still disabled at this
    // point, so there is nothing to fall back to.
    EXPECT_EQ(EventSystem::Current(), nullptr);
    first->SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(), first);
    Object::Destroy(&first->GetGameObject());
    // Destroy, unlike DestroyImmediate, is given a frame to take effect before the result is
    // checked.
    StepFrames(1);
    EXPECT_EQ(EventSystem::Current(), nullptr);
}

} // namespace
