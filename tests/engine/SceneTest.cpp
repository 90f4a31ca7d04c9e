/*
 * Checks when a scene load takes effect, what survives it and what a failed one leaves behind.
 * Scenes are JSON texts put into the fixture's in-memory files and registered under an index, and
 * component types must be registered before a load can name them. Outside a frame a load runs at
 * once; asked for from an Update, it waits for the end of that frame. Recorder components write
 * their hooks to a shared journal, which the tests read to see which hooks ran and in what order.
 */
#include "tests/engine/TestComponents.h"
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Scene.h"

#include <gmock/gmock.h>

using namespace engine;
using enginetest::Journal;

namespace
{

/// Asks for a scene load from inside its Update.
class Loader : public Component
{
    ENGINE_COMPONENT(Loader)
public:
    void Update() override
    {
        // Equality makes it ask just once, in its second Update. The first frame passes without a
        // request, so a test can see the old scene still alive in between.
        if (++mFrames == 2)
        {
            SceneManager::LoadScene(1);
        }
    }
    int mFrames = 0;
};

class SceneTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the files and the engine used below come from it.
        HeadlessFixture::SetUp();
        enginetest::RegisterTestComponents();
        ComponentRegistry::Register<Loader>();
        // The child is inactive and carries a Recorder too, so any hook run on an inactive object
        // would show in the journal.
        Files().Add("Scenes/A.json", R"({"name": "A", "objects": [
            {"name": "Root", "components": [{"type": "Loader"}, {"type": "Recorder"}],
             "children": [{"name": "Kid", "active": false, "components": [{"type": "Recorder"}]}]}]})");
        Files().Add("Scenes/B.json", R"({"name": "B", "objects": [{"name": "BRoot", "tag": "MainCamera"}]})");
        GetEngine().RegisterScene(0, "Scenes/A");
        GetEngine().RegisterScene(1, "Scenes/B");
    }
};

TEST_F(SceneTest, LoadOutsideAFrameHappensAtOnce)
{
    ASSERT_TRUE(GetEngine().LoadScene(0));
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 0);
    ASSERT_EQ(GetEngine().ActiveScene().RootObjects().size(), 1u);
    // Only Root has entries: Kid's Recorder gets neither Awake nor OnEnable while its object is
    // inactive. Find still reaches it by path.
    EXPECT_THAT(Journal(), testing::ElementsAre("Root.Awake", "Root.OnEnable"));
    GameObject* kid = GetEngine().ActiveScene().Find("Root/Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_FALSE(kid->ActiveSelf());
    EXPECT_FALSE(GetEngine().SceneLoadFailed());
    EXPECT_FALSE(GetEngine().QuitRequested());
}

TEST_F(SceneTest, LoadRequestedDuringAFrameHappensAtItsEnd)
{
    GetEngine().LoadScene(0);
    // The handle turns false once its object is destroyed, so it can be asked after the load,
    // where a plain pointer would dangle.
    Handle<GameObject> root(GetEngine().ActiveScene().Find("Root"));
    StepFrames(1);
    EXPECT_TRUE(root);
    StepFrames(1); // the Loader asks in this frame's Update
    EXPECT_FALSE(root);
    EXPECT_EQ(GetEngine().ActiveSceneIndex(), 1);
    EXPECT_NE(GetEngine().ActiveScene().Find("BRoot"), nullptr);
    // Scene B has no Recorder, so the last entry still belongs to the scene that went away.
    EXPECT_EQ(Journal().back(), "Root.OnDestroy");
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads)
{
    GetEngine().LoadScene(0);
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject* child = GameObject::Create("KeeperChild", keeper->GetTransform());
    auto* r = child->AddComponent<enginetest::Recorder>();
    Object::DontDestroyOnLoad(child); // moves the whole root
    Handle<enginetest::Recorder> h(r);
    GetEngine().LoadScene(1);
    // A second load shows that the object outlives more than the first change of scene. This also
    // brings back a Loader, but that one asks only in its second Update, so the single frame below
    // loads nothing.
    GetEngine().LoadScene(0);
    ASSERT_TRUE(h);
    EXPECT_EQ(&h->GetGameObject().GetScene(), &GetEngine().PersistentScene());
    StepFrames(1);
    // One frame gives one Update: neither load ran one of its own, and the persistent scene is not
    // stepped twice.
    EXPECT_EQ(h->mUpdates, 1);
}

