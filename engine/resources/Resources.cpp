/*
 * Loads prefabs, texts and scenes from JSON and text files, and makes live copies of loaded or
 * existing objects. A prefab load checks the cache, reads and parses the file, then builds its
 * tree in a scene of its own; the builder calls back through Nested for each prefab the file
 * names, so loads recurse while sharing one LoadTracker and the set of paths in progress. Prefab
 * and text results, failures included, go into the cache, while scene files are read afresh on
 * each call. Scene building and cloning both finish the tree inside a BuildScope first and
 * activate it afterwards.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/resources/JsonNesting.h"
#include "engine/resources/JsonParse.h"
#include "engine/resources/LoadError.h"
#include "engine/resources/PrefabBuilder.h"
#include "engine/resources/TreeClone.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace engine
{

using nlohmann::json;

namespace
{
/// Resource paths come from data files: keep them inside the assets folder.
bool IsSafePath(std::string_view pPath)
{
    if (pPath.empty() || pPath.front() == '/' || pPath.find('\\') != std::string_view::npos ||
        pPath.find(':') != std::string_view::npos)
    {
        return false;
    }
    // Checks the path one segment at a time. The loop condition is <= so that a trailing slash is
    // caught: for "a/" the first pass takes "a" and sets start to 2, the size, and the second pass
    // finds an empty part and refuses the path. "a//b" fails on its empty middle part in the same
    // way.
    std::size_t start = 0;
    while (start <= pPath.size())
    {
        const std::size_t slash = pPath.find('/', start);
        const std::string_view part =
            pPath.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == "..")
        {
            return false;
        }
        if (slash == std::string_view::npos)
        {
            break;
        }
        start = slash + 1;
    }
    return true;
}

// Gives "Button" for "ui/Button", and the whole path when it has no slash; it serves as the
// default name of a prefab's root and as the name of a text asset.
std::string LastSegment(const std::string& pPath)
{
    const std::size_t slash = pPath.rfind('/');
    return slash == std::string::npos ? pPath : pPath.substr(slash + 1);
}

/// A file's text as JSON, or why it is not: the part of the load error line after the file name.
struct ParsedFile
{
    // Stays null when mError is set, so check mError before using it.
    json mRoot;
    /// Empty when the text parsed.
    std::string mError;
};

/// Nearly every file that fails to load fails here (a syntax error), so this reports the failure instead
/// of throwing it: the exception cost more than reading the text.
ParsedFile ParseFile(const std::string& pText)
{
    ParsedFile out;
    // The depth is checked on the raw text before the parser runs, so a document nested too deeply
    // is turned away without being parsed.
    if (const auto at = FindExcessNesting(pText, kMaxJsonDepth))
    {
        out.mError = "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels at byte " +
                     std::to_string(*at);
        return out;
    }
    JsonParseResult parsed = ParseJson(pText);
    if (!parsed.mError)
    {
        out.mRoot = std::move(parsed.mValue);
    }
    else if (parsed.mError->mSyntaxByte)
    {
        out.mError = "JSON syntax error at byte " + std::to_string(*parsed.mError->mSyntaxByte);
    }
    else
    {
        // A number out of range: the parser's own text.
        out.mError = parsed.mError->mWhat;
    }
    return out;
}

/// Holds hooks back while a tree is being built, and lets them run once it is complete.
class BuildScope
{
public:
    // Tying EndBuild to the destructor keeps the pair balanced when building throws or returns
    // early.
    explicit BuildScope(Engine& pEngine) : mEngine(pEngine) { mEngine.BeginBuild(); }
    ~BuildScope() { mEngine.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Engine& mEngine;
};
} // namespace

struct ResourceStore::Impl
{
    struct Prefab
    {
        // Owns the objects that mRoot points into, so the two must be stored and dropped together.
        // Moving the pointer leaves the scene where it is, and mRoot stays valid.
        std::unique_ptr<Scene> mScene;
        GameObject* mRoot = nullptr;
        PrefabSize mSize;
    };

    Engine& mEngine;
    std::map<std::string, Prefab, std::less<>> mPrefabs;                   // a null root is a cached miss
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> mTexts; // a null asset is a cached miss
    // Paths of the prefabs whose files are being built right now, outermost and nested alike;
    // Nested uses it to detect a cycle.
    std::set<std::string, std::less<>> mLoading;
    // Shared by a top-level file and the prefabs nested in it, which is how the limits apply to
    // the load as a whole.
    LoadTracker mTracker;

    explicit Impl(Engine& pEngine) : mEngine(pEngine) {}
};

ResourceStore::ResourceStore(Engine& pEngine) : mImpl(std::make_unique<Impl>(pEngine)) {}

ResourceStore::~ResourceStore() = default;

Handle<GameObject> ResourceStore::LoadPrefab(std::string_view pPath)
{
    return Handle<GameObject>(LoadPrefabFile(pPath, nullptr).mRoot);
}

PrefabTemplate ResourceStore::LoadPrefabFile(std::string_view pPath, const PrefabUse* pUse)
{
    // A hit may be a remembered failure, which returns a null root and a zero size without reading
    // or logging again. The size is cached beside the root because a later load that uses this
    // prefab needs it for its own limits.
    if (const auto it = mImpl->mPrefabs.find(pPath); it != mImpl->mPrefabs.end())
    {
        return {it->second.mRoot, it->second.mSize};
    }
    const std::string path(pPath);
    const std::string file = "Resources/" + path + ".json";
    Impl::Prefab record;
    if (!IsSafePath(path))
    {
        Debug::LogError("Resource path \"{}\" is not a plain relative path.", Debug::Escaped(path));
    }
    else
    {
        // Counted before the read, so a file that turns out to be missing counts too.
        ++mLoadCount;
        if (const auto text = mImpl->mEngine.GetFiles().ReadText(file))
        {
            // Must be in the set before building starts, as the cache has no entry for this path
            // until the very end. Both the rethrow below and the normal way out take it off again.
            mImpl->mLoading.insert(path);
            auto scene = std::make_unique<Scene>(&mImpl->mEngine, "Prefab:" + path, -1, false);
            try
            {
                // Declared inside the try block so that it ends before a handler runs, which puts
                // the tracker back to the file that named this one.
                const LoadTracker::FileScope tracked(mImpl->mTracker, file, pUse);
                if (const ParsedFile parsed = ParseFile(*text); !parsed.mError.empty())
                {
                    Debug::LogError("Failed to load \"{}\": {}", Debug::Escaped(file),
                                    Debug::Escaped(parsed.mError));
                }
                else
                {
                    PrefabBuilder builder(*scene, mImpl->mTracker,
                                          [this](const std::string& pNested, const PrefabUse& pNestedUse)
                                          { return Nested(pNested, pNestedUse); });
                    GameObject* go = builder.BuildNode(parsed.mRoot, nullptr, "root", LastSegment(path));
                    // References wait until the tree is complete, since one may point at a node
                    // built later than the node that holds it.
                    builder.ResolveReferences(go);
                    // The size has to be read while the FileScope is open. The record is filled in
                    // only after building and resolving have both succeeded, so an exception from
                    // either leaves it empty and it is cached as a miss.
                    record.mSize = mImpl->mTracker.FileSize();
                    record.mRoot = go;
                    record.mScene = std::move(scene);
                }
            }
            catch (const LoadLimitError& e)
            {
                // This handler has to stand before the one for LoadError, its base class;
                // otherwise a nested file would absorb the limit error and be cached as failed.
                if (pUse != nullptr)
                {
                    // The limit belongs to the load, not to this file: the top-level file reports it, and
                    // this one stays uncached so that loading it on its own tries again.
                    mImpl->mLoading.erase(path);
                    throw;
                }
                Debug::LogError("Failed to load \"{}\": {}", Debug::Escaped(file),
                                Debug::Escaped(e.Message()));
            }
            catch (const LoadError& e)
            {
                // An ordinary error ends at the file it occurs in: a nested file logs it here and
                // hands a null root back to the builder of the outer file.
                Debug::LogError("Failed to load \"{}\": {}", Debug::Escaped(file),
                                Debug::Escaped(e.Message()));
            }
            catch (const std::exception& e)
            {
                Debug::LogError("Failed to load \"{}\": {}", Debug::Escaped(file), Debug::Escaped(e.what()));
            }
            mImpl->mLoading.erase(path);
        }
    }
    const PrefabTemplate loaded{record.mRoot, record.mSize};
    mImpl->mPrefabs.emplace(path, std::move(record));
    return loaded;
}

PrefabTemplate ResourceStore::Nested(const std::string& pPath, const PrefabUse& pUse)
{
    // If A names B and B names A, loading A puts both in the set; when B asks for A, the error is
    // thrown into the building of B. Without this test A would be loaded again, as it is not
    // cached yet.
    if (mImpl->mLoading.count(pPath) != 0)
    {
        throw LoadError("prefab \"" + pPath + "\" contains itself");
    }
    return LoadPrefabFile(pPath, &pUse);
}

void ResourceStore::UnloadAll()
{
    ENGINE_ASSERT(mImpl->mLoading.empty());
    // Each entry owns its template scene, so clearing the map destroys the prefab objects as well.
    mImpl->mPrefabs.clear();
    mImpl->mTexts.clear();
}

Handle<TextAsset> ResourceStore::LoadText(std::string_view pPath)
{
    if (const auto it = mImpl->mTexts.find(pPath); it != mImpl->mTexts.end())
    {
        return Handle<TextAsset>(it->second.get());
    }
    const std::string path(pPath);
    std::unique_ptr<TextAsset> asset;
    if (IsSafePath(path))
    {
        // The first extension that can be read wins, so "notes.txt" hides "notes.json". Each
        // attempt counts as a load: a path with no file at all adds 3.
        for (const char* ext : {".txt", ".json", ".bytes"})
        {
            ++mLoadCount;
            if (auto text = mImpl->mEngine.GetFiles().ReadText("Resources/" + path + ext))
            {
                asset = std::make_unique<TextAsset>(std::move(*text));
                asset->SetName(LastSegment(path));
                break;
            }
        }
    }
    else
    {
        Debug::LogError("Resource path \"{}\" is not a plain relative path.", Debug::Escaped(path));
    }
    // Taken before the move, which leaves asset null; the map then owns the text, or holds null
    // for a miss.
    TextAsset* raw = asset.get();
    mImpl->mTexts.emplace(path, std::move(asset));
    return Handle<TextAsset>(raw);
}

bool ResourceStore::BuildScene(std::string_view pPath, Scene& pScene)
{
    const std::string file = std::string(pPath) + ".json";
    if (!IsSafePath(pPath))
    {
        Debug::LogError("Scene path \"{}\" is not a plain relative path.", Debug::Escaped(pPath));
        return false;
    }
    ++mLoadCount;
    const auto text = mImpl->mEngine.GetFiles().ReadText(file);
    if (!text)
    {
        Debug::LogError("Failed to load \"{}\": the file cannot be read.", Debug::Escaped(file));
        return false;
    }
    std::vector<Handle<GameObject>> roots;
    bool ok = false;
    {
        // Covers the clean-up after a failure as well as the build, and closes before the roots
        // are activated below.
        BuildScope scope(mImpl->mEngine);
        try
        {
            const LoadTracker::FileScope tracked(mImpl->mTracker, file, nullptr);
            const ParsedFile parsed = ParseFile(*text);
            if (!parsed.mError.empty())
            {
                Debug::LogError("Failed to load \"{}\": {}", Debug::Escaped(file),
                                Debug::Escaped(parsed.mError));
            }
            else
            {
                const json& root = parsed.mRoot;
                if (!root.is_object())
                {
                    JsonFieldReader::Fail("root", "an object", root);
                }
                // An unknown key fails the whole scene, so a misspelt "object" is reported as
                // "root.object: unknown field" rather than ignored.
                for (auto it = root.begin(); it != root.end(); ++it)
                {
                    if (it.key() != "name" && it.key() != "objects")
                    {
                        throw LoadError("root." + it.key() + ": unknown field");
                    }
                }
                const auto objects = root.find("objects");
                if (objects == root.end() || !objects->is_array())
                {
                    throw LoadError("root.objects: expected an array of objects");
                }
                PrefabBuilder builder(pScene, mImpl->mTracker,
                                      [this](const std::string& pNested, const PrefabUse& pNestedUse)
                                      { return Nested(pNested, pNestedUse); });
                for (std::size_t i = 0; i < objects->size(); ++i)
                {
                    roots.emplace_back(builder.BuildNode((*objects)[i], nullptr,
                                                         "objects[" + std::to_string(i) + "]", "GameObject"));
                }
                // Runs after the last root is built, so that a reference in one root can reach
                // into another.
                builder.ResolveReferences(nullptr);
                ok = true;
            }
        }
        catch (const LoadError& e)
        {
            Debug::LogError("Failed to load \"{}\": {}", Debug::Escaped(file), Debug::Escaped(e.Message()));
        }
        catch (const std::exception& e)
        {
            Debug::LogError("Failed to load \"{}\": {}", Debug::Escaped(file), Debug::Escaped(e.what()));
        }
        if (!ok)
        {
            // Nothing ran on the partial tree yet; drop it without hooks.
            while (!pScene.RootObjects().empty())
            {
                // Relies on DestroyNow taking the object off the root list, or the loop would not
                // end. It empties pScene completely, including roots it held before this call.
                mImpl->mEngine.DestroyNow(*pScene.RootObjects().back());
            }
            return false;
        }
    }
    for (const auto& h : roots)
    {
        // Hooks run by an earlier root may have destroyed this one, which is why handles were kept
        // instead of pointers.
        if (GameObject* go = h.Get())
        {
            mImpl->mEngine.ActivateTree(*go);
        }
    }
    return true;
}

template <> Handle<GameObject> Resources::Load<GameObject>(std::string_view pPath)
{
    return Engine::Get().GetResources().LoadPrefab(pPath);
}

template <> Handle<TextAsset> Resources::Load<TextAsset>(std::string_view pPath)
{
    return Engine::Get().GetResources().LoadText(pPath);
}

namespace
{
struct Placement
{
    Vector3 mPosition;
    Quaternion mRotation;
};

GameObject* CloneInto(const GameObject& pOriginal, Transform* pParent, bool pWorldPositionStays,
                      const Placement* pPlacement)
{
    Engine& engine = Engine::Get();
    Scene& scene = pParent != nullptr ? pParent->GetGameObject().GetScene() : engine.ActiveScene();
    if (!scene.IsLive())
    {
        Debug::LogError("Instantiate: the parent of a copy of \"{}\" must be in a running scene.",
                        Debug::Escaped(pOriginal.Name()));
        return nullptr;
    }
    GameObject* copy = nullptr;
    {
        // Closes before ActivateTree, so name, parent and placement are all settled when Awake
        // runs.
        BuildScope scope(engine);
        // Copied as a root first and attached afterwards, which leaves pWorldPositionStays for
        // SetParent to apply. With false, a local position of (1,0,0) under an unrotated, unscaled
        // parent at (5,0,0) ends up at (6,0,0) in the world.
        copy = CloneTree(pOriginal, scene, nullptr);
        copy->SetName(pOriginal.Name() + "(Clone)");
        if (pParent != nullptr)
        {
            copy->GetTransform().SetParent(pParent, pWorldPositionStays);
        }
        if (pPlacement != nullptr)
        {
            // Set after parenting because these are world values; set earlier, they would be taken
            // as local to the parent when pWorldPositionStays is false.
            copy->GetTransform().SetPosition(pPlacement->mPosition);
            copy->GetTransform().SetRotation(pPlacement->mRotation);
        }
    }
    // Awake of the copy may destroy it at once.
    const Handle<GameObject> alive(copy);
    engine.ActivateTree(*copy);
    return alive.Get();
}
} // namespace

GameObject* Instantiate(const GameObject& pOriginal, Transform* pParent, bool pWorldPositionStays)
{
    return CloneInto(pOriginal, pParent, pWorldPositionStays, nullptr);
}

GameObject* Instantiate(const GameObject& pOriginal, Vector3 pPosition, Quaternion pRotation,
                        Transform* pParent)
{
    const Placement placement{pPosition, pRotation};
    // The placement overrides position and rotation, so passing false matters just for the scale,
    // which stays the original's local one.
    return CloneInto(pOriginal, pParent, false, &placement);
}

} // namespace engine
