/*
 * Runs the game frame by frame and owns what a frame touches: services, scenes, component lists
 * and the queues for starts and destroys. Step walks the stages in a fixed order, and work asked
 * for in mid-frame (destroys in a live scene, scene loads) waits for its own stage. Components sit
 * in one main list and in up to two pass lists; leaving a list only nulls the slot, so positions
 * hold while a pass runs, and RunDestroys closes the holes later. Hooks may create or destroy
 * nearly anything, so the queues keep handles or anchors and check them before use.
 */
#include "engine/core/Engine.h"

#include "engine/audio/NullAudio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/storage/EventLog.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine
{

namespace
{
// The engine created last that still lives. Each constructor keeps the one before it in mPrevious
// and the destructor puts that back, so engines must go in the reverse order of their creation.
Engine* gCurrent = nullptr;

/// The services stream's seed: far from the game seed, so neither stream's draws repeat the other's.
std::uint64_t ServiceSeed(std::uint64_t pSeed)
{
    // One SplitMix64 step: neighbouring seeds such as 1 and 2 give unrelated results, and two
    // different seeds never give the same one. The arithmetic is unsigned, so overflow wraps and
    // is intended.
    std::uint64_t z = pSeed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31) ^ 0x5e7c1ce5ULL;
}
} // namespace

// Sets only what a run without a window needs; the services left null here, and pFiles if it is
// null, get their defaults in the Engine constructor.
EngineServices EngineServices::Headless(std::unique_ptr<IFileSystem> pFiles, std::uint64_t pSeed)
{
    EngineServices services;
    services.mInput = std::make_unique<ScriptedInput>();
    services.mRenderer = std::make_unique<NullRenderer>();
    services.mClock = std::make_unique<FixedStepClock>();
    services.mFiles = std::move(pFiles);
    services.mSeed = pSeed;
    return services;
}

// The seed is read from mServices because pServices has been moved from by then. Members are
// initialised in declaration order, so mServices must stay declared before both random streams.
Engine::Engine(EngineServices pServices)
    : mServices(std::move(pServices)), mRandom(mServices.mSeed), mServiceRandom(ServiceSeed(mServices.mSeed))
{
    // Every service left null gets a stand-alone default, so the rest of the engine uses them
    // without null checks.
    if (!mServices.mInput)
    {
        mServices.mInput = std::make_unique<ScriptedInput>();
    }
    if (!mServices.mRenderer)
    {
        mServices.mRenderer = std::make_unique<NullRenderer>();
    }
    if (!mServices.mClock)
    {
        mServices.mClock = std::make_unique<FixedStepClock>();
    }
    if (!mServices.mFiles)
    {
        mServices.mFiles = std::make_unique<MemoryFileSystem>();
    }
    if (!mServices.mPreferences)
    {
        mServices.mPreferences = std::make_unique<MemoryPreferenceStore>();
    }
    if (!mServices.mSaveData)
    {
        mServices.mSaveData = std::make_unique<MemorySaveDataStore>();
    }
    if (!mServices.mDevice)
    {
        mServices.mDevice = std::make_unique<FixedDevice>();
    }
    if (!mServices.mAudio)
    {
        mServices.mAudio = std::make_unique<NullAudio>();
    }
    // The engine becomes current before its parts are built, so Get() already returns it while
    // they are constructed.
    mPrevious = gCurrent;
    gCurrent = this;
    mResources = std::make_unique<ResourceStore>(*this);
    mTweens = std::make_unique<TweenManager>();
    mPhysics = std::make_unique<PhysicsWorld>();
    mPersistentScene = std::make_unique<Scene>(this, "DontDestroyOnLoad", -1, true);
    mActiveScene = std::make_unique<Scene>(this, "Untitled", -1, true);
}

