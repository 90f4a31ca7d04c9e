/*
 * Loads prefabs from JSON held in the fixture's in-memory files and checks the resulting object
 * trees, their copies and the errors for malformed input. Text goes through Resources::Load into a
 * cached template, and Instantiate turns that template, or a live object, into a separate tree in
 * the scene. References written as paths are resolved inside the loaded tree and must point into
 * the new tree after a copy. Both successes and failures are cached by path, so a file is read
 * again only after UnloadAll.
 */
#include "tests/engine/TestComponents.h"
#include "tests/testing/HeadlessFixture.h"

#include "engine/resources/Resources.h"

#include <gmock/gmock.h>

using namespace engine;
using enginetest::Journal;
using enginetest::Sample;

namespace
{

class PrefabTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        enginetest::RegisterTestComponents();
        // Reference fields hold paths that start at the object owning the component: "." is that
        // object itself and "Model/Body" its grandchild. Model carries a Sample of its own so that
        // mPeer, a reference to a component, has something to resolve to.
        Files().Add("Resources/Prefabs/Unit.json", R"({
            "name": "Unit", "tag": "Charactor", "layer": 3,
            "transform": {"position": [1, 2, 0], "scale": 2},
            "components": [{"type": "Sample", "mFlag": true, "mCount": 7, "mSpeed": 2.5, "mLabel": "hi",
                            "mOffset": [1, 2, 3], "mTint": "#FF000080", "mSteps": [1, 2], "mCamp": "Red",
                            "mTarget": "Model/Body", "mPeer": "Model", "mTargets": [".", "Model"]}],
            "children": [{"name": "Model", "components": [{"type": "Sample", "mCount": 1}],
                          "children": [{"name": "Body", "active": false}]}]})");
        // A variant names its base and lists changes by object path, then by component or object
        // field. The empty path is the root.
        Files().Add("Resources/Prefabs/RedUnit.json", R"({
            "prefab": "Prefabs/Unit", "name": "RedUnit",
            "overrides": {"": {"Sample": {"mCount": 9}}, "Model/Body": {"active": true}}})");
    }
};

TEST_F(PrefabTest, LoadsDescribedValuesAndReferences)
{
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Unit");
    ASSERT_TRUE(prefab);
    const GameObject& root = *prefab;
    EXPECT_EQ(root.Name(), "Unit");
    EXPECT_EQ(root.Tag(), "Charactor");
    EXPECT_EQ(root.Layer(), 3);
    EXPECT_EQ(root.GetTransform().LocalScale(), Vector3(2.0f));
    const auto* s = root.GetComponent<Sample>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->mFlag);
    EXPECT_EQ(s->mCount, 7);
    EXPECT_FLOAT_EQ(s->mSpeed, 2.5f);
    EXPECT_EQ(s->mLabel, "hi");
    EXPECT_EQ(s->mOffset, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(s->mTint.r, 1.0f);
    // The last two hex digits are alpha: 80 is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(s->mTint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(s->mSteps, (std::vector<int>{1, 2}));
    EXPECT_EQ(s->mCamp, Sample::Camp::Red);
    // Body is inactive in the file, yet both the reference and Find still reach it.
    EXPECT_EQ(s->mTarget.Get(), &root.GetTransform().Find("Model/Body")->GetGameObject());
    EXPECT_EQ(s->mPeer.Get(), root.GetTransform().Find("Model")->GetGameObject().GetComponent<Sample>());
    ASSERT_EQ(s->mTargets.size(), 2u);
    EXPECT_EQ(s->mTargets[0].Get(), &root.GetTransform());
    // A prefab is a template: no hook runs on it and scene searches do not see it.
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(FindObjectsOfType<Sample>(true).empty());
}

