#pragma once
/// Engine: owns the services, the scenes and the per-frame systems, and runs frames in the order of
/// engine/core/FrameOrder.h. One engine is current at a time; static facades (Time, Input, Random,
/// SceneManager, Resources) reach it.

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Contract.h"
#include "engine/core/EngineState.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Handle.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/random/RandomSource.h"
#include "engine/render/FontService.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDataStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Component;
class GameObject;
class Scene;
class ResourceStore;
class TweenManager;
class PhysicsWorld;

/// Everything platform-specific the engine needs, chosen once at start-up.
struct EngineServices
{
    std::unique_ptr<IInputSource> mInput;
    std::unique_ptr<IRenderer> mRenderer;
    std::unique_ptr<IFrameClock> mClock;
    std::unique_ptr<IFileSystem> mFiles;
    std::unique_ptr<IPreferenceStore> mPreferences;
    std::unique_ptr<ISaveDataStore> mSaveData;
    std::unique_ptr<IDevice> mDevice;
    std::unique_ptr<IAudio> mAudio;
    /// Lays out the texts the renderer draws; null draws no text (headless runs need none).
    std::unique_ptr<IFontService> mFonts;
    /// The user data folder (saved data, settings files); empty when the run keeps nothing on disk.
    std::string mDataDir;
    /// Seed of the game stream; the services stream is derived from it.
    std::uint64_t mSeed = 1;
    Vector2 mScreenSize{1080.0f, 1920.0f};

    /// No window, a fixed step of 1/60 s, no input, the given asset files, stores in memory, a fixed device.
    static EngineServices Headless(std::unique_ptr<IFileSystem> pFiles, std::uint64_t pSeed = 1);
};

class Engine
{
public:
    /// Builds the engine on pServices (missing services get their null form) and makes it current.
    explicit Engine(EngineServices pServices);
    /// Unloads every scene (running OnDisable/OnDestroy), destroys the engine's state (newest first),
    /// flushes the preference store, stops being current.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; asking with none is a programmer error.
    static Engine& Get();
    static bool HasCurrent();

    /// Runs one frame.
    void Step();
    /// Runs pFrames frames, or fewer if quit is requested.
    void RunFrames(long pFrames);
    /// Asks the program to end after the current frame.
    void RequestQuit() { mQuitRequested = true; }
    /// Quit asked by game code or by the input source (window closed).
    bool QuitRequested() const;
    /// The stage the current frame is in (Idle outside a frame).
    FrameStage Stage() const { return mStage; }

    // Scenes
    /// Registers scene pIndex as built from the scene file at pPath ("Scenes/Init").
    void RegisterScene(int pIndex, std::string pPath);
    /// Loads scene pIndex: at once outside a frame, else at the scene-load stage of this frame.
    /// Returns false (and logs) when the index is not registered. A scene file that cannot be built (one
    /// error line names it) leaves an empty scene that nothing could ever leave: quit is then requested and
    /// SceneLoadFailed() answers true, so the program ends with an error instead of running on empty.
    bool LoadScene(int pIndex);
    /// Whether a scene file failed to build during this engine's life.
    bool SceneLoadFailed() const { return mSceneLoadFailed; }
    /// The scene new objects go to.
    Scene& ActiveScene() { return *mActiveScene; }
    /// The scene of objects that survive scene loads.
    Scene& PersistentScene() { return *mPersistentScene; }
    /// Index of the active scene (-1 before the first load).
    int ActiveSceneIndex() const;

