#include "tests/engine/TestComponents.h"
#include "tests/testing/HeadlessFixture.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace
{

// The limits as engine/resources/PrefabFormat.md promises them.
constexpr int kLevels = 64;
constexpr int kObjects = 20000;

/// A node nested pLevels deep through "children".
std::string DeepNode(int pLevels)
{
    std::string text;
    for (int i = 1; i < pLevels; ++i)
    {
        text += R"({"name": "Level", "children": [)";
    }
    text += "{}";
    for (int i = 1; i < pLevels; ++i)
    {
        text += "]}";
    }
    return text;
}

/// A node with pCount copies of pChild as children.
std::string Parent(int pCount, const std::string& pChild)
{
    std::string text = R"({"children": [)";
    for (int i = 0; i < pCount; ++i)
    {
        text += (i == 0 ? "" : ", ") + pChild;
    }
    return text + "]}";
}

std::string PrefabNode(const std::string& pPath)
{
    return R"({"prefab": ")" + pPath + R"("})";
}

/// Prefabs "<pName>/1" .. "<pName>/<pCount>", each file pLink(next path) and the last one empty.
void WriteChain(MemoryFileSystem& pFiles, const std::string& pName, int pCount,
                const std::function<std::string(const std::string&)>& pLink)
{
    for (int i = 1; i <= pCount; ++i)
    {
        const std::string next = pName + "/" + std::to_string(i + 1);
        pFiles.Add("Resources/" + pName + "/" + std::to_string(i) + ".json",
                   i == pCount ? "{}" : pLink(next));
    }
}

std::string ChildLink(const std::string& pNext)
{
    return Parent(1, PrefabNode(pNext));
}

std::string ReferenceLink(const std::string& pNext)
{
    return R"({"components": [{"type": "Sample", "mTarget": "@)" + pNext + R"("}]})";
}

struct LimitCase
{
    const char* mName;
    /// The node at the top of the load (a prefab's root, or a scene's one object).
    std::function<std::string()> mTop;
    /// The other files the load reads.
    std::function<void(MemoryFileSystem&)> mFiles;
    /// Where in the top file the error line points, after its root ("root" or "objects[0]"); empty when
    /// the whole file is at fault.
    std::string mAt;
    /// What the line says next (up to its end, or to the byte offset of a JSON error).
    std::string mReason;
};

void PrintTo(const LimitCase& pCase, std::ostream* pOut)
{
    *pOut << pCase.mName;
}

std::string Repeat(const std::string& pText, int pCount)
{
    std::string out;
    for (int i = 0; i < pCount; ++i)
    {
        out += pText;
    }
    return out;
}

const std::string kTooDeep = "objects and prefabs nested deeper than 64 levels";
const std::string kTooMany = "more than 20000 objects and components in one load";

const LimitCase kCases[] = {
    {"DeepFile", [] { return DeepNode(5000); }, [](MemoryFileSystem&) {}, "",
     "JSON nested deeper than 256 levels at byte "},
    {"NodesPastTheLimit", [] { return DeepNode(kLevels + 1); }, [](MemoryFileSystem&) {},
     Repeat(".children[0]", kLevels), kTooDeep},
    // The top node is level 1, file k's root level 2k + 1.
    {"ChainOfNestedPrefabs", [] { return ChildLink("Chain/1"); },
     [](MemoryFileSystem& pFiles) { WriteChain(pFiles, "Chain", 100, ChildLink); }, ".children[0].prefab",
     kTooDeep + " (in \"Resources/Chain/32.json\" at root)"},
    {"ChainOfVariants", [] { return PrefabNode("Chain/1"); },
     [](MemoryFileSystem& pFiles) { WriteChain(pFiles, "Chain", 5000, PrefabNode); }, ".prefab",
     kTooDeep + " (in \"Resources/Chain/64.json\" at root)"},
    {"ChainOfReferences", [] { return ReferenceLink("Chain/1"); },
     [](MemoryFileSystem& pFiles) { WriteChain(pFiles, "Chain", 5000, ReferenceLink); },
     ".components[0](Sample).mTarget", kTooDeep + " (in \"Resources/Chain/64.json\" at root)"},
    // Fan/6 holds 11,111 objects: the second copy of it in Fan/5 is one too many.
    {"FanOut", [] { return Parent(10, PrefabNode("Fan/1")); },
     [](MemoryFileSystem& pFiles) {
         WriteChain(pFiles, "Fan", 10,
                    [](const std::string& pNext) { return Parent(10, PrefabNode(pNext)); });
     },
     ".children[0].prefab", kTooMany + " (in \"Resources/Fan/5.json\" at root.children[1].prefab)"},
    {"WideFile", [] { return Parent(kObjects, "{}"); }, [](MemoryFileSystem&) {}, ".children[19999]",
     kTooMany},
    // 1 + 99 copies of 201 fit, the hundredth does not.
    {"CopiesOfManyComponents", [] { return Parent(100, PrefabNode("Heavy")); },
     [](MemoryFileSystem& pFiles)
     {
         std::string heavy = R"({"components": [{"type": "Sample"})";
         for (int i = 1; i < 200; ++i)
         {
             heavy += R"(, {"type": "Sample"})";
         }
         pFiles.Add("Resources/Heavy.json", heavy + "]}");
     },
     ".children[99].prefab", kTooMany},
};

class PrefabLimitsTest : public testing_support::HeadlessFixture,
                         public testing::WithParamInterface<std::tuple<LimitCase, bool>>
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        enginetest::RegisterTestComponents();
        Files().Add("Resources/Normal/Base.json", R"({"children": [{"name": "Kid"}]})");
        Files().Add("Resources/Normal/Top.json", R"({"children": [{"prefab": "Normal/Base"}]})");
    }
};

