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
    EXPECT_GT(afterFirst, before);
    Handle<GameObject> second = resources.LoadRes<GameObject>("Prefabs/X");
    EXPECT_EQ(second.Get(), first.Get());
    EXPECT_EQ(LoadCount(), afterFirst);

    Handle<TextAsset> text = resources.LoadRes<TextAsset>("Config/Levels");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "level 1");
    EXPECT_EQ(resources.LoadRes<TextAsset>("Config/Levels").Get(), text.Get());
}

TEST_F(ResourceManagerTest, FirstRequestDecidesWhatIsCached)
{
    ResourceManager& resources = ResourceManager::Instance();
    ASSERT_TRUE(resources.LoadRes<GameObject>("Prefabs/X"));
    const int count = LoadCount();
    // The same file read as text would be found, but the path is cached as a prefab.
    EXPECT_FALSE(resources.LoadRes<TextAsset>("Prefabs/X"));
    EXPECT_EQ(LoadCount(), count);
    EXPECT_TRUE(Resources::Load<TextAsset>("Prefabs/X"));
    EXPECT_GT(LoadCount(), count);
}

TEST_F(ResourceManagerTest, MissingPathIsCachedAsNothing)
{
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_FALSE(resources.IsCached("Prefabs/Nope"));
    EXPECT_FALSE(resources.LoadRes<GameObject>("Prefabs/Nope"));
    EXPECT_TRUE(resources.IsCached("Prefabs/Nope"));
    const int count = LoadCount();
    EXPECT_FALSE(resources.LoadRes<GameObject>("Prefabs/Nope"));
    EXPECT_FALSE(resources.LoadRes<TextAsset>("Prefabs/Nope"));
    EXPECT_EQ(LoadCount(), count);
}

TEST_F(ResourceManagerTest, OneInstancePerEngineWithAFreshCache)
{
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_EQ(&ResourceManager::Instance(), &resources);
    EXPECT_TRUE(ResourceManager::HasInstance());
    EXPECT_FALSE(resources.IsCached("Prefabs/X"));
}

} // namespace