Engine::~Engine()
{
    // Engines nest: only the current one may go, or the one before it would become current again wrongly.
    ENGINE_ASSERT(gCurrent == this);
    // Tweens stop first, so none is left running on objects that the unloads destroy.
    mTweens->KillAll();
    UnloadScene(*mActiveScene);
    UnloadScene(*mPersistentScene);
    // Hooks run by the unloads may have queued more work; no further frame comes to do it, so it
    // is dropped.
    mStartQueue.clear();
    mDestroyQueue.clear();
    mDelayedDestroys.clear();
    mActiveScene.reset();
    mPersistentScene.reset();
    // State may still read resources and stores as it goes; the scenes are gone by now.
    mState.Clear();
    mPhysics.reset();
    mResources.reset();
    // Flushed this late so that preferences changed by OnDestroy hooks or by engine state on its
    // way out are written too.
    mServices.mPreferences->Flush();
    gCurrent = mPrevious;
}

Engine& Engine::Get()
{
    ENGINE_ASSERT(gCurrent != nullptr);
    return *gCurrent;
}

bool Engine::HasCurrent()
{
    return gCurrent != nullptr;
}

bool Engine::QuitRequested() const
{
    return mQuitRequested || mServices.mInput->QuitRequested();
}

void Engine::EnterStage(FrameStage pStage)
{
    // The numeric order of FrameStage is the frame order: each stage must be one above the last,
    // with Idle right after Render, and only Time may follow Idle. A new stage needs its place
    // both in the enum and in Step.
    ENGINE_ASSERT(static_cast<int>(pStage) == static_cast<int>(mStage) + 1 ||
                  (mStage == FrameStage::Idle && pStage == FrameStage::Time));
    mStage = pStage;
}

void Engine::Step()
{
    // A frame started from inside a frame would run every stage twice over.
    ENGINE_ASSERT(mStage == FrameStage::Idle);
    EnterStage(FrameStage::Time);
    // A negative clock reading counts as 0, so unscaled time never runs backwards.
    const float real = std::max(0.0f, mServices.mClock->BeginFrame(mTime.mTargetFrameRate));
    mTime.mUnscaledDeltaTime = real;
    // With 0.02 s of real time and a time scale of 0.5, the game clock gains 0.01 s and the
    // unscaled clock 0.02 s. At scale 0, Update and LateUpdate still run, with a delta of 0.
    mTime.mDeltaTime = real * mTime.mTimeScale;
    mTime.mTime += mTime.mDeltaTime;
    mTime.mUnscaledTime += real;
    ++mTime.mFrameCount;
    // Audio advances by real time, so a time scale of 0 does not hold it.
    mServices.mAudio->Advance(real);

    EnterStage(FrameStage::Input);
    mInput.BeginFrame();
    mServices.mInput->Poll(mTime.mFrameCount, mInput);

    EnterStage(FrameStage::Physics);
    // Nothing moves in a frame without game time (time scale 0): a contact begun by the last frame's moves
    // is delivered in the next frame with time, on the same game clock as if there had been no pause.
    if (mTime.mDeltaTime > 0.0f)
    {
        mPhysics->Step();
    }

    EnterStage(FrameStage::Start);
    // Comes before the updates: a component enabled late in the last frame gets its Start and its
    // first Update in this one.
    RunStarts();

    EnterStage(FrameStage::Update);
    RunUpdates(false);

    EnterStage(FrameStage::LateUpdate);
    RunUpdates(true);

    EnterStage(FrameStage::Tweens);
    mTweens->Step(mTime.mDeltaTime, mTime.mUnscaledDeltaTime);

    EnterStage(FrameStage::Destroy);
    RunDestroys();

    EnterStage(FrameStage::SceneLoad);
    if (mPendingScene >= 0)
    {
        const int index = mPendingScene;
        // Cleared before loading, so a LoadScene called by a hook during the load is kept for the
        // next frame instead of being wiped.
        mPendingScene = -1;
        DoLoadScene(index);
    }

    EnterStage(FrameStage::Render);
    // Drawn after destroys and the scene load, so the picture shows neither removed objects nor
    // the old scene.
    mServices.mRenderer->Render(*this);
    // Records held while another program locked the data file get another try (no wait; the store
    // limits itself to one a second), so they reach the file once the lock goes without waiting for a save.
    mServices.mSaveData->RetryHeld();
    State<FrameEventLog>().EndFrame(); // queued events, in one write (the log limits itself to two a second)
    EnterStage(FrameStage::Idle);
}

