// Lists of plain records in component fields: read from files as arrays of objects, copied with clones.

#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Transform.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace
{

// A record is no component and needs no registration: its Visit is enough for a list of it to be
// read from files and copied with clones.
struct Entry
{
    int mCount = 0;
    std::string mLabel;
    std::vector<std::string> mNames;
    Handle<GameObject> mTarget;

    // The names given here are the keys a file may use; a key that is not visited fails the file
    // as an unknown field.
    void Visit(FieldVisitor& pVisitor)
    {
        pVisitor.Field("mCount", mCount);
        pVisitor.Field("mLabel", mLabel);
        pVisitor.Field("mNames", mNames);
        pVisitor.Field("mTarget", mTarget);
    }
};

class Ledger : public Component
{
    ENGINE_COMPONENT(Ledger)
public:
    std::vector<Entry> mEntries;
    int mAfter = 0;

    void Visit(FieldVisitor& pVisitor) override
    {
        // The base class visits its own fields first; without this call they would be left out of
        // loading and cloning.
        Component::Visit(pVisitor);
        pVisitor.Field("mEntries", mEntries);
        pVisitor.Field("mAfter", mAfter);
    }
};

class RecordListTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // Files name the component by its type, so it is registered before a test loads one.
        ComponentRegistry::Register<Ledger>();
    }

    // The entries are pasted in as raw JSON, so a test can also pass something that is no list.
    // The child "Model" is there for mTarget to name. A file that fails gives an empty handle.
    Handle<GameObject> LoadLedger(const std::string& pEntries)
    {
        Files().Add("Resources/Prefabs/Ledger.json",
                    R"({"components": [{"type": "Ledger", "mAfter": 3, "mEntries": )" + pEntries +
                        R"(}], "children": [{"name": "Model"}]})");
        return Resources::Load<GameObject>("Prefabs/Ledger");
    }
};

TEST_F(RecordListTest, EachObjectOfTheArrayFillsOneRecordInOrder)
{
    const Handle<GameObject> prefab = LoadLedger(
        R"([{"mCount": 2, "mLabel": "first", "mNames": ["a", "b"], "mTarget": "Model"}, {"mLabel": "second"}])");
    ASSERT_TRUE(prefab);
    const Ledger* ledger = prefab->GetComponent<Ledger>();
    ASSERT_EQ(ledger->mEntries.size(), 2u);
    EXPECT_EQ(ledger->mEntries[0].mCount, 2);
    EXPECT_EQ(ledger->mEntries[0].mLabel, "first");
    EXPECT_EQ(ledger->mEntries[0].mNames, (std::vector<std::string>{"a", "b"}));
    // The name in the file becomes a handle to the prefab's own child.
    EXPECT_EQ(ledger->mEntries[0].mTarget.Get(), &prefab->GetTransform().Find("Model")->GetGameObject());
    // The second object leaves out mCount and mTarget, so they keep the defaults of a new record
    // and take nothing from the record before.
    EXPECT_EQ(ledger->mEntries[1].mCount, 0);
    EXPECT_EQ(ledger->mEntries[1].mLabel, "second");
    EXPECT_FALSE(ledger->mEntries[1].mTarget);
    // The fields after the list are read as well.
    EXPECT_EQ(ledger->mAfter, 3);
}

TEST_F(RecordListTest, AClonedObjectCopiesTheRecordsAndPointsInsideItself)
{
    const Handle<GameObject> prefab = LoadLedger(R"([{"mCount": 5, "mTarget": "Model"}, {"mCount": 6}])");
    ASSERT_TRUE(prefab);
    GameObject* copy = Instantiate(*prefab);
    ASSERT_NE(copy, nullptr);
    const Ledger* ledger = copy->GetComponent<Ledger>();
    ASSERT_EQ(ledger->mEntries.size(), 2u);
    EXPECT_EQ(ledger->mEntries[0].mCount, 5);
    EXPECT_EQ(ledger->mEntries[1].mCount, 6);
    // The target must be the copy's "Model". Copying the handle as it is would leave the clone
    // pointing into the prefab.
    EXPECT_EQ(ledger->mEntries[0].mTarget.Get(), &copy->GetTransform().Find("Model")->GetGameObject());
}

TEST_F(RecordListTest, AnElementThatIsNoObjectFailsTheFileNamingIt)
{
    // One bad element fails the whole load, although the first record is fine. The message counts
    // from zero, so the 7 is mEntries[1].
    EXPECT_FALSE(LoadLedger(R"([{"mCount": 1}, 7])"));
    EXPECT_TRUE(Logs().Contains("mEntries[1]: expected an object, got an integer"));
}

TEST_F(RecordListTest, AnUnknownMemberOfARecordFailsTheFileNamingIt)
{
    // The message gives the path through the list to the member, so the faulty record can be found
    // in a long file.
    EXPECT_FALSE(LoadLedger(R"([{"mCount": 1, "mColour": 2}])"));
    EXPECT_TRUE(Logs().Contains("mEntries[0].mColour: unknown field"));
}

TEST_F(RecordListTest, AListThatIsNoArrayFailsTheFile)
{
    // A single object is not taken as a list of one.
    EXPECT_FALSE(LoadLedger(R"({"mCount": 1})"));
    EXPECT_TRUE(Logs().Contains("mEntries: expected an array, got an object"));
}

} // namespace
