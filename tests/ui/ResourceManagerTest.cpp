/*
 * Checks the cache that ResourceManager keeps in front of the engine's resources. Requests are
 * judged by the handle they return and, where it matters, by the engine's load counter read before
 * and after: a count that stays the same means the cache answered. SetUp puts one prefab and one
 * text into the in-memory tree, and each test gets a new engine and with it an empty cache.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/resources/Resources.h"
#include "ui/ResourceManager.h"
#include "ui/UiRegistration.h"

using namespace engine;
using namespace game;

namespace
{

class ResourceManagerTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterUiComponents();
        Files().Add("Resources/Prefabs/X.json", R"({"name": "X", "tag": "Barrack"})");
        Files().Add("Resources/Config/Levels.txt", "level 1");
    }
    int LoadCount() { return GetEngine().GetResources().LoadCount(); }
};

TEST_F(ResourceManagerTest, SecondRequestForAPathDoesNotLoadAgain)
{
    ResourceManager& resources = ResourceManager::Instance();
    const int before = LoadCount();
    Handle<GameObject> first = resources.LoadRes<GameObject>("Prefabs/X");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Tag(), "Barrack");
    const int afterFirst = LoadCount();
    // Only a rise is checked, so the test does not depend on how many loads one prefab takes.
    EXPECT_GT(afterFirst, before);
    Handle<GameObject> second = resources.LoadRes<GameObject>("Prefabs/X");
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(LoadCount(), afterFirst);

    Handle<TextAsset> text = resources.LoadRes<TextAsset>("Config/Levels");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "level 1");
    EXPECT_EQ(resources.LoadRes<TextAsset>("Config/Levels").Get(), text.Get());
}

// The type is part of the key: after the prefab is cached, the text of the same path still has to
// be loaded. Read as a text, the file gives its own JSON, so the tag Barrack is found in it.
TEST_F(ResourceManagerTest, APrefabAndATextOfOnePathAreTwoEntries)
{
    ResourceManager& resources = ResourceManager::Instance();
    Handle<GameObject> prefab = resources.LoadRes<GameObject>("Prefabs/X");
    ASSERT_TRUE(prefab);
    EXPECT_FALSE(resources.IsCached<TextAsset>("Prefabs/X"));
    const int count = LoadCount();
    Handle<TextAsset> text = resources.LoadRes<TextAsset>("Prefabs/X");
    ASSERT_TRUE(text);
    EXPECT_NE(text->Text().find("Barrack"), std::string::npos);
    EXPECT_GT(LoadCount(), count);
    // Each kind is then served from its own entry.
    const int cached = LoadCount();
    EXPECT_EQ(resources.LoadRes<GameObject>("Prefabs/X").Get(), prefab.Get());
    EXPECT_EQ(resources.LoadRes<TextAsset>("Prefabs/X").Get(), text.Get());
    EXPECT_EQ(LoadCount(), cached);
}

// IsCached says that a path was asked for, not that something was found: it turns true although
// the handle is empty, and the second request loads nothing.
TEST_F(ResourceManagerTest, MissingPathIsCachedAsNothing)
{
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_FALSE(resources.IsCached<GameObject>("Prefabs/Nope"));
    EXPECT_FALSE(resources.LoadRes<GameObject>("Prefabs/Nope"));
    EXPECT_TRUE(resources.IsCached<GameObject>("Prefabs/Nope"));
    const int count = LoadCount();
    EXPECT_FALSE(resources.LoadRes<GameObject>("Prefabs/Nope"));
    EXPECT_EQ(LoadCount(), count);
}

TEST_F(ResourceManagerTest, OneInstancePerEngineWithAFreshCache)
{
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_EQ(&ResourceManager::Instance(), &resources);
    EXPECT_TRUE(ResourceManager::HasInstance());
    EXPECT_FALSE(resources.IsCached<GameObject>("Prefabs/X"));
}

} // namespace