void Engine::RunFrames(long pFrames)
{
    // Checked before each frame: a frame in which quitting is requested still runs to its end, and
    // none follows.
    for (long i = 0; i < pFrames && !QuitRequested(); ++i)
    {
        Step();
    }
}

void Engine::SetApplicationFocus(bool pFocus)
{
    mHasFocus = pFocus;
    // Handlers may create or destroy components: only those that exist now hear it, each once.
    std::vector<Handle<Component>> listeners;
    // The list's size includes holes and components not yet awake, so this is an upper limit.
    listeners.reserve(mComponents.size());
    for (Component* c : mComponents)
    {
        if (c != nullptr && c->mAwakeCalled)
        {
            listeners.emplace_back(*c);
        }
    }
    for (const auto& h : listeners)
    {
        // An earlier listener may have destroyed this one, which empties its handle, or marked it
        // for destruction.
        if (Component* c = h.Get(); c != nullptr && !c->mDestroyPending)
        {
            c->OnApplicationFocus(pFocus);
        }
    }
}

void Engine::RegisterScene(int pIndex, std::string pPath)
{
    mScenePaths[pIndex] = std::move(pPath);
}

bool Engine::LoadScene(int pIndex)
{
    if (mScenePaths.find(pIndex) == mScenePaths.end())
    {
        Debug::LogError("Scene {} is not registered.", pIndex);
        return false;
    }
    // Between frames the load is done before this returns. True means that the index is
    // registered, not that the scene was built; a failed build shows in mSceneLoadFailed.
    if (mStage == FrameStage::Idle)
    {
        DoLoadScene(pIndex);
    }
    else
    {
        // Only one request is held: when several come in a frame, the last one wins.
        mPendingScene = pIndex;
    }
    return true;
}

int Engine::ActiveSceneIndex() const
{
    return mActiveScene->BuildIndex();
}

void Engine::DoLoadScene(int pIndex)
{
    // The old scene's OnDestroy hooks run while it is still the active scene and before anything
    // of the new one exists.
    UnloadScene(*mActiveScene);
    const std::string& path = mScenePaths.at(pIndex);
    const std::size_t slash = path.rfind('/');
    // The scene is named after the last part of its path: "levels/camp" gives "camp", and a path
    // without a slash is used whole.
    mActiveScene = std::make_unique<Scene>(this, slash == std::string::npos ? path : path.substr(slash + 1),
                                           pIndex, true);
    if (!mResources->BuildScene(path, *mActiveScene))
    {
        mSceneLoadFailed = true;
        mQuitRequested = true;
    }
}

void Engine::UnloadScene(Scene& pScene)
{
    // Roots one by one: hooks of one may destroy or create others.
    while (!pScene.RootObjects().empty())
    {
        // Taking the root out of the scene's list is what ends this loop; roots that hooks add on
        // the way are destroyed by it too.
        DestroyGameObjectNow(*pScene.RootObjects().back());
    }
}

bool Engine::IsFindable(const Component& pComponent, bool pIncludeInactive)
{
    // The component's own enabled flag is not looked at: a disabled component on an active object
    // is found.
    return !pComponent.mDestroyPending &&
           (pIncludeInactive || pComponent.GetGameObject().ActiveInHierarchy());
}

void Engine::RegisterComponent(Component& pComponent)
{
    // Remembering the position lets UnregisterComponent find the slot without a search.
    pComponent.mListIndex = mComponents.size();
    mComponents.push_back(&pComponent);
    for (int pass = 0; pass < 2; ++pass)
    {
        const std::uint8_t bit = pass == 0 ? Component::MaskUpdate : Component::MaskLateUpdate;
        // A component without this hook keeps SIZE_MAX as its pass index, which
        // UnregisterComponent reads as "not listed".
        if ((pComponent.mUpdateMask & bit) != 0)
        {
            pComponent.mPassIndex[pass] = mPassComponents[pass].size();
            mPassComponents[pass].push_back(&pComponent);
        }
    }
}

