/*
 * Tests how a list view matches its cells to its items. LabelListView supplies the two hooks the
 * base calls from LoadData, the number of items and the filling of one cell, and LabelCell counts
 * how often it was filled. SetUp builds view, template and container; the tests set the items
 * through Load and look at Cells() and the container's children. Cells are kept from one load to
 * the next: spare ones are hidden, missing ones cloned.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldVisitor.h"
#include "ui/UIListView.h"
#include "ui/UiRegistration.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using namespace game;

namespace
{

class LabelCell : public UIListCell
{
    ENGINE_COMPONENT(LabelCell)
public:
    void Visit(FieldVisitor& pVisitor) override
    {
        UIListCell::Visit(pVisitor);
        pVisitor.Field("mLabel", mLabel);
    }
    std::string mLabel;
    int mConfigured = 0; // runtime: how often the list configured this cell
};

class LabelListView : public UIListView<LabelCell>
{
    ENGINE_COMPONENT(LabelListView)
public:
    int Count() override { return static_cast<int>(mItems.size()); }
    // Relies on the base having set the cell's Index() before the call; at() throws on an index
    // outside the items instead of reading past them.
    void ConfigCell(LabelCell& pCell) override
    {
        pCell.mLabel = mItems.at(static_cast<std::size_t>(pCell.Index()));
        ++pCell.mConfigured;
    }
    std::vector<std::string> mItems;
};

class UIListViewTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiComponents();
        ComponentRegistry::Register<LabelCell>();
        ComponentRegistry::Register<LabelListView>();

        GameObject* root = NewObject("List");
        mView = root->AddComponent<LabelListView>();
        mTemplate = GameObject::Create("Cell", root->GetTransform());
        // The label, the scale of 2 and the inactive state all differ from what a loaded cell must
        // have, so a value left over from the template would be seen.
        mTemplate->AddComponent<LabelCell>()->mLabel = "template";
        mTemplate->GetTransform().SetLocalScale(Vector3(2.0f));
        mTemplate->SetActive(false);
        // The template is outside the container, so ChildCount() counts cells alone.
        mContainer = &GameObject::Create("Cells", root->GetTransform())->GetTransform();
        mView->mTplCell = Handle<GameObject>(mTemplate);
        mView->mCtnCells = Handle<Transform>(mContainer);
    }

    // The items are set first, since LoadData reads them through Count() and ConfigCell().
    void Load(std::vector<std::string> pItems)
    {
        mView->mItems = std::move(pItems);
        mView->LoadData();
    }

    LabelListView* mView = nullptr;
    GameObject* mTemplate = nullptr;
    Transform* mContainer = nullptr;
};

TEST_F(UIListViewTest, FirstLoadClonesOneActiveConfiguredCellPerItem)
{
    EXPECT_TRUE(mView->Cells().empty());
    Load({"a", "b", "c", "d", "e"});
    const auto cells = mView->Cells();
    ASSERT_EQ(cells.size(), 5u);
    ASSERT_EQ(mContainer->ChildCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const LabelCell* cell = cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(&cell->GetTransform(), mContainer->GetChild(i));
        EXPECT_TRUE(cell->GetGameObject().ActiveSelf());
        EXPECT_EQ(cell->Index(), i);
        EXPECT_EQ(cell->mLabel, std::string(1, static_cast<char>('a' + i)));
        EXPECT_EQ(cell->mConfigured, 1);
        EXPECT_EQ(cell->GetTransform().LocalScale(), Vector3(1.0f));
    }
    // The template stays where it was, inactive and unchanged.
    EXPECT_FALSE(mTemplate->ActiveSelf());
    EXPECT_FALSE(mTemplate->GetTransform().IsChildOf(*mContainer));
    EXPECT_EQ(mTemplate->GetComponent<LabelCell>()->mLabel, "template");
}

TEST_F(UIListViewTest, FewerItemsReconfigureTheFirstCellsAndHideTheRest)
{
    Load({"a", "b", "c", "d", "e"});
    const auto before = mView->Cells();
    Load({"x", "y", "z"});
    const auto cells = mView->Cells();
    // The same pointers in the same order: the cells were reused, not made again.
    ASSERT_EQ(cells, before);
    EXPECT_EQ(mContainer->ChildCount(), 5);
    const char* labels[] = {"x", "y", "z"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(cells[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(cells[i]->mLabel, labels[i]);
        EXPECT_EQ(cells[i]->mConfigured, 2);
    }
    for (std::size_t i = 3; i < 5; ++i)
    {
        EXPECT_FALSE(cells[i]->GetGameObject().ActiveSelf());
        // Hidden cells are not configured, so their count is still the 1 of the first load.
        EXPECT_EQ(cells[i]->mConfigured, 1);
    }
}

// Five cells exist though the second load shows one. Seven items then reuse cells 0 to 4 and clone
// only 5 and 6, so cell 5 has been configured once.
TEST_F(UIListViewTest, MoreItemsReuseTheCellsAndCloneOnlyTheMissingOnes)
{
    Load({"a", "b", "c", "d", "e"});
    Load({"x"});
    const auto before = mView->Cells();
    Load({"1", "2", "3", "4", "5", "6", "7"});
    const auto cells = mView->Cells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(mContainer->ChildCount(), 7);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), cells.begin()));
    for (std::size_t i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(cells[i]->GetGameObject().ActiveSelf());
        EXPECT_EQ(cells[i]->Index(), static_cast<int>(i));
        EXPECT_EQ(cells[i]->mLabel, std::to_string(i + 1));
    }
    EXPECT_EQ(cells[5]->mConfigured, 1);
    // No items hide every cell.
    Load({});
    for (const LabelCell* cell : mView->Cells())
    {
        EXPECT_FALSE(cell->GetGameObject().ActiveSelf());
    }
}

// The destroyed cell leaves a null in its place, so the others keep their indexes; the next load
// puts a new clone at 1 and the container is back at three children.
TEST_F(UIListViewTest, DestroyedCellIsReplacedOnTheNextLoad)
{
    Load({"a", "b", "c"});
    Object::Destroy(&mView->Cells()[1]->GetGameObject());
    StepFrames(1);
    EXPECT_EQ(mView->Cells()[1], nullptr);
    Load({"a", "b", "c"});
    const auto cells = mView->Cells();
    ASSERT_EQ(cells.size(), 3u);
    ASSERT_NE(cells[1], nullptr);
    EXPECT_EQ(cells[1]->mLabel, "b");
    EXPECT_EQ(mContainer->ChildCount(), 3);
}

TEST_F(UIListViewTest, MissingTemplateLogsAnErrorAndMakesNothing)
{
    mView->mTplCell.Reset();
    Load({"a"});
    EXPECT_TRUE(mView->Cells().empty());
    EXPECT_EQ(mContainer->ChildCount(), 0);
    EXPECT_TRUE(Logs().Contains("has no template cell"));
}

TEST_F(UIListViewTest, ShowTogglesTheViewObject)
{
    mView->Show(false);
    EXPECT_FALSE(mView->GetGameObject().ActiveSelf());
    mView->Show(true);
    EXPECT_TRUE(mView->GetGameObject().ActiveSelf());
    // With no items, both calls through the interface must work on a list that has never made a
    // cell.
    IListView& view = *mView;
    view.ClearSelection();
    view.LoadData();
    EXPECT_TRUE(mView->Cells().empty());
}

} // namespace
