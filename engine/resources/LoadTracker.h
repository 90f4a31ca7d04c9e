#pragma once
/// How deep and how large one load may grow. A load is one top-level prefab or scene file together with
/// every prefab file it nests or names with "@"; past a limit the whole load fails (see PrefabFormat.md,
/// "Limits"), so no file can make the loader recurse without bound or build without bound.

#include <string>
#include <vector>

namespace engine
{

/// Deepest nesting of one load: every node is one level, every prefab it names one more.
inline constexpr int kMaxNestingLevels = 64;
/// Most game objects and components one load may make, copies of nested prefabs included.
inline constexpr int kMaxLoadObjects = 20000;

/// What a loaded prefab adds where it is used: its nesting levels and its objects and components.
struct PrefabSize
{
    int mLevels = 0;
    int mObjects = 0;
};

/// Where a file being built uses a prefab.
struct PrefabUse
{
    /// The field path of the prefab's name in that file ("root.children[2].prefab").
    std::string mWhere;
    /// The nesting level of the node that names it.
    int mLevel = 0;
    /// A nested copy (its objects count toward the load) or an "@" reference (only its levels count).
    bool mInstance = true;
};

/// Counts the levels and objects of the load in progress, across the nested files it loads.
class LoadTracker
{
public:
    /// Called when a file starts building: a top-level file when pUse is null, else a prefab file named at
    /// pUse by the file being built; each call is paired with EndFile (FileScope does both).
    void BeginFile(std::string pFile, const PrefabUse* pUse);
    /// Called when the file begun last is built or abandoned; the state of the file that named it returns.
    void EndFile();
    /// The levels and objects of the file begun last, so far; a prefab's size once it is built.
    PrefabSize FileSize() const;

    /// Called on entering a node at pWhere; throws LoadLimitError when it would pass kMaxNestingLevels.
    void EnterNode(const std::string& pWhere);
    /// Called on leaving the node entered last.
    void LeaveNode() { --mLevel; }
    /// Called before making pCount objects or components at pWhere; throws LoadLimitError past
    /// kMaxLoadObjects.
    void AddObjects(int pCount, const std::string& pWhere);
    /// Called when a built prefab of pSize is used at pUse: checks its levels from there and, for a nested
    /// copy, counts its objects; throws LoadLimitError past either limit.
    void UsePrefab(const PrefabSize& pSize, const PrefabUse& pUse);
    /// The nesting level of the node being built (0 outside any node).
    int Level() const { return mLevel; }

    /// Begins a file for as long as it exists.
    class FileScope
    {
    public:
        FileScope(LoadTracker& pTracker, std::string pFile, const PrefabUse* pUse) : mTracker(pTracker)
        {
            mTracker.BeginFile(std::move(pFile), pUse);
        }
        ~FileScope() { mTracker.EndFile(); }
        FileScope(const FileScope&) = delete;
        FileScope& operator=(const FileScope&) = delete;

    private:
        LoadTracker& mTracker;
    };

    /// Enters a node for as long as it exists.
    class NodeScope
    {
    public:
        NodeScope(LoadTracker& pTracker, const std::string& pWhere) : mTracker(pTracker)
        {
            mTracker.EnterNode(pWhere);
        }
        ~NodeScope() { mTracker.LeaveNode(); }
        NodeScope(const NodeScope&) = delete;
        NodeScope& operator=(const NodeScope&) = delete;

    private:
        LoadTracker& mTracker;
    };

private:
    struct Frame
    {
        std::string mFile;
        /// Where the file that named this one did so; empty for a top-level file.
        std::string mAt;
        bool mTop = true;
        int mSavedLevel = 0;
        int mSavedObjects = 0;
        int mBaseLevel = 0;
        int mBaseObjects = 0;
        int mMaxLevel = 0;
    };

    /// Throws the limit error for pWhere in the innermost file, told from the top-level file's side.
    [[noreturn]] void Fail(const std::string& pWhere, const std::string& pReason) const;

    std::vector<Frame> mFrames;
    int mLevel = 0;
    int mObjects = 0;
};

} // namespace engine
