#pragma once
/// DebugRegistry: the options the debug panel lists, as plain data with callbacks, so game code fills it
/// without knowing how (or whether) a panel draws it. Each options object registers one group of entries:
/// integer values (read and written through callbacks) and buttons. The registry belongs to the current
/// engine; the window back-end's panel reads it every frame it is shown, headless runs never do.

#include "engine/debug/DebugAttributes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// One line of the panel: an editable integer or a button.
struct DebugEntry
{
    /// What the line is.
    enum class Kind
    {
        Int,
        Button,
    };

    /// An integer entry named pName, read by pRead and written by pWrite.
    static DebugEntry Int(DisplayNameAttribute pName, std::function<int()> pRead,
                          std::function<void(int)> pWrite);
    /// A button named pName that runs pPress.
    static DebugEntry Button(DisplayNameAttribute pName, std::function<void()> pPress);

    /// Integer or button.
    Kind mKind = Kind::Int;
    /// The shown name.
    DisplayNameAttribute mName{""};
    /// The arrows' step of an integer.
    IncrementAttribute mIncrement{1.0};
    /// The range of an integer, when it has one (else every int).
    std::optional<NumberRangeAttribute> mRange;
    /// The order among the group's entries.
    SortAttribute mSort{0};
    /// Reads an integer entry's value.
    std::function<int()> DelRead;
    /// Writes an integer entry's value.
    std::function<void(int)> DelWrite;
    /// Runs a button.
    std::function<void()> DelPress;

    /// The integer's value now; 0 for a button or an entry without a reader.
    int Read() const;
    /// Called by the panel when the value was edited: pValue is kept in the range (and in int) before it
    /// goes to DelWrite; nothing for a button.
    void Write(long long pValue) const;
    /// Called by the panel when the button is pressed; nothing for an integer.
    void Press() const;
    /// The arrows' step as a whole number: the increment rounded, at least 1.
    int StepSize() const;
};

/// The entries of one options object under its title.
struct DebugOptionsGroup
{
    /// The heading the panel shows (also the key that replaces an earlier registration).
    std::string mTitle;
    /// The entries in the order they were added.
    std::vector<DebugEntry> mEntries;

    /// The entries by SortAttribute, equal priorities in the order added.
    std::vector<const DebugEntry*> InDisplayOrder() const;
};

class DebugRegistry
{
public:
    /// The current engine's registry (made on first use, gone with the engine).
    static DebugRegistry& Current();

    /// Called at start-up by each options object: adds pGroup, or replaces the group of the same title.
    void Register(DebugOptionsGroup pGroup);
    /// Removes the group titled pTitle, if there is one.
    void Unregister(const std::string& pTitle);
    /// The registered groups in the order of their first registration.
    const std::vector<DebugOptionsGroup>& Groups() const { return mGroups; }
    /// The group titled pTitle, or null.
    const DebugOptionsGroup* Find(const std::string& pTitle) const;
    /// Bumped by every change of the groups, so a panel knows when to look at the names again.
    unsigned Revision() const { return mRevision; }

private:
    std::vector<DebugOptionsGroup> mGroups;
    unsigned mRevision = 0;
};

} // namespace engine