TEST_F(PrefabTest, InstanceCopiesDescribedFieldsAndRedirectsInnerReferences)
{
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Unit");
    ASSERT_TRUE(prefab);
    // mRuntimeHits is not part of the described fields, so this value set on the template must not
    // reach its copies.
    prefab->GetComponent<Sample>()->mRuntimeHits = 42;
    GameObject* a = Instantiate(*prefab);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), "Unit(Clone)");
    auto* s = a->GetComponent<Sample>();
    EXPECT_EQ(s->mCount, 7);
    EXPECT_EQ(s->mRuntimeHits, 0);
    // The path was resolved when the prefab loaded; copying has to swap the template's Body for
    // the copy's own.
    EXPECT_EQ(s->mTarget.Get(), &a->GetTransform().Find("Model/Body")->GetGameObject());
    EXPECT_EQ(s->mTargets[1].Get(), a->GetTransform().Find("Model"));
    // One Sample on the root and one on Model; the template's own two are not counted.
    EXPECT_EQ(FindObjectsOfType<Sample>().size(), 2u);

    // A copy of a live object, with a reference that points outside the copied tree.
    GameObject* outside = NewObject("Outside");
    // Only references into the copied tree are redirected. This one points elsewhere, so the copy
    // must keep the very same target.
    s->mTarget = Handle<GameObject>(outside);
    s->mRuntimeHits = 5;
    GameObject* b = Instantiate(*a, Vector3(4, 0, 0), Quaternion(1, 0, 0, 0));
    auto* sb = b->GetComponent<Sample>();
    EXPECT_EQ(sb->mTarget.Get(), outside);
    EXPECT_EQ(sb->mRuntimeHits, 0);
    // The given position replaces the one that the source object had.
    EXPECT_EQ(b->GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_EQ(sb->mPeer.Get(), b->GetTransform().Find("Model")->GetGameObject().GetComponent<Sample>());
}

TEST_F(PrefabTest, InstanceUnderAParentKeepsLocalPlacement)
{
    GameObject* parent = NewObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    GameObject* a = Instantiate(*Resources::Load<GameObject>("Prefabs/Unit"), &parent->GetTransform());
    EXPECT_EQ(a->GetTransform().Parent(), &parent->GetTransform());
    // The prefab's position (1, 2, 0) is kept as a local one, so under a parent at x = 10 the
    // world position is (11, 2, 0).
    EXPECT_EQ(a->GetTransform().Position(), Vector3(11, 2, 0));
}

TEST_F(PrefabTest, VariantOverridesValuesOfItsBase)
{
    Handle<GameObject> red = Resources::Load<GameObject>("Prefabs/RedUnit");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->Name(), "RedUnit");
    EXPECT_EQ(red->GetComponent<Sample>()->mCount, 9);
    // Fields that the override does not mention keep the base's values.
    EXPECT_EQ(red->GetComponent<Sample>()->mLabel, "hi");
    EXPECT_TRUE(red->GetTransform().Find("Model/Body")->GetGameObject().ActiveSelf());
    // The inherited reference must lead to the variant's own Body, not to the one in the base
    // prefab.
    EXPECT_EQ(red->GetComponent<Sample>()->mTarget.Get(),
              &red->GetTransform().Find("Model/Body")->GetGameObject());
    // The base is untouched.
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Unit")->GetComponent<Sample>()->mCount, 7);
}

// A failed lookup is remembered too: the first attempt raises the load count, the second is
// answered from the cache and leaves it alone.
TEST_F(PrefabTest, MissingPathIsCachedAsNothing)
{
    const int before = GetEngine().GetResources().LoadCount();
    EXPECT_FALSE(Resources::Load<GameObject>("Prefabs/Ghost"));
    const int after = GetEngine().GetResources().LoadCount();
    EXPECT_GT(after, before);
    EXPECT_FALSE(Resources::Load<GameObject>("Prefabs/Ghost"));
    EXPECT_EQ(GetEngine().GetResources().LoadCount(), after);
}

TEST_F(PrefabTest, UnloadAllReadsChangedFilesAgain)
{
    Handle<GameObject> unit = Resources::Load<GameObject>("Prefabs/Unit");
    Files().Add("Resources/Note.txt", "old");
    Handle<TextAsset> note = Resources::Load<TextAsset>("Note");
    ASSERT_TRUE(unit && note);
    // Replacing the files does not touch what is already loaded; the new contents show only after
    // UnloadAll.
    Files().Add("Resources/Prefabs/Unit.json", R"({"name": "Changed"})");
    Files().Add("Resources/Note.txt", "new");

    GetEngine().GetResources().UnloadAll();
    // Unloading ends the life of the loaded assets, so handles taken earlier turn empty and must
    // be loaded again.
    EXPECT_FALSE(unit);
    EXPECT_FALSE(note);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Unit")->Name(), "Changed");
    EXPECT_EQ(Resources::Load<TextAsset>("Note")->Text(), "new");
}

TEST_F(PrefabTest, TextAssetsAndUnsafePaths)
{
    // The same kind of file can be loaded as plain text, in which case its content is not checked
    // as a prefab.
    Files().Add("Resources/LevelData.json", R"({"LevelData": []})");
    Handle<TextAsset> text = Resources::Load<TextAsset>("LevelData");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), R"({"LevelData": []})");
    // One path climbs out of the resource folder and the other is absolute. Each is refused
    // whatever the asset type, with one log line apiece.
    EXPECT_FALSE(Resources::Load<TextAsset>("../secrets"));
    EXPECT_FALSE(Resources::Load<GameObject>("/etc/passwd"));
    EXPECT_EQ(Logs().Count("is not a plain relative path"), 2);
}