    // Services and systems
    /// This engine's T (see EngineState): made on first use, destroyed with the engine.
    template <class T> T& State() { return mState.Get<T>(); }
    /// This engine's T if one was made, else null.
    template <class T> T* FindState() const { return mState.Find<T>(); }
    TimeState& GetTime() { return mTime; }
    InputFrame& GetInput() { return mInput; }
    /// The game stream: every draw that shapes a match or the player's progress, and nothing else, so a
    /// seed replays the same game whatever the services do.
    RandomSource& GetRandom() { return mRandom; }
    /// The services stream: ads, notifications and cosmetic draws.
    RandomSource& GetServiceRandom() { return mServiceRandom; }
    /// The seed the run was started with (the game stream's first seed).
    std::uint64_t RunSeed() const { return mServices.mSeed; }
    /// The trigger system (colliders, contacts, ray casts).
    PhysicsWorld& GetPhysics() { return *mPhysics; }
    ResourceStore& GetResources() { return *mResources; }
    TweenManager& GetTweens() { return *mTweens; }
    IRenderer& GetRenderer() { return *mServices.mRenderer; }
    IInputSource& GetInputSource() { return *mServices.mInput; }
    const IFileSystem& GetFiles() const { return *mServices.mFiles; }
    IPreferenceStore& GetPreferences() { return *mServices.mPreferences; }
    ISaveDataStore& GetSaveData() { return *mServices.mSaveData; }
    const IDevice& GetDevice() const { return *mServices.mDevice; }
    IDevice& GetDevice() { return *mServices.mDevice; }
    IAudio& GetAudio() { return *mServices.mAudio; }
    /// The font service, or null when the run draws no text.
    IFontService* GetFonts() { return mServices.mFonts.get(); }
    /// Called at start-up, or by tests: replaces the font service (null: no text is drawn).
    void SetFonts(std::unique_ptr<IFontService> pFonts) { mServices.mFonts = std::move(pFonts); }
    /// The user data folder; empty when the run keeps nothing on disk.
    const std::string& DataDirectory() const { return mServices.mDataDir; }

    /// Called by the window back-end when the application gains or loses focus (on a phone: is resumed
    /// or sent to the background); every live component hears OnApplicationFocus, in creation order.
    void SetApplicationFocus(bool pFocus);
    /// Whether the application has focus (true until told otherwise).
    bool HasApplicationFocus() const { return mHasFocus; }
    Vector2 ScreenSize() const { return mServices.mScreenSize; }
    void SetScreenSize(Vector2 pSize) { mServices.mScreenSize = pSize; }