void Engine::UnregisterComponent(Component& pComponent)
{
    // Checking both range and pointer makes the call harmless for a component that was never
    // listed or has already left, as SIZE_MAX is never a valid position.
    if (pComponent.mListIndex < mComponents.size() && mComponents[pComponent.mListIndex] == &pComponent)
    {
        mComponents[pComponent.mListIndex] = nullptr;
        ++mFreeSlots;
    }
    pComponent.mListIndex = SIZE_MAX;
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<Component*>& list = mPassComponents[pass];
        const std::size_t index = pComponent.mPassIndex[pass];
        if (index < list.size() && list[index] == &pComponent)
        {
            // Nulled rather than erased: a hook may get here while RunUpdates walks this list by
            // index, and shifting it would skip a component.
            list[index] = nullptr;
            ++mPassFreeSlots[pass];
        }
        pComponent.mPassIndex[pass] = SIZE_MAX;
    }
}

void Engine::CompactComponents()
{
    std::size_t write = 0;
    for (Component* c : mComponents)
    {
        if (c != nullptr)
        {
            // Closes holes in place and keeps the order, as write never passes the read position:
            // [A, null, B, null] becomes [A, B] and B's index goes from 2 to 1. Must not run while
            // a pass walks the lists.
            c->mListIndex = write;
            mComponents[write++] = c;
        }
    }
    mComponents.resize(write);
    mFreeSlots = 0;
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<Component*>& list = mPassComponents[pass];
        std::size_t kept = 0;
        for (Component* c : list)
        {
            if (c != nullptr)
            {
                c->mPassIndex[pass] = kept;
                list[kept++] = c;
            }
        }
        list.resize(kept);
        mPassFreeSlots[pass] = 0;
    }
}

void Engine::QueueStart(Component& pComponent)
{
    // The queued flag keeps a component that is disabled and enabled again before its Start from
    // being listed twice.
    if (!pComponent.mStartCalled && !pComponent.mStartQueued)
    {
        pComponent.mStartQueued = true;
        mStartQueue.emplace_back(pComponent);
    }
}

void Engine::RunStarts()
{
    // Starts may enable further components; those join this pass.
    for (std::size_t i = 0; i < mStartQueue.size(); ++i)
    {
        // Copied out of the queue, because Start may append to it and move its storage. It is null
        // when the component was destroyed while waiting.
        Component* c = mStartQueue[i].Get();
        if (c == nullptr)
        {
            continue;
        }
        // Cleared even when Start is skipped below, so a component that is disabled just now can
        // be queued again later.
        c->mStartQueued = false;
        if (!c->mStartCalled && c->mEnableCalled && !c->mDestroyPending)
        {
            // Set before the call, so a Start that disables and enables its own component does not
            // queue a second one.
            c->mStartCalled = true;
            c->Start();
        }
    }
    mStartQueue.clear();
}

void Engine::RunUpdates(bool pLate)
{
    // Components created during the pass wait for their Start in the next frame. Index, not iterator:
    // an update may add components, which may grow the list.
    const std::vector<Component*>& list = mPassComponents[pLate ? 1 : 0];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = list[i];
        // Null is the slot of a component that left. The flags are read at each turn, so a
        // component disabled or marked by an earlier one in this pass is already skipped.
        if (c == nullptr || !c->mStartCalled || !c->mEnableCalled || c->mDestroyPending)
        {
            continue;
        }
        if (pLate)
        {
            c->LateUpdate();
        }
        else
        {
            c->Update();
        }
    }
}