TEST_F(PrefabTest, AwakeOfACopyRunsAfterTheWholeTreeExists)
{
    Files().Add("Resources/Prefabs/Pair.json", R"({"name": "Pair",
        "components": [{"type": "Recorder"}], "children": [{"name": "Inner", "components": [{"type": "Recorder"}]}]})");
    Instantiate(*Resources::Load<GameObject>("Prefabs/Pair"));
    // Each object gets Awake directly followed by OnEnable, parent before child. Only the root's
    // name gains "(Clone)", and it already has it when Awake runs.
    EXPECT_THAT(Journal(), testing::ElementsAre("Pair(Clone).Awake", "Pair(Clone).OnEnable", "Inner.Awake",
                                                "Inner.OnEnable"));
}

struct BadPrefab
{
    // The whole content of the prefab file.
    const char* mText;
    // Text that the single error line must contain, usually the field's path or name and the
    // reason.
    const char* mFragment;
};

class BadPrefabTest : public testing_support::HeadlessFixture, public testing::WithParamInterface<BadPrefab>
{
};

// A fault anywhere in the file rejects the whole prefab; no partly built object is returned.
TEST_P(BadPrefabTest, YieldsNothingWithOneErrorNamingFileAndField)
{
    enginetest::RegisterTestComponents();
    Files().Add("Resources/Prefabs/Bad.json", GetParam().mText);
    EXPECT_FALSE(Resources::Load<GameObject>("Prefabs/Bad"));
    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_THAT(errors[0], testing::HasSubstr("Resources/Prefabs/Bad.json"));
    EXPECT_THAT(errors[0], testing::HasSubstr(GetParam().mFragment));
    // Cached as nothing: no second error.
    EXPECT_FALSE(Resources::Load<GameObject>("Prefabs/Bad"));
    EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
}

// Each case holds one fault, so its message can be matched exactly. Kid exists but carries no
// Sample, which makes the typed reference fail rather than the path. 99999999999 is a valid JSON
// integer but exceeds the 32-bit maximum of 2147483647. The self-reference works because every
// text is stored as Prefabs/Bad, the path it names. Broken JSON has no field to point at, so that
// error gives a byte position.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPrefabTest,
    testing::Values(
        BadPrefab{"{\"name\": \"X\",", "JSON syntax error at byte"},
        BadPrefab{R"({"components": [{"type": "Nope"}]})", "root.components[0].type: unknown component type"},
        BadPrefab{R"({"components": [{"type": "Sample", "mWhat": 1}]})", "root.components[0](Sample).mWhat"},
        BadPrefab{R"({"components": [{"type": "Sample", "mSpeed": "fast"}]})", "mSpeed: expected a number"},
        BadPrefab{R"({"components": [{"type": "Sample", "mCount": 1.5}]})", "mCount: expected an integer"},
        BadPrefab{R"({"components": [{"type": "Sample", "mCount": 99999999999}]})",
                  "mCount: integer out of range"},
        BadPrefab{R"({"components": [{"type": "Sample", "mOffset": [1, 2]}]})",
                  "mOffset: expected an array of 3"},
        BadPrefab{R"({"components": [{"type": "Sample", "mCamp": "Green"}]})", "\"Green\" is not one of"},
        BadPrefab{R"({"components": [{"type": "Sample", "mTint": "#GG0000"}]})", "mTint: expected a colour"},
        BadPrefab{R"({"components": [{"type": "Sample", "mPeer": "Kid"}], "children": [{"name": "Kid"}]})",
                  "\"Kid\" has no Sample"},
        BadPrefab{R"({"components": [{"type": "Sample", "mFlag": 1}]})", "mFlag: expected a boolean"},
        BadPrefab{R"({"colour": 1})", "root.colour: unknown field"},
        BadPrefab{R"({"transform": {"size": 1}})", "root.transform.size: unknown field"},
        BadPrefab{R"({"layer": 40})", "root.layer"},
        BadPrefab{R"({"children": [{"name": 3}]})", "root.children[0].name: expected a string"},
        BadPrefab{R"({"prefab": "Prefabs/Bad"})", "contains itself"},
        BadPrefab{R"([1, 2])", "root: expected an object"}));

} // namespace
