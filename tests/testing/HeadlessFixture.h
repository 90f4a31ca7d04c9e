#pragma once
/// The one headless test fixture: a fresh engine per test on the null services, built from
/// TestEngineOptions (by default a fixed step of 1/60 s, seed 1, a fixed device, an in-memory asset tree,
/// stores in memory and no data folder), and a log capture over the whole test.

#include "engine/core/Contract.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineState.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/input/PointerFeed.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SaveDataStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace testing_support
{

/// The shipped assets folder, for TestEngineOptions::mAssetFolder.
inline constexpr const char* kShippedAssets = FORTDIG_ASSET_DIR;

/// Where an engine's user data folder is.
enum class DataFolder
{
    None,      ///< the engine keeps nothing on disk
    Temporary, ///< the test's own folder (TemporaryFolder()), removed at TearDown
    Given,     ///< TestEngineOptions::mDataPath, left in place
};

/// The preference and record stores an engine gets (unless a factory below replaces one).
enum class Stores
{
    Memory,     ///< new empty stores for each engine
    KeptMemory, ///< one pair of memory stores for the whole test, shared by each engine it builds
    Sqlite,     ///< the real database in the data folder, which must not be DataFolder::None
};

/// How the fixture builds each engine of a test.
struct TestEngineOptions
{
    /// Seconds of one frame.
    float mStep = 1.0f / 60.0f;
    /// Seed of the engine's game stream.
    std::uint64_t mSeed = 1;
    /// The device's system language.
    std::string mLanguage = "en";
    /// The device's build identifier.
    std::string mBuild = "test";
    DataFolder mDataFolder = DataFolder::None;
    /// The data folder when mDataFolder is DataFolder::Given.
    std::string mDataPath{};
    Stores mStores = Stores::Memory;
    /// When set, makes each engine's preference store instead of mStores.
    std::function<std::unique_ptr<engine::IPreferenceStore>()> mPreferences{};
    /// When set, makes each engine's record store instead of mStores.
    std::function<std::unique_ptr<engine::ISaveDataStore>()> mSaveData{};
    /// Assets read from this folder (kShippedAssets); empty for the in-memory tree of Files().
    std::string mAssetFolder{};
    /// Input each engine replays from its first frame; none when empty.
    std::optional<engine::ScriptedInput> mInput{};
    /// Pointer events played over that input, as a bot's hand plays them; none when empty.
    std::shared_ptr<engine::PointerFeed> mPointerFeed{};
};

class HeadlessFixture : public ::testing::Test
{
public:
    /// This test's T, for hooks and records that count across the engines a test builds: made on first
    /// use, destroyed at TearDown after the last engine. Asking outside a test is a programmer error.
    template <class T> static T& TestState() { return CurrentTestState().Get<T>(); }

protected:
    /// Builds each engine on the default options.
    HeadlessFixture() = default;
    /// Builds each engine on pOptions; derived fixtures pass theirs here.
    explicit HeadlessFixture(TestEngineOptions pOptions) : mOptions(std::move(pOptions)) {}

    /// Called from a derived fixture's constructor: the options SetUp builds the first engine on.
    void SetOptions(TestEngineOptions pOptions) { mOptions = std::move(pOptions); }

    /// Called by gtest before the test: starts the log capture and builds the first engine.
    void SetUp() override;
    /// Called by gtest after the test: destroys the engine, then the test state and the temporary folder.
    void TearDown() override;

    /// Replaces the engine with one on pOptions (the old one is destroyed first); the in-memory asset
    /// files, the kept stores and the temporary folder stay.
    void Restart(TestEngineOptions pOptions);
    /// Replaces the engine with a new one on the same options, as Restart does.
    void Rebuild() { Restart(mOptions); }
    /// Destroys the engine now, as at the end of a run, so a test can check what shutting down did;
    /// GetEngine() is a programmer error until the next Rebuild or Restart.
    void StopEngine();
    /// Replaces the engine with one whose input follows pScript (call before stepping); other options stay.
    void UseInput(engine::ScriptedInput pScript);
    /// Replaces the engine with one whose fixed step is pStep seconds; other options stay.
    void UseStep(float pStep);

    /// The options the current engine was built on.
    const TestEngineOptions& Options() const { return mOptions; }
    /// The running engine (always the same address, whichever engine of the test it is).
    engine::Engine& GetEngine();
    /// Asset files the engine reads ("Resources/X.json", "Scenes/Y.json"); add before first load. Only
    /// with the in-memory tree.
    engine::MemoryFileSystem& Files();
    /// Every log line since the test started or the last Clear().
    engine::LogCapture& Logs() { return *mLogs; }
    /// The running engine's device (its clock, language, opened addresses and vibrations).
    engine::FixedDevice& Device()
    {
        ENGINE_ASSERT(mDevice != nullptr);
        return *mDevice;
    }
    /// The running engine's user data folder; empty when it keeps nothing on disk.
    const std::string& DataDir() const { return mDataDir; }
    /// This test's own folder, made on first call and removed at TearDown.
    const std::string& TemporaryFolder();
    /// Writes pText to pName in the data folder (the temporary one unless DataFolder::Given is chosen),
    /// even before an engine uses that folder.
    void WriteDataFile(const std::string& pName, const std::string& pText);
    /// The record store every engine shares under Stores::KeptMemory.
    engine::MemorySaveDataStore& KeptSaveData() { return mKeptSaveData; }
    /// The preference store every engine shares under Stores::KeptMemory.
    engine::MemoryPreferenceStore& KeptPreferences() { return mKeptPreferences; }

    /// Runs pFrames frames.
    void StepFrames(long pFrames) { GetEngine().RunFrames(pFrames); }
    /// Frames in pSeconds: pSeconds over the fixed step, rounded to the nearest whole frame (a half frame
    /// rounds up); zero or a negative duration gives none.
    long RoundedFrames(double pSeconds) const;
    /// Runs RoundedFrames(pSeconds) frames; the only way tests step by time.
    void StepSeconds(double pSeconds) { StepFrames(RoundedFrames(pSeconds)); }
    /// A new active root object in the active scene.
    engine::GameObject* NewObject(std::string pName) { return engine::GameObject::Create(std::move(pName)); }

private:
    static engine::EngineState& CurrentTestState();
    std::string ChosenDataFolder();

    TestEngineOptions mOptions;
    std::unique_ptr<engine::LogCapture> mLogs;
    std::unique_ptr<engine::EngineState> mTestState;
    std::string mTemporaryFolder;
    engine::MemorySaveDataStore mKeptSaveData;
    engine::MemoryPreferenceStore mKeptPreferences;
    std::string mDataDir;
    engine::MemoryFileSystem mPendingFiles;     // the asset tree while no engine holds it
    engine::MemoryFileSystem* mFiles = nullptr; // owned by the engine
    engine::FixedDevice* mDevice = nullptr;     // owned by the engine
    // Last: each engine goes before the stores and folders it uses, and lives at one address.
    std::optional<engine::Engine> mEngine;
};

} // namespace testing_support
