// The debug registry: entries keep written values in their range, step by whole increments, list in
// sort order, and groups register once per title on their own engine.

#include "engine/debug/DebugRegistry.h"

#include "tests/testing/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{

using engine::DebugEntry;
using engine::DebugOptionsGroup;
using engine::DebugRegistry;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

/// An integer entry that remembers what it was given.
DebugEntry Recording(std::optional<int>& pWritten)
{
    // The entry keeps a reference to pWritten, so the optional must outlive it. An optional tells
    // "never written" from a written 0, and the constant 7 gives Read something to be checked
    // against.
    return DebugEntry::Int(
        engine::DisplayNameAttribute("value"), [] { return 7; },
        [&pWritten](int pValue) { pWritten = pValue; });
}

TEST(DebugEntryTest, WritesAreKeptInTheRangeAndInInt)
{
    // mGiven is wider than int so that a case can ask for a value no int holds, such as 1 << 40.
    struct Case
    {
        std::optional<engine::NumberRangeAttribute> mRange;
        long long mGiven;
        int mExpected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractional bounds close inwards to whole numbers: 0.5 to 9.5 admits 1 to 9, so 0 becomes 1
    // and 10 becomes 9. Infinite or huge bounds leave the limits of int in force, and they must
    // not be cast to int as they are, which is undefined in C++. Bounds that form no range leave
    // the value alone.
    const Case cases[] = {
        {std::nullopt, 42, 42},
        {std::nullopt, -5, -5},
        {std::nullopt, 1LL << 40, kMax},
        {std::nullopt, -(1LL << 40), kMin},
        {engine::NumberRangeAttribute(0, 100), -5, 0},
        {engine::NumberRangeAttribute(0, 100), 101, 100},
        {engine::NumberRangeAttribute(0, 100), 50, 50},
        {engine::NumberRangeAttribute(0.5, 9.5), 0, 1},
        {engine::NumberRangeAttribute(0.5, 9.5), 10, 9},
        {engine::NumberRangeAttribute(-inf, inf), 1LL << 40, kMax},
        {engine::NumberRangeAttribute(-1e30, 1e30), -(1LL << 40), kMin},
        {engine::NumberRangeAttribute(5, 1), 3, 3},      // upside down: no range
        {engine::NumberRangeAttribute(nan, 10), 30, 30}, // not a number: no range
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mGiven);
        std::optional<int> written;
        DebugEntry entry = Recording(written);
        entry.mRange = c.mRange;
        entry.Write(c.mGiven);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, c.mExpected);
    }
}

TEST(DebugEntryTest, StepsAreWholeAndAtLeastOne)
{
    struct Case
    {
        double mIncrement;
        int mStep;
    };
    // Increments round to the nearest whole number, 2.4 to 2 and 2.6 to 3. Zero, negative and NaN
    // increments end at 1, since a step of 0 could never change a value, and 1e20 stops at the
    // largest int.
    const Case cases[] = {{1, 1},      {100, 100}, {2.4, 2}, {2.6, 3},
                          {0.2, 1},    {0, 1},     {-50, 1}, {std::numeric_limits<double>::quiet_NaN(), 1},
                          {1e20, kMax}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mIncrement);
        // The step size depends on the increment alone, so the entry needs neither reader nor
        // writer.
        DebugEntry entry = DebugEntry::Int(engine::DisplayNameAttribute("n"), nullptr, nullptr);
        entry.mIncrement = engine::IncrementAttribute(c.mIncrement);
        EXPECT_EQ(entry.StepSize(), c.mStep);
    }
}

