#pragma once
/// The annotations an options object puts on its debug entries: the name the debug panel shows, the step
/// of a value's arrows, the range a value is kept in and the order of the entries.

#include <string>

namespace engine
{

/// The text the panel shows for an entry.
struct DisplayNameAttribute
{
    /// Names the entry pDisplayName.
    explicit DisplayNameAttribute(std::string pDisplayName) : mDisplayName(std::move(pDisplayName)) {}
    /// The shown text (UTF-8).
    std::string mDisplayName;
};

/// The step of a number's arrows in the panel.
struct IncrementAttribute
{
    /// Steps by pIncrement.
    explicit IncrementAttribute(double pIncrement) : mIncrement(pIncrement) {}
    /// The step; 1 when an entry sets none.
    double mIncrement;
};

/// The range the panel keeps a number in (both ends included).
struct NumberRangeAttribute
{
    /// Keeps values in [pMin, pMax].
    NumberRangeAttribute(double pMin, double pMax) : mMin(pMin), mMax(pMax) {}
    /// Lowest value.
    double mMin;
    /// Highest value.
    double mMax;
};

/// Where an entry stands among the others: lower first, equal ones in the order they were added.
struct SortAttribute
{
    /// Sorts at pPriority.
    explicit SortAttribute(int pPriority) : mPriority(pPriority) {}
    /// The priority; 0 when an entry sets none.
    int mPriority;
};

} // namespace engine