    /// Every live component that is a T, in creation order; objects that are inactive only on request.
    template <class T> std::vector<T*> FindObjectsOfType(bool pIncludeInactive = false) const
    {
        std::vector<T*> out;
        for (Component* c : mComponents)
        {
            if (c == nullptr)
            {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && IsFindable(*c, pIncludeInactive))
            {
                out.push_back(t);
            }
        }
        return out;
    }
    /// First live T in creation order, or null.
    template <class T> T* FindObjectOfType(bool pIncludeInactive = false) const
    {
        for (Component* c : mComponents)
        {
            if (auto* t = dynamic_cast<T*>(c); t != nullptr && IsFindable(*c, pIncludeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }
    /// Number of components registered in live scenes.
    std::size_t ComponentCount() const { return mComponents.size() - mFreeSlots; }

    // Engine-internal bookkeeping, used by the object model.
    void RegisterComponent(Component& pComponent);
    void UnregisterComponent(Component& pComponent);
    void QueueStart(Component& pComponent);
    void QueueDestroy(Object& pObject, float pDelay);
    /// Runs the hooks of a newly built tree once it is complete (prefab clones, scene loads).
    void ActivateTree(GameObject& pRoot);
    /// Whether component hooks are held back while a tree is being built.
    bool BuildingTree() const { return mBuildDepth > 0; }
    void BeginBuild() { ++mBuildDepth; }
    void EndBuild() { --mBuildDepth; }
    /// Runs OnDisable/OnDestroy below pObject and frees it now.
    void DestroyNow(Object& pObject);

private:
    static bool IsFindable(const Component& pComponent, bool pIncludeInactive);
    /// Moves the frame to pStage; stages come in the order of FrameOrder.h, each once a frame.
    void EnterStage(FrameStage pStage);
    void RunStarts();
    void RunUpdates(bool pLate);
    void RunDestroys();
    void DoLoadScene(int pIndex);
    void UnloadScene(Scene& pScene);
    void DestroyGameObjectNow(GameObject& pObject);
    void DestroyComponentNow(Component& pComponent);
    void CompactComponents();

    EngineServices mServices;
    TimeState mTime;
    InputFrame mInput;
    RandomSource mRandom;
    RandomSource mServiceRandom;
    std::unique_ptr<ResourceStore> mResources;
    std::unique_ptr<PhysicsWorld> mPhysics;
    std::unique_ptr<TweenManager> mTweens;
    std::unique_ptr<Scene> mPersistentScene;
    std::unique_ptr<Scene> mActiveScene;
    std::map<int, std::string> mScenePaths;
    int mPendingScene = -1;
    FrameStage mStage = FrameStage::Idle;
    bool mQuitRequested = false;
    bool mSceneLoadFailed = false;
    bool mHasFocus = true;
    int mBuildDepth = 0;

    std::vector<Component*> mComponents; // creation order; null where one was removed
    std::size_t mFreeSlots = 0;
    /// The components that joined the Update pass [0] and the LateUpdate pass [1], in creation order,
    /// null where one was removed: a frame walks only these, not every mesh and collider.
    std::vector<Component*> mPassComponents[2];
    std::size_t mPassFreeSlots[2] = {0, 0};
    std::vector<Handle<Component>> mStartQueue;
    struct PendingDestroy
    {
        std::shared_ptr<ObjectAnchor> mTarget;
        float mDelay;
    };
    std::vector<PendingDestroy> mDelayedDestroys;
    std::vector<std::shared_ptr<ObjectAnchor>> mDestroyQueue;
    Engine* mPrevious = nullptr;
    // Last member: cleared by hand in the destructor, after the scenes and before the services.
    EngineState mState;
};

/// Static access to scene loading on the current engine.
class SceneManager
{
public:
    /// See Engine::LoadScene.
    static bool LoadScene(int pIndex) { return Engine::Get().LoadScene(pIndex); }
    static Scene& ActiveScene() { return Engine::Get().ActiveScene(); }
    static int ActiveSceneIndex() { return Engine::Get().ActiveSceneIndex(); }
};

/// Static access to the current engine's game stream (see Engine::GetRandom).
class Random
{
public:
    /// Uniform integer in [pMin, pMaxExclusive).
    static int Range(int pMin, int pMaxExclusive)
    {
        return Engine::Get().GetRandom().Range(pMin, pMaxExclusive);
    }
    /// Uniform float in [pMin, pMax].
    static float Range(float pMin, float pMax) { return Engine::Get().GetRandom().Range(pMin, pMax); }
    /// Uniform float in [0, 1).
    static float Value() { return Engine::Get().GetRandom().Value01(); }
};

/// Static access to the current engine's services stream (see Engine::GetServiceRandom).
class ServiceRandom
{
public:
    /// Uniform integer in [pMin, pMaxExclusive).
    static int Range(int pMin, int pMaxExclusive)
    {
        return Engine::Get().GetServiceRandom().Range(pMin, pMaxExclusive);
    }
    /// Uniform float in [pMin, pMax].
    static float Range(float pMin, float pMax) { return Engine::Get().GetServiceRandom().Range(pMin, pMax); }
    /// Uniform float in [0, 1).
    static float Value() { return Engine::Get().GetServiceRandom().Value01(); }
};

/// Shortcut for Engine::Get().FindObjectsOfType<T>().
template <class T> std::vector<T*> FindObjectsOfType(bool pIncludeInactive = false)
{
    return Engine::Get().FindObjectsOfType<T>(pIncludeInactive);
}
template <class T> T* FindObjectOfType(bool pIncludeInactive = false)
{
    return Engine::Get().FindObjectOfType<T>(pIncludeInactive);
}

} // namespace engine