TEST_F(SceneTest, RootsKeepTheirOrderWhenRootsInTheMiddleGo)
{
    Scene& scene = GetEngine().ActiveScene();
    std::vector<GameObject*> roots;
    for (const char* name : {"A", "B", "C", "D", "E"})
    {
        roots.push_back(GameObject::Create(name));
    }
    GameObject* a = roots[0];
    GameObject* c = roots[2];
    GameObject* e = roots[4];
    // B leaves the list at once, while D is only marked and is gone after the Step. Both ways of
    // removal have to keep the others in order.
    Object::DestroyImmediate(roots[1]);
    Object::Destroy(roots[3]);
    GetEngine().Step();
    EXPECT_THAT(scene.RootObjects(), testing::ElementsAre(a, c, e));
    EXPECT_EQ(scene.Find("E"), e);
    // E began at index 4 and moves to 2 once B and D before it are gone.
    EXPECT_EQ(e->GetTransform().GetSiblingIndex(), 2);
    // A root that becomes a child leaves its place; back as a root it comes last.
    c->GetTransform().SetParent(&a->GetTransform());
    // Created while C is a child, so F takes the place after E. C, made a root again below, then
    // has to land behind F and not in its old place.
    GameObject* f = GameObject::Create("F");
    EXPECT_THAT(scene.RootObjects(), testing::ElementsAre(a, e, f));
    EXPECT_EQ(scene.Find("A/C"), c);
    c->GetTransform().SetParent(nullptr);
    EXPECT_THAT(scene.RootObjects(), testing::ElementsAre(a, e, f, c));
    // Moving places after removals renumbers every root.
    Object::DestroyImmediate(e);
    // The roots are A, F, C at this point, and moving C to the front gives C, A, F.
    c->GetTransform().SetAsFirstSibling();
    EXPECT_THAT(scene.RootObjects(), testing::ElementsAre(c, a, f));
    EXPECT_EQ(f->GetTransform().GetSiblingIndex(), 2);
    // This gives C, F, A, so destroying A afterwards takes the last root and leaves F at index 1.
    f->GetTransform().SetSiblingIndex(1);
    Object::DestroyImmediate(a);
    EXPECT_THAT(scene.RootObjects(), testing::ElementsAre(c, f));
    EXPECT_EQ(f->GetTransform().GetSiblingIndex(), 1);
}

TEST_F(SceneTest, UnregisteredIndexIsRefused)
{
    // An index nobody registered is refused with false. A registered scene whose text is bad
    // returns true below, so the result alone does not tell that a scene was built.
    EXPECT_FALSE(GetEngine().LoadScene(7));
    EXPECT_TRUE(Logs().Contains("Scene 7 is not registered."));
}

struct BadScene
{
    const char* mText;
    const char* mFragment;
};

class BadSceneTest : public testing_support::HeadlessFixture, public testing::WithParamInterface<BadScene>
{
};

TEST_P(BadSceneTest, FailsWithOneErrorLineAndBuildsNothing)
{
    enginetest::RegisterTestComponents();
    Files().Add("Scenes/Bad.json", GetParam().mText);
    GetEngine().RegisterScene(3, "Scenes/Bad");
    // Emptied first, so that the check below sees only hooks run by this load.
    Journal().clear();
    EXPECT_TRUE(GetEngine().LoadScene(3));
    EXPECT_TRUE(GetEngine().ActiveScene().RootObjects().empty());
    EXPECT_TRUE(Journal().empty()) << "no hook may run on a scene that failed to load";
    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Scenes/Bad.json"));
    EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().mFragment));
    EXPECT_TRUE(GetEngine().SceneLoadFailed());
    EXPECT_TRUE(GetEngine().QuitRequested()) << "an empty scene that nothing can leave ends the run";
    // Nothing is checked after this: the frames only have to run through with an empty scene.
    StepFrames(2);
}

// In the third case the first object is valid and has a Recorder, and the fault is in the second.
// The empty journal then shows that no hook runs until the whole scene has been accepted. Each
// fragment holds the path to the fault or its cause, counting objects and components from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    testing::Values(BadScene{R"({"objects": [)", "JSON syntax error"},
                    BadScene{R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                             "objects[0].components[0].type: unknown component type \"Nope\""},
                    BadScene{R"({"objects": [{"name": "R", "components": [{"type": "Recorder"}]},
                                           {"components": [{"type": "Sample", "mSped": 1}]}]})",
                             "objects[1].components[0](Sample).mSped: unknown field"},
                    BadScene{R"({"objects": [{"components": [{"type": "Sample", "mCount": "three"}]}]})",
                             "(Sample).mCount: expected an integer, got a string"},
                    BadScene{R"({"objects": [{"components": [{"type": "Sample", "mTarget": "Missing"}]}]})",
                             "(Sample).mTarget: nothing at \"Missing\""},
                    BadScene{R"({"objects": [{"prefab": "Prefabs/None"}]})", "prefab \"Prefabs/None\""},
                    BadScene{R"({"objects": {}})", "root.objects"}));

TEST_F(SceneTest, MissingSceneFileIsAnError)
{
    // Registering does not look for the file, so its absence shows only when the scene is loaded.
    GetEngine().RegisterScene(4, "Scenes/Absent");
    GetEngine().LoadScene(4);
    EXPECT_TRUE(GetEngine().ActiveScene().RootObjects().empty());
    EXPECT_TRUE(Logs().Contains("Failed to load \"Scenes/Absent.json\": the file cannot be read."));
    EXPECT_TRUE(GetEngine().SceneLoadFailed());
}

} // namespace