TEST_P(PrefabLimitsTest, FailsTheWholeLoadWithOneErrorLine)
{
    const auto& [limit, asScene] = GetParam();
    limit.mFiles(Files());
    const std::string file = asScene ? "Scenes/Top.json" : "Resources/Top.json";
    if (asScene)
    {
        Files().Add(file, R"({"objects": [)" + limit.mTop() + "]}");
        GetEngine().RegisterScene(0, "Scenes/Top");
        GetEngine().LoadScene(0);
        EXPECT_TRUE(GetEngine().ActiveScene().RootObjects().empty());
    }
    else
    {
        Files().Add(file, limit.mTop());
        EXPECT_FALSE(Resources::Load<GameObject>("Top"));
    }
    EXPECT_EQ(GetEngine().ComponentCount(), 0u);

    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    const std::string at = limit.mAt.empty() ? "" : (asScene ? "objects[0]" : "root") + limit.mAt + ": ";
    EXPECT_THAT(errors[0], testing::StartsWith("Failed to load \"" + file + "\": " + at + limit.mReason));

    // The program goes on: an ordinary nested prefab still loads.
    Handle<GameObject> normal = Resources::Load<GameObject>("Normal/Top");
    ASSERT_TRUE(normal);
    EXPECT_NE(normal->GetTransform().Find("Base/Kid"), nullptr);
    EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefabLimitsTest,
                         testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<LimitCase, bool>>& pInfo)
                         {
                             return std::string(std::get<0>(pInfo.param).mName) +
                                    (std::get<1>(pInfo.param) ? "InAScene" : "InAPrefab");
                         });

class PrefabLimitsEdgeTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        enginetest::RegisterTestComponents();
    }
};

TEST_F(PrefabLimitsEdgeTest, LoadsRightUpToTheLimits)
{
    Files().Add("Resources/Deep.json", DeepNode(kLevels));
    Files().Add("Resources/Wide.json", Parent(kObjects - 1, "{}"));
    Handle<GameObject> deep = Resources::Load<GameObject>("Deep");
    Handle<GameObject> wide = Resources::Load<GameObject>("Wide");
    ASSERT_TRUE(deep);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetTransform().Children().size(), static_cast<std::size_t>(kObjects - 1));
    EXPECT_TRUE(Logs().Texts(LogLevel::Error).empty());
}

TEST_F(PrefabLimitsEdgeTest, NestedFilesStoppedByTheLimitAreNotCachedAsBroken)
{
    WriteChain(Files(), "Chain", 40, ChildLink);
    EXPECT_FALSE(Resources::Load<GameObject>("Chain/1"));
    ASSERT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);
    // 21 files of two levels each fit on their own.
    EXPECT_TRUE(Resources::Load<GameObject>("Chain/20"));
    EXPECT_FALSE(Resources::Load<GameObject>("Chain/1"));
    EXPECT_EQ(Logs().Texts(LogLevel::Error).size(), 1u);

    // With the inner part already cached, the top file fails the same way.
    Rebuild();
    Logs().Clear();
    EXPECT_TRUE(Resources::Load<GameObject>("Chain/20"));
    EXPECT_FALSE(Resources::Load<GameObject>("Chain/1"));
    const auto errors = Logs().Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("nested deeper than 64 levels"));
}

} // namespace
