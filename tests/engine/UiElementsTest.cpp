/*
 * Exercises the UI components one at a time: how values are clamped and loaded, how group settings
 * pass down the hierarchy, and when a button runs its listeners. The fixture registers the
 * component types before each test body, because the tests create components by type name,
 * directly or through a prefab, as well as by template argument. Objects are changed through
 * setters and public fields and read back at once. No frame is stepped, so everything checked here
 * has to take effect immediately.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/Button.h"
#include "engine/uikit/Canvas.h"
#include "engine/uikit/CanvasGroup.h"
#include "engine/uikit/EventSystem.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "engine/uikit/UiKitRegistration.h"

#include <string>
#include <vector>

using namespace engine;

namespace
{

class UiElementsTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiKitComponents();
    }
};

TEST_F(UiElementsTest, FillAmountIsClampedToZeroOne)
{
    Image* image = NewObject("Image")->AddComponent<Image>();
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    const std::pair<float, float> cases[] = {
        {-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
    // Out-of-range input is pulled to the nearest bound instead of being refused: -0.5 is kept as
    // 0 and 1.7 as 1, while 0.3 passes through unchanged.
    for (const auto& [given, kept] : cases)
    {
        image->SetFillAmount(given);
        EXPECT_FLOAT_EQ(image->FillAmount(), kept) << given;
    }
}

TEST_F(UiElementsTest, LoadedImagesAreClampedAndClonesCopyTheDescribedFields)
{
    // The registered path has the Resources folder and the extension that Load leaves out below. A
    // fill amount of 3.5 lies outside 0 to 1, so loading has to clamp just as the setter does.
    Files().Add("Resources/Prefabs/Bar.json", R"({"name": "Bar", "layer": 5,
        "components": [{"type": "RectTransform", "mAnchorMin": [0, 0], "mAnchorMax": [1, 0], "mSizeDelta": [0, 40]},
                       {"type": "Image", "mColor": "#FF000080", "mSprite": "Sprites/Bar", "mImageType": "Filled",
                        "mFillMethod": "Radial360", "mFillOrigin": 2, "mFillAmount": 3.5, "mFillClockwise": false},
                       {"type": "Button", "mInteractable": false, "mTargetGraphic": "."}],
        "children": [{"name": "Label", "components": [{"type": "Text", "mText": "Fort", "mFontSize": 20,
                                                       "mAlignment": "LowerRight"}]}]})");
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Bar");
    ASSERT_TRUE(prefab);
    // The checks below read the clone, so a value has to survive both the parsing of the prefab
    // and the copy to pass.
    GameObject* bar = Instantiate(*prefab);
    ASSERT_NE(bar, nullptr);
    const Image* image = bar->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(image->mSprite, "Sprites/Bar");
    EXPECT_EQ(image->mImageType, Image::Type::Filled);
    EXPECT_EQ(image->mFillMethod, Image::FillMethod::Radial360);
    EXPECT_EQ(image->mFillOrigin, 2);
    EXPECT_FALSE(image->mFillClockwise);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128 out of 255, about 0.502.
    EXPECT_FLOAT_EQ(image->Alpha(), 128.0f / 255.0f);
    EXPECT_EQ(bar->GetComponent<RectTransform>()->mAnchorMax, Vector2(1, 0));
    const Button* button = bar->GetComponent<Button>();
    EXPECT_FALSE(button->mInteractable);
    // The "." path means the button's own object. The pointer is compared with the clone's image,
    // so a reference still aimed at the prefab's image would fail.
    EXPECT_EQ(button->mTargetGraphic.Get(), image);
    const Text* text = bar->GetTransform().Find("Label")->GetGameObject().GetComponent<Text>();
    EXPECT_EQ(text->mText, "Fort");
    EXPECT_EQ(text->mFontSize, 20);
    EXPECT_EQ(text->mAlignment, TextAlignment::LowerRight);
    // The JSON does not mention this field, so the value checked is the default for Text, which
    // differs from the default for Image.
    EXPECT_FALSE(text->mRaycastTarget);
}

TEST_F(UiElementsTest, EveryUiTypeIsRegistered)
{
    for (const char* name : {"Camera", "RectTransform", "Canvas", "CanvasGroup", "Graphic", "Image", "Text",
                             "Button", "EventSystem"})
    {
        EXPECT_TRUE(ComponentRegistry::IsRegistered(name)) << name;
        const auto made = ComponentRegistry::Create(name);
        ASSERT_NE(made, nullptr) << name;
        // Creating by name must give back an object that reports the same name; a type registered
        // under another type's name would fail here.
        EXPECT_EQ(made->TypeName(), name);
    }
}

TEST_F(UiElementsTest, GraphicAlphaChangesOnlyTheAlpha)
{
    Image* image = NewObject("Image")->AddComponent<Image>();
    image->mColor = {0.2f, 0.4f, 0.6f, 1.0f};
    image->SetAlpha(0.25f);
    // Comparing the whole colour shows that red, green and blue survive the alpha change.
    EXPECT_EQ(image->mColor, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_FLOAT_EQ(image->Alpha(), 0.25f);
    EXPECT_TRUE(image->mRaycastTarget);
}

TEST_F(UiElementsTest, GroupAlphaMultipliesDownTheHierarchy)
{
    GameObject* root = NewObject("Root");
    GameObject* middle = GameObject::Create("Middle", root->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", middle->GetTransform());
    CanvasGroup* outer = root->AddComponent<CanvasGroup>();
    CanvasGroup* inner = leaf->AddComponent<CanvasGroup>();
    outer->mAlpha = 0.5f;
    inner->mAlpha = 0.4f;
    EXPECT_FLOAT_EQ(outer->EffectiveAlpha(), 0.5f);
    // Alpha is the product of the groups on the way up to the root: 0.4 * 0.5 = 0.2. The middle
    // object has no group of its own and so takes 0.5 from the root.
    EXPECT_FLOAT_EQ(inner->EffectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*middle), 0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*leaf), 0.2f);
    // A disabled group drops out of the product: the leaf goes back to its own 0.4, and the
    // middle, with no enabled group left above it, gets the neutral value 1.
    outer->SetEnabled(false);
    EXPECT_FLOAT_EQ(inner->EffectiveAlpha(), 0.4f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(*middle), 1.0f);
    EXPECT_TRUE(CanvasGroup::InteractableAt(*leaf));
    // Interactability passes from a group to its own object and downwards, so blocking the leaf
    // leaves its parent interactable.
    inner->mInteractable = false;
    EXPECT_FALSE(CanvasGroup::InteractableAt(*leaf));
    EXPECT_TRUE(CanvasGroup::InteractableAt(*middle));
}

TEST_F(UiElementsTest, ListenersRunInTheOrderAddedAndLateAdditionsWaitForTheNextInvoke)
{
    Button* button = NewObject("Button")->AddComponent<Button>();
    std::vector<std::string> calls;
    button->mOnClick.AddListener([&] { calls.push_back("a"); });
    button->mOnClick.AddListener(
        [&]
        {
            calls.push_back("b");
            button->mOnClick.AddListener([&] { calls.push_back("late"); });
        });
    button->mOnClick.AddListener([&] { calls.push_back("c"); });
    button->Click();
    // The second listener added a fourth one while the click was being handled, and that one must
    // not run in the same pass.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    calls.clear();
    button->mOnClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "late"}));
    // Both passes ran "b", which adds one listener each time: 3 + 1 + 1 = 5. The fifth was added
    // during the second pass, so "late" appears once in the list above.
    EXPECT_EQ(button->mOnClick.ListenerCount(), 5u);
    button->mOnClick.RemoveAllListeners();
    calls.clear();
    button->Click();
    EXPECT_TRUE(calls.empty());
}

TEST_F(UiElementsTest, ListenerMayClearTheListOrDestroyTheButton)
{
    GameObject* go = NewObject("Button");
    Button* button = go->AddComponent<Button>();
    const Handle<GameObject> alive(go);
    int runs = 0;
    // After clearing the list this lambda still reads its captured go, so the callable has to
    // outlive its own removal. It also destroys the button whose Click is still on the stack.
    button->mOnClick.AddListener(
        [&]
        {
            ++runs;
            button->mOnClick.RemoveAllListeners();
            Object::DestroyImmediate(go);
        });
    button->mOnClick.AddListener([&] { ++runs; });
    button->Click();
    // The second listener still runs, although the list was cleared and the button destroyed
    // before its turn.
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(alive);
}

TEST_F(UiElementsTest, ClickNeedsAnInteractableActiveEnabledButton)
{
    GameObject* parent = NewObject("Parent");
    GameObject* go = GameObject::Create("Button", parent->GetTransform());
    Button* button = go->AddComponent<Button>();
    int clicks = 0;
    button->mOnClick.AddListener([&] { ++clicks; });
    struct Case
    {
        const char* mName;
        bool mInteractable;
        bool mEnabled;
        bool mParentActive;
        bool mGroupInteractable;
        int mClicks;
    };
    const Case cases[] = {
        {"all on", true, true, true, true, 1},         {"not interactable", false, true, true, true, 0},
        {"disabled", true, false, true, true, 0},      {"parent inactive", true, true, false, true, 0},
        {"group says no", true, true, true, false, 0},
    };
    CanvasGroup* group = parent->AddComponent<CanvasGroup>();
    // Every row sets all four switches again, so nothing carries over from the row before. The
    // rows after the first turn off one condition each, which shows that any one of them is enough
    // to stop the click.
    for (const Case& c : cases)
    {
        clicks = 0;
        button->mInteractable = c.mInteractable;
        button->SetEnabled(c.mEnabled);
        parent->SetActive(c.mParentActive);
        group->mInteractable = c.mGroupInteractable;
        button->Click();
        EXPECT_EQ(clicks, c.mClicks) << c.mName;
    }
}

} // namespace