TEST(DebugEntryTest, ButtonsPressAndIntegersReadAndWriteOnlyAsTheirKind)
{
    int presses = 0;
    std::optional<int> written;
    const DebugEntry button = DebugEntry::Button(engine::DisplayNameAttribute("go"), [&] { ++presses; });
    const DebugEntry value = Recording(written);
    // Calls of the wrong kind are harmless: a button ignores Write and reads as 0, and an integer
    // entry ignores Press. The counters below show that neither callback ran.
    button.Write(5);
    EXPECT_EQ(button.Read(), 0);
    value.Press();
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(written.has_value());
    button.Press();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(value.Read(), 7);

    const DebugEntry empty = DebugEntry::Int(engine::DisplayNameAttribute("empty"), nullptr, nullptr);
    EXPECT_EQ(empty.Read(), 0);
    empty.Write(3); // no writer: nothing happens
    // A button without an action can be pressed too, and must not try to call it.
    DebugEntry::Button(engine::DisplayNameAttribute("none"), nullptr).Press();
}

TEST(DebugOptionsGroupTest, EntriesListBySortPriorityThenInTheOrderAdded)
{
    DebugOptionsGroup group;
    // Added out of order, with b1 and b2 sharing priority 1: a sort that did not keep equal
    // entries in order could swap them. A negative priority goes before 0.
    const std::vector<std::pair<const char*, int>> added = {
        {"c", 2}, {"a", 0}, {"b1", 1}, {"b2", 1}, {"z", -3}};
    for (const auto& [name, priority] : added)
    {
        DebugEntry entry = DebugEntry::Button(engine::DisplayNameAttribute(name), nullptr);
        entry.mSort = engine::SortAttribute(priority);
        group.mEntries.push_back(std::move(entry));
    }
    std::vector<std::string> names;
    for (const DebugEntry* entry : group.InDisplayOrder())
    {
        names.push_back(entry->mName.mDisplayName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"z", "a", "b1", "b2", "c"}));
}

class DebugRegistryTest : public testing_support::HeadlessFixture
{
};

TEST_F(DebugRegistryTest, AGroupRegistersOncePerTitleAndCanLeave)
{
    DebugRegistry& registry = DebugRegistry::Current();
    EXPECT_EQ(&registry, &DebugRegistry::Current());
    EXPECT_TRUE(registry.Groups().empty());
    // The checks compare against this value, so they do not depend on where the counter starts.
    const unsigned start = registry.Revision();

    registry.Register({"First", {DebugEntry::Button(engine::DisplayNameAttribute("one"), nullptr)}});
    registry.Register({"Second", {}});
    // A title already present replaces the group's entries as a whole: "one" is gone afterwards,
    // and there are still two groups.
    registry.Register({"First",
                       {DebugEntry::Button(engine::DisplayNameAttribute("uno"), nullptr),
                        DebugEntry::Button(engine::DisplayNameAttribute("dos"), nullptr)}});
    ASSERT_EQ(registry.Groups().size(), 2u);
    EXPECT_EQ(registry.Groups()[0].mTitle, "First") << "a replaced group keeps its place";
    ASSERT_EQ(registry.Find("First")->mEntries.size(), 2u);
    EXPECT_EQ(registry.Find("First")->mEntries[0].mName.mDisplayName, "uno");
    EXPECT_EQ(registry.Find("Third"), nullptr);
    // Each of the three registrations must raise the revision, the replacement included, or a
    // reader that watches the number would miss the new entries.
    EXPECT_GE(registry.Revision(), start + 3);

    // The revision may move only on a real change: removing an unknown title leaves it alone,
    // removing "First" raises it.
    const unsigned beforeRemoval = registry.Revision();
    registry.Unregister("Nothing");
    EXPECT_EQ(registry.Revision(), beforeRemoval) << "nothing changed";
    registry.Unregister("First");
    EXPECT_GT(registry.Revision(), beforeRemoval);
    ASSERT_EQ(registry.Groups().size(), 1u);
    EXPECT_EQ(registry.Groups()[0].mTitle, "Second");
}

TEST_F(DebugRegistryTest, EachEngineHasItsOwnRegistry)
{
    DebugRegistry::Current().Register({"Gone with the engine", {}});
    // The fixture's engine is replaced here, so the registry is fetched anew below rather than
    // kept in a reference across the call.
    Rebuild();
    EXPECT_TRUE(DebugRegistry::Current().Groups().empty());
}

} // namespace
