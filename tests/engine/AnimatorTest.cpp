// Animator parameters: values kept by name, warnings for names a template did not declare, copies that
// keep the declarations but not the values.

#include "engine/render/Animator.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace engine;

// Makes animators on objects named "Soldier", the name the warning test looks for in the log.
class AnimatorTest : public testing_support::HeadlessFixture
{
protected:
    Animator& NewAnimator(std::vector<std::string> pParameters)
    {
        auto* animator = NewObject("Soldier")->AddComponent<Animator>();
        // The list of declared names is set directly on the new component. An empty list means
        // that no names were declared, and then no name causes a warning.
        animator->mParameters = std::move(pParameters);
        return *animator;
    }
};

TEST_F(AnimatorTest, EachNameKeepsItsLastValue)
{
    struct Step
    {
        const char* mName;
        bool mValue;
        bool mMove;   // expected GetBool("IsMove") afterwards
        bool mAttack; // expected GetBool("IsAttack") afterwards
    };
    // The steps build on each other, so a row's expected values include what earlier rows set. The
    // last row sets isMove, which must leave IsMove false.
    const Step steps[] = {
        {"IsMove", true, true, false},     {"IsAttack", true, true, true},
        {"IsMove", false, false, true},    {"IsMove", false, false, true},
        {"IsAttack", false, false, false}, {"isMove", true, false, false}, // names are case-sensitive
    };
    // The same steps run once without declared names and once with the three names used, and must
    // behave alike.
    for (const std::vector<std::string>& declared :
         {std::vector<std::string>{}, std::vector<std::string>{"IsMove", "IsAttack", "isMove"}})
    {
        Animator& animator = NewAnimator(declared);
        EXPECT_FALSE(animator.GetBool("IsMove"));
        // Reading a name that was never set gives false. In the second pass "Unknown" is also
        // undeclared, so the empty log at the end shows that reading does not warn.
        EXPECT_FALSE(animator.GetBool("Unknown"));
        for (const Step& s : steps)
        {
            animator.SetBool(s.mName, s.mValue);
            EXPECT_EQ(animator.GetBool("IsMove"), s.mMove) << s.mName << " declared " << declared.size();
            EXPECT_EQ(animator.GetBool("IsAttack"), s.mAttack) << s.mName << " declared " << declared.size();
        }
        EXPECT_TRUE(animator.GetBool("isMove"));
    }
    // Every name was accepted: no list, or declared in it.
    EXPECT_TRUE(Logs().Lines().empty());
}

TEST_F(AnimatorTest, AnUndeclaredNameWarnsOnceButIsKept)
{
    Animator& animator = NewAnimator({"IsMove"});
    for (int frame = 0; frame < 5; ++frame)
    {
        animator.SetBool("IsMove", frame % 2 == 0);
        // Set in five successive frames, yet only the first call may log. The declared IsMove
        // beside it must add nothing.
        animator.SetBool("IsJump", true);
        StepFrames(1);
    }
    EXPECT_TRUE(animator.GetBool("IsJump"));
    ASSERT_EQ(Logs().Texts(LogLevel::Warning).size(), 1u);
    // The warning must name both the parameter and the object, each in quotation marks.
    EXPECT_EQ(Logs().Count("\"IsJump\""), 1);
    EXPECT_EQ(Logs().Count("\"Soldier\""), 1);

    // Another undeclared name has its own warning; another animator warns for itself.
    animator.SetBool("IsFly", false);
    // Setting an undeclared name to false warns as well, so the value plays no part.
    EXPECT_EQ(Logs().Count("\"IsFly\""), 1);
    NewAnimator({"IsMove"}).SetBool("IsJump", true);
    EXPECT_EQ(Logs().Count("\"IsJump\""), 2);
    // Three in all: IsJump and IsFly from the first animator and IsJump from the second, since
    // each animator remembers for itself what it has reported.
    EXPECT_EQ(Logs().Texts(LogLevel::Warning).size(), 3u);
}

TEST_F(AnimatorTest, CopiesKeepTheDeclaredNamesButStartFalse)
{
    // The prefab's JSON names the component by this type, so it has to be registered before the
    // load.
    EXPECT_TRUE(ComponentRegistry::IsRegistered("Animator"));
    Files().Add(
        "Resources/Prefabs/Archer.json",
        R"({"name": "Archer", "components": [{"type": "Animator", "mParameters": ["IsMove", "IsAttack"]}]})");
    // The load path leaves out the Resources folder and the .json ending of the file added above.
    Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Archer");
    ASSERT_TRUE(prefab);
    GameObject* first = Instantiate(*prefab);
    ASSERT_NE(first, nullptr);
    auto* animator = first->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->mParameters, (std::vector<std::string>{"IsMove", "IsAttack"}));
    animator->SetBool("IsAttack", true);

    // Copies an instance whose IsAttack is already true, which is what makes the false value in
    // the copy meaningful.
    GameObject* second = Instantiate(*first);
    ASSERT_NE(second, nullptr);
    auto* copy = second->GetComponent<Animator>();
    EXPECT_EQ(copy->mParameters, animator->mParameters);
    EXPECT_FALSE(copy->GetBool("IsAttack"));
    EXPECT_TRUE(animator->GetBool("IsAttack"));
    // The single warning proves that the copied list is in force in the copy and not merely
    // stored.
    copy->SetBool("IsRun", true);
    EXPECT_EQ(Logs().Count("\"IsRun\""), 1);
}

} // namespace
