/*
 * Exercises UIManager on a small object tree whose panels write each hook call to a per-engine
 * list. Tests open, close or destroy panels through the manager, then compare the recorded hook
 * order with the stack of opened panels, which is listed bottom first. Other tests check lookup by
 * type, the canvas and camera, child lists, the single-instance rule and the registered panel
 * names. A derived fixture adds a scripted pointer and an image to check whether the topmost hit
 * under the pointer is UI. Component types must be registered before a tree is built, which SetUp
 * sees to.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/UiKitRegistration.h"
#include "engine/uikit/UiLayers.h"
#include "ui/UIManager.h"
#include "ui/UiRegistration.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

/// The panel hooks one engine saw.
struct PanelCalls
{
    std::vector<std::string> mCalls;
};

/// The running engine's panel hook calls, in order; each engine starts with none.
std::vector<std::string>& Calls()
{
    return Engine::Get().State<PanelCalls>().mCalls;
}

/// Records its panel hooks in Calls() as "<Tag>.OnOpen", "<Tag>.OnClose", "<Tag>.OnFocus(0|1)".
template <char Letter> class RecordingPanel : public BasePanel
{
public:
    void OnOpen() override { Note("OnOpen"); }
    void OnClose() override { Note("OnClose"); }
    void OnFocus(bool pFocus) override { Note(pFocus ? "OnFocus(1)" : "OnFocus(0)"); }

private:
    // The one-character std::string comes first so that + joins text; adding a char straight to a
    // literal would be pointer arithmetic. PanelA opening yields "A.OnOpen".
    static void Note(const char* pHook) { Calls().push_back(std::string(1, Letter) + "." + pHook); }
};

// Each panel needs a class of its own because UIManager finds panels by type; the letter only tags
// the log entries.
class PanelA : public RecordingPanel<'A'>
{
    ENGINE_COMPONENT(PanelA)
};
class PanelB : public RecordingPanel<'B'>
{
    ENGINE_COMPONENT(PanelB)
};
class PanelC : public RecordingPanel<'C'>
{
    ENGINE_COMPONENT(PanelC)
};
/// A panel type no test root contains.
class PanelMissing : public RecordingPanel<'M'>
{
    ENGINE_COMPONENT(PanelMissing)
};

using Strings = std::vector<std::string>;

class UIManagerTest : public testing_support::HeadlessFixture
{
protected:
    // The base set-up runs first because the later lines need its engine. The tests build their
    // own trees, so nothing is instantiated here.
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
        RegisterUiComponents();
        ComponentRegistry::Register<PanelA>();
        ComponentRegistry::Register<PanelB>();
        ComponentRegistry::Register<PanelC>();
        ComponentRegistry::Register<PanelMissing>();
        GetEngine().SetScreenSize({1080, 1920});
    }

    /// UI root with a UIManager and a Canvas; panels A and B are children, C a grandchild, all inactive.
    UIManager* BuildRoot()
    {
        mRoot = NewObject("UIRoot");
        mRoot->SetLayer(UiLayer);
        mRoot->AddComponent<RectTransform>();
        mRoot->AddComponent<Canvas>();
        // The manager is added before any panel exists, so lookups can only succeed if panels are
        // searched for later, on request.
        auto* manager = mRoot->AddComponent<UIManager>();
        mA = AddPanel<PanelA>(mRoot->GetTransform(), "PanelA");
        mB = AddPanel<PanelB>(mRoot->GetTransform(), "PanelB");
        // A plain object without a panel component. It puts PanelC one level deeper, so a search
        // limited to direct children would miss it, and it gives the child-list test an entry with
        // no panel.
        GameObject* group = GameObject::Create("Popups", mRoot->GetTransform());
        mC = AddPanel<PanelC>(group->GetTransform(), "PanelC");
        return manager;
    }
    template <class T> T* AddPanel(Transform& pParent, std::string pName)
    {
        GameObject* go = GameObject::Create(std::move(pName), pParent);
        // Deactivated before the component is added, so the panel is never active during set-up
        // and no hook call is recorded before a test asks for one.
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // Turns a stack into names, bottom to top, so a failed comparison prints readable text and not
    // addresses.
    static Strings Names(const std::vector<BasePanel*>& pPanels)
    {
        Strings out;
        for (const BasePanel* p : pPanels)
        {
            out.push_back(p->Name());
        }
        return out;
    }

    GameObject* mRoot = nullptr;
    PanelA* mA = nullptr;
    PanelB* mB = nullptr;
    PanelC* mC = nullptr;
};

TEST_F(UIManagerTest, OpeningStacksPanelsAndTakesFocusFromTheTop)
{
    UIManager* ui = BuildRoot();
    EXPECT_EQ(UIManager::Instance(), ui);
    EXPECT_FALSE(ui->IsUICovered());
    // The stack is empty, so no panel loses focus, and the new top gets only OnOpen: opening a
    // panel does not send it OnFocus(1).
    EXPECT_EQ(ui->OpenUI<PanelA>(), mA);
    EXPECT_TRUE(mA->IsOpened());
    EXPECT_EQ(Calls(), (Strings{"A.OnOpen"}));
    EXPECT_EQ(ui->OpenUI<PanelB>(), mB);
    // The new panel's OnOpen runs before the old top's OnFocus(0); the comparison is exact, so
    // swapping the two calls breaks it.
    EXPECT_EQ(Calls(), (Strings{"A.OnOpen", "B.OnOpen", "A.OnFocus(0)"}));
    EXPECT_EQ(Names(ui->OpenedPanels()), (Strings{"PanelA", "PanelB"}));
    EXPECT_TRUE(ui->IsUICovered());

    // Opening A again refreshes it and moves it to the top; B, on top before, loses focus.
    Calls().clear();
    EXPECT_EQ(ui->OpenUI<PanelA>(), mA);
    EXPECT_EQ(Calls(), (Strings{"A.OnOpen", "B.OnFocus(0)"}));
    // The stack goes from [A, B] to [B, A]. A is moved and not pushed a second time, so the list
    // still holds two entries.
    EXPECT_EQ(Names(ui->OpenedPanels()), (Strings{"PanelB", "PanelA"}));
    EXPECT_TRUE(mA->IsOpened());
    EXPECT_TRUE(mB->IsOpened());
    EXPECT_FALSE(mC->IsOpened());
}

TEST_F(UIManagerTest, ClosingAPanelBelowTheTopChangesNoFocus)
{
    UIManager* ui = BuildRoot();
    ui->OpenUI<PanelA>();
    ui->OpenUI<PanelB>();
    ui->OpenUI<PanelC>();
    Calls().clear();
    // Taking B out of [A, B, C] leaves C on top. Neither neighbour hears anything, because focus
    // follows the top of the stack only.
    EXPECT_EQ(ui->CloseUI<PanelB>(), mB);
    EXPECT_EQ(Calls(), (Strings{"B.OnClose"}));
    EXPECT_FALSE(mB->IsOpened());
    EXPECT_EQ(Names(ui->OpenedPanels()), (Strings{"PanelA", "PanelC"}));

    // Closing a panel that is not open only runs its OnClose.
    Calls().clear();
    // The panel is returned although it was already closed, and the stack is left as it was.
    EXPECT_EQ(ui->CloseUI<PanelB>(), mB);
    EXPECT_EQ(Calls(), (Strings{"B.OnClose"}));
    EXPECT_EQ(Names(ui->OpenedPanels()), (Strings{"PanelA", "PanelC"}));
}

TEST_F(UIManagerTest, ClosingTheTopFocusesTheNextOneDown)
{
    UIManager* ui = BuildRoot();
    ui->OpenUI<PanelA>();
    ui->OpenUI<PanelB>();
    ui->OpenUI<PanelC>();
    Calls().clear();
    ui->CloseUI<PanelC>();
    // C's OnClose comes before B's OnFocus(1), so the closing panel is told before the next one
    // takes over.
    EXPECT_EQ(Calls(), (Strings{"C.OnClose", "B.OnFocus(1)"}));
    ui->CloseUI<PanelB>();
    // A is the last entry, so there is no panel below to focus and its OnClose ends the sequence.
    ui->CloseUI<PanelA>();
    EXPECT_EQ(Calls(), (Strings{"C.OnClose", "B.OnFocus(1)", "B.OnClose", "A.OnFocus(1)", "A.OnClose"}));
    EXPECT_FALSE(ui->IsUICovered());
}

TEST_F(UIManagerTest, MissingPanelTypeYieldsNullAndIsRemembered)
{
    UIManager* ui = BuildRoot();
    EXPECT_EQ(ui->GetUI<PanelMissing>(), nullptr);
    // Added later, it is still not found: the first search decided.
    auto* late = AddPanel<PanelMissing>(mRoot->GetTransform(), "PanelMissing");
    EXPECT_EQ(ui->GetUI<PanelMissing>(), nullptr);
    // Opening and closing use the same remembered miss: both return null, touch no stack entry and
    // run no hook, even though a matching panel now exists under the root.
    EXPECT_EQ(ui->OpenUI<PanelMissing>(), nullptr);
    EXPECT_EQ(ui->CloseUI<PanelMissing>(), nullptr);
    EXPECT_FALSE(ui->IsUICovered());
    EXPECT_FALSE(late->IsOpened());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UIManagerTest, GetUIFindsInactivePanelsWithoutOpeningThem)
{
    UIManager* ui = BuildRoot();
    // PanelC is inactive and sits below the "Popups" group, so this covers both skipping the
    // active check and searching below direct children.
    EXPECT_EQ(ui->GetUI<PanelC>(), mC);
    EXPECT_EQ(ui->GetUI<PanelB>(), mB);
    EXPECT_EQ(ui->GetUI<BasePanel>(), mA); // first panel in depth-first order
    EXPECT_FALSE(mC->IsOpened());
    EXPECT_FALSE(ui->IsUICovered());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(UIManagerTest, DestroyedPanelsReadAsEmptyAndLeaveTheStack)
{
    UIManager* ui = BuildRoot();
    ui->OpenUI<PanelA>();
    ui->OpenUI<PanelB>();
    // B is destroyed while it is on top of the stack, without CloseUI, so the manager has to
    // notice the loss by itself.
    Object::Destroy(&mB->GetGameObject());
    // One frame lets the destruction complete before the manager is asked again.
    StepFrames(1);
    EXPECT_EQ(ui->GetUI<PanelB>(), nullptr);
    EXPECT_EQ(ui->OpenUI<PanelB>(), nullptr);
    EXPECT_EQ(Names(ui->OpenedPanels()), (Strings{"PanelA"}));
    Calls().clear();
    ui->OpenUI<PanelC>();
    // With B gone, A counts as the top and is the one to lose focus. A stale entry for B would
    // send the call to the wrong panel.
    EXPECT_EQ(Calls(), (Strings{"C.OnOpen", "A.OnFocus(0)"}));
}

TEST_F(UIManagerTest, SecondManagerDestroysItsOwnObject)
{
    UIManager* first = BuildRoot();
    GameObject* other = NewObject("OtherRoot");
    other->AddComponent<UIManager>();
    // A handle and not the raw pointer: it tests false once the object is destroyed, whereas the
    // pointer would dangle.
    const Handle<GameObject> otherHandle(other);
    StepFrames(1);
    EXPECT_FALSE(otherHandle);
    EXPECT_EQ(UIManager::Instance(), first);
    // The surviving manager must still work after the duplicate has gone, not merely remain the
    // registered instance.
    EXPECT_EQ(first->OpenUI<PanelA>(), mA);
}

TEST_F(UIManagerTest, CanvasAndCameraAreFoundOnTheRoot)
{
    UIManager* ui = BuildRoot();
    EXPECT_EQ(ui->UICanvas(), mRoot->GetComponent<Canvas>());
    EXPECT_EQ(ui->UICamera(), nullptr);
    Camera* camera = NewObject("UICamera")->AddComponent<Camera>();
    // Set after UICamera() has already returned null, so that answer must not be remembered,
    // unlike the miss for a panel type.
    mRoot->GetComponent<Canvas>()->mWorldCamera = Handle<Camera>(camera);
    EXPECT_EQ(ui->UICamera(), camera);
}

TEST_F(UIManagerTest, ChildListsFollowChildOrder)
{
    BuildRoot();
    // Changes the order from A, B, Popups to B, A, Popups, so the checks below tell sibling order
    // from creation order.
    mRoot->GetTransform().Find("PanelB")->SetAsFirstSibling();
    const auto children = UIManager::GetChildGobList(mRoot->GetTransform());
    // Direct children only: PanelC under "Popups" is not counted.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], &mB->GetGameObject());
    EXPECT_EQ(children[1], &mA->GetGameObject());
    EXPECT_EQ(children[2]->Name(), "Popups");
    const auto panels = UIManager::GetChildList<BasePanel>(mRoot->GetTransform());
    // The list keeps one entry per child, with null where the child itself lacks the component.
    // "Popups" gives null even though a panel sits beneath it, so callers must check entries
    // before use.
    EXPECT_EQ(panels, (std::vector<BasePanel*>{mB, mA, nullptr}));
    EXPECT_TRUE(UIManager::GetChildList<PanelC>(mC->GetTransform()).empty());
}

class UIManagerTouchTest : public UIManagerTest
{
protected:
    /// Moves the pointer to pPoint in frame 1 and builds a full-screen image on the UI root.
    void Build(Vector2 pPoint)
    {
        UseInput(ScriptedInput().Move(1, pPoint));
        GetEngine().SetScreenSize({1080, 1920});
        BuildRoot();
        mImage = GameObject::Create("Backdrop", mRoot->GetTransform());
        mImage->SetLayer(UiLayer);
        auto* rect = mImage->AddComponent<RectTransform>();
        // These anchors with a zero size delta cover the upper half of the parent. On a root of
        // 1080 by 1920 that is y from 960 to 1920, so a pointer at y 1500 hits the image and one
        // at y 500 misses it.
        rect->mAnchorMin = {0, 0.5f};
        rect->mAnchorMax = {1, 1};
        rect->mSizeDelta = {0, 0};
        mImage->AddComponent<Image>();
    }
    GameObject* mImage = nullptr;
};

TEST_F(UIManagerTouchTest, FalseWithoutAnEventSystem)
{
    // The pointer is over the image here, so only the absent EventSystem can make the answer
    // false.
    Build({540, 1500});
    StepFrames(1);
    EXPECT_FALSE(UIManager::IsTouchUI());
}

TEST_F(UIManagerTouchTest, TrueOverAUiLayerImage)
{
    Build({540, 1500});
    // Added before the frame step, so it is present when the scripted move arrives in frame 1.
    NewObject("EventSystem")->AddComponent<EventSystem>();
    StepFrames(1);
    EXPECT_TRUE(UIManager::IsTouchUI());
}

TEST_F(UIManagerTouchTest, FalseAwayFromTheUi)
{
    Build({540, 500});
    NewObject("EventSystem")->AddComponent<EventSystem>();
    StepFrames(1);
    EXPECT_FALSE(UIManager::IsTouchUI());
}

TEST_F(UIManagerTouchTest, FalseWhenTheTopmostHitIsNotOnTheUiLayer)
{
    Build({540, 1500});
    NewObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* marker = GameObject::Create("WorldMarker", mRoot->GetTransform());
    // Measured from the centre of the root, 960 + 540 = 1500, which puts the marker right under
    // the pointer. As a later sibling it lies above the backdrop.
    marker->AddComponent<RectTransform>()->mAnchoredPosition = {0, 540};
    marker->AddComponent<Image>();
    StepFrames(1);
    EXPECT_FALSE(UIManager::IsTouchUI());
    // No frame is stepped in between, so the layer must be read when IsTouchUI() is called and not
    // stored with the hit.
    marker->SetLayer(UiLayer);
    EXPECT_TRUE(UIManager::IsTouchUI());
}

} // namespace

TEST_F(UIManagerTest, PanelTypeNamesListsTheRegisteredPanelsAndNothingElse)
{
    // Called without building a root: the names come from the registered types, not from panels
    // present in a tree.
    const Strings names = UIManager::PanelTypeNames();
    auto has = [&](const char* pName) { return std::find(names.begin(), names.end(), pName) != names.end(); };
    // PanelTips is not one of the test panels; it shows that the game's own registered panels are
    // listed too.
    for (const char* panel : {"PanelA", "PanelB", "PanelC", "PanelMissing", "PanelTips"})
    {
        EXPECT_TRUE(has(panel)) << panel;
    }
    for (const char* other : {"UIManager", "Canvas", "Image", "RectTransform", "EventSystem"})
    {
        EXPECT_FALSE(has(other)) << other;
    }
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}