void Engine::QueueDestroy(Object& pObject, float pDelay)
{
    auto* go = dynamic_cast<GameObject*>(&pObject);
    auto* component = dynamic_cast<Component*>(&pObject);
    if (go == nullptr && component == nullptr)
    {
        if (auto* t = dynamic_cast<Transform*>(&pObject))
        {
            Debug::LogError("Destroying a transform is not allowed; destroy \"{}\" instead.",
                            Debug::Escaped(t->Name()));
        }
        else
        {
            Debug::LogError("Destroy: \"{}\" is not a game object or component.",
                            Debug::Escaped(pObject.Name()));
        }
        return;
    }
    Scene& scene = go != nullptr ? go->GetScene() : component->GetGameObject().GetScene();
    // In a scene that is not live the object goes before this returns, without hooks and whatever
    // pDelay says.
    if (!scene.IsLive())
    {
        DestroyNow(pObject);
        return;
    }
    if (pDelay > 0.0f)
    {
        // Not marked as pending until the delay is over: the object stays findable and keeps
        // updating, and an immediate destroy may still overtake this entry.
        mDelayedDestroys.push_back({pObject.Anchor(), pDelay});
        return;
    }
    if (go != nullptr)
    {
        // A repeated request is dropped, so an object is queued once.
        if (go->mDestroyPending)
        {
            return;
        }
        go->mDestroyPending = true;
    }
    else
    {
        if (component->mDestroyPending)
        {
            return;
        }
        component->mDestroyPending = true;
        // The revision moves now and again when the component is erased, so whoever compares
        // revisions notices both changes.
        ++component->GetGameObject().mComponentsRevision;
    }
    mDestroyQueue.push_back(pObject.Anchor());
}

void Engine::RunDestroys()
{
    // One pass that keeps the waiting ones in order: erasing each one that is due would shift the rest,
    // once per effect, when many expire together. Destroys queued from here (a scene that is not live
    // destroys at once, and its hooks may ask for more) are appended and seen in this same pass.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mDelayedDestroys.size(); ++i)
    {
        PendingDestroy& d = mDelayedDestroys[i];
        // Counted in game time, starting with the frame of the request if that was made before
        // this stage. A delay of 0.05 s at 0.02 s a frame leaves 0.03, 0.01, then -0.01: destroyed
        // in the third pass. At time scale 0 it stands still.
        d.mDelay -= mTime.mDeltaTime;
        if (d.mTarget->mTarget == nullptr)
        {
            continue;
        }
        if (d.mDelay <= 0.0f)
        {
            // The anchor is moved out first: QueueDestroy may lead to an append to this list,
            // which can move its storage and leave d dangling.
            const auto target = std::move(d.mTarget);
            QueueDestroy(*target->mTarget, 0.0f);
            continue;
        }
        // Until the first entry is dropped both positions are equal, and moving an entry onto
        // itself must be avoided.
        if (kept != i)
        {
            mDelayedDestroys[kept] = std::move(mDelayedDestroys[i]);
        }
        ++kept;
    }
    mDelayedDestroys.resize(kept);
    // OnDestroy hooks may destroy more; those go in this same pass.
    for (std::size_t i = 0; i < mDestroyQueue.size(); ++i)
    {
        // A copy, since hooks may grow the queue during the call. The target is null when
        // something earlier, such as its parent's destruction, already took it.
        const auto anchor = mDestroyQueue[i];
        if (anchor->mTarget != nullptr)
        {
            DestroyNow(*anchor->mTarget);
        }
    }
    mDestroyQueue.clear();
    // Walking over holes costs less than closing them every frame: close them once a list is a quarter
    // holes.
    const auto mostlyHoles = [](std::size_t pHoles, std::size_t pSize)
    { return pHoles > 0 && pHoles * 4 >= pSize; };
    // With 100 slots, 25 holes are enough (25 * 4 = 100) and 24 are not. One list reaching the
    // limit compacts all three, and no update pass is running at this stage.
    if (mostlyHoles(mFreeSlots, mComponents.size()) ||
        mostlyHoles(mPassFreeSlots[0], mPassComponents[0].size()) ||
        mostlyHoles(mPassFreeSlots[1], mPassComponents[1].size()))
    {
        CompactComponents();
    }
}

void Engine::DestroyNow(Object& pObject)
{
    if (auto* go = dynamic_cast<GameObject*>(&pObject))
    {
        DestroyGameObjectNow(*go);
    }
    else if (auto* c = dynamic_cast<Component*>(&pObject))
    {
        DestroyComponentNow(*c);
    }
}

