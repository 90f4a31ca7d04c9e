#pragma once
// The engine shared by the prefab and scene fuzz programs: one per process, engine components registered,
// and a few fixed prefabs an input can nest, vary or reference. Each input replaces one file, and at its end
// destroys what it built and drops the resource cache, so no input sees what an earlier one loaded.

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fuzzing
{

class AssetHarness
{
public:
    AssetHarness()
    {
        // One error line per bad input would drown the fuzzer's own output.
        engine::Debug::SetConsoleEnabled(false);
        engine::RegisterEngineComponents();
        auto files = std::make_unique<engine::MemoryFileSystem>();
        mFiles = files.get();
        mFiles->Add("Resources/Fuzz/Base.json", R"({"name": "Base", "tag": "Unit", "layer": 3,
            "transform": {"position": [1, 2, 0], "rotation": [0, 0, 90], "scale": 2},
            "components": [{"type": "Collider", "mShape": "Box", "mHalfSize": [1, 2], "mIsTrigger": true},
                           {"type": "RectTransform", "mAnchorMin": [0, 0], "mSizeDelta": [10, 20]},
                           {"type": "Image", "mColor": "#3080FFFF", "mFillAmount": 0.5, "mImageType": "Filled"}],
            "children": [{"name": "Model", "children": [{"name": "Body", "active": false,
                          "components": [{"type": "Text", "mText": "hi", "mFontSize": 12}]}]},
                         {"name": "Button", "components": [{"type": "Image"},
                          {"type": "Button", "mTargetGraphic": "Button"}]}]})");
        mFiles->Add("Resources/Fuzz/Variant.json", R"({"prefab": "Fuzz/Base", "name": "Variant",
            "overrides": {"": {"Image": {"mColor": [1, 0, 0, 1]}}, "Model/Body": {"active": true}}})");
        mFiles->Add("Resources/Fuzz/Wide.json",
                    R"({"children": [{"prefab": "Fuzz/Base"}, {"prefab": "Fuzz/Base"},
            {"prefab": "Fuzz/Variant"}, {"prefab": "Fuzz/Variant"}]})");
        mEngine = std::make_unique<engine::Engine>(engine::EngineServices::Headless(std::move(files), 1));
    }

    /// The harness of this process, made at the first input.
    static AssetHarness& Get()
    {
        static AssetHarness harness;
        return harness;
    }

    /// Called at the start of each input: puts pBytes at pPath.
    void Replace(const std::string& pPath, std::string_view pBytes)
    {
        mFiles->Add(pPath, std::string(pBytes));
    }

    /// Called at the end of each input: destroys what the input built and forgets every cached resource.
    /// Tearing down within the same input blames a crash in the teardown on the input that built the tree,
    /// and an input that frees all it made is run once: the fuzzer runs again (and leak-checks) every input
    /// that allocated more than it freed.
    void Clear()
    {
        // Root by root, as a scene load unloads the scene before it: hooks of one may destroy others.
        const engine::Scene& scene = mEngine->ActiveScene();
        while (!scene.RootObjects().empty())
        {
            mEngine->DestroyNow(*scene.RootObjects().back());
        }
        mEngine->GetResources().UnloadAll();
        // A frame over nothing lets the engine drop what it keeps of destroyed components until the next
        // frame (queued starts, free slots); without frames that would grow with every input.
        mEngine->Step();
    }

    engine::Engine& Engine() { return *mEngine; }

private:
    engine::MemoryFileSystem* mFiles = nullptr; // owned by mEngine
    std::unique_ptr<engine::Engine> mEngine;
};

} // namespace fuzzing