void Engine::DestroyGameObjectNow(GameObject& pObject)
{
    // Handles rather than pointers, because the hooks below may destroy parts of the tree.
    std::vector<Handle<GameObject>> tree;
    pObject.VisitTree(true,
                      [&](const GameObject& pNode)
                      {
                          auto& node = const_cast<GameObject&>(pNode);
                          // The whole tree is marked before the first hook runs, so a hook that
                          // asks to destroy one of these objects again adds nothing to the queue.
                          node.mDestroyPending = true;
                          tree.emplace_back(node);
                          return true;
                      });
    const bool hooks = pObject.GetScene().IsLive();
    if (hooks)
    {
        // A full sweep of its own: the tree's components are switched off before the first
        // OnDestroy runs, whichever object that belongs to.
        for (const auto& h : tree)
        {
            if (GameObject* go = h.Get())
            {
                for (Component* c : go->AllComponents())
                {
                    GameObject::DeactivateComponent(*c);
                }
            }
        }
        for (const auto& h : tree)
        {
            if (GameObject* go = h.Get())
            {
                for (Component* c : go->AllComponents())
                {
                    if (c->mAwakeCalled)
                    {
                        // Cleared before the call, so a destroy started from inside the hook
                        // cannot run OnDestroy a second time.
                        c->mAwakeCalled = false;
                        c->OnDestroy();
                    }
                }
            }
        }
    }
    GameObject* root = tree.front().Get();
    // A hook has already destroyed the root itself, so there is nothing left to detach.
    if (root == nullptr)
    {
        return;
    }
    Scene& scene = root->GetScene();
    if (root->GetTransform().Parent() != nullptr)
    {
        // Only the root is unhooked from what stays alive; the other links lie within the tree and
        // go with it.
        root->GetTransform().DropParent();
    }
    else
    {
        scene.RemoveRoot(*root);
    }
    // Children before parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
    {
        if (GameObject* go = it->Get())
        {
            for (Component* c : go->AllComponents())
            {
                // Must come before the object is freed, or the engine's lists would keep pointers
                // to dead components.
                UnregisterComponent(*c);
            }
            Scene& owner = go->GetScene();
            std::unique_ptr<GameObject> owned = owner.Release(*go);
            owned.reset();
        }
    }
}

void Engine::DestroyComponentNow(Component& pComponent)
{
    // Either hook below may destroy this very component, so pComponent is touched after them only
    // while the handle still holds.
    const Handle<Component> alive(pComponent);
    if (pComponent.GetGameObject().GetScene().IsLive())
    {
        GameObject::DeactivateComponent(pComponent);
        if (alive && pComponent.mAwakeCalled)
        {
            pComponent.mAwakeCalled = false;
            pComponent.OnDestroy();
        }
    }
    if (!alive)
    {
        return;
    }
    UnregisterComponent(pComponent);
    // Erasing destroys the component: take its object first.
    GameObject& owner = pComponent.GetGameObject();
    auto& list = owner.mComponents;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const auto& pOwned) { return pOwned.get() == &pComponent; });
    if (it != list.end())
    {
        list.erase(it);
        // Goes through owner, since pComponent no longer exists after the erase.
        ++owner.mComponentsRevision;
    }
}

void Engine::ActivateTree(GameObject& pRoot)
{
    if (!pRoot.HooksRun())
    {
        return;
    }
    // Collected before any hook runs, because hooks may add or remove components and would disturb
    // the walk.
    std::vector<Handle<Component>> components;
    pRoot.VisitTree(false,
                    [&](const GameObject& pNode)
                    {
                        for (const auto& c : pNode.mComponents)
                        {
                            components.emplace_back(c.get());
                        }
                        return true;
                    });
    for (const auto& h : components)
    {
        // Checked again at each turn: an earlier hook may have destroyed this component or
        // deactivated its object.
        if (Component* c = h.Get(); c != nullptr && c->GetGameObject().ActiveInHierarchy())
        {
            GameObject::ActivateComponent(*c);
        }
    }
}

} // namespace engine
