/*
 * Gives each test a whole engine built from replaceable services and takes it down again
 * afterwards. SetUp ends in Restart, which stops the running engine, collects services according
 * to the stored options and moves them into a new one; UseInput and UseStep change one option and
 * take the same path. What must survive a restart stays in the fixture: the pending asset files,
 * the kept stores and the temporary folder. The file tree and the device belong to the engine, so
 * the fixture's raw pointers to them are valid only while that engine lives.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/backends/SdlFileSystem.h"
#include "engine/backends/SqliteStorage.h"
#include "engine/core/Clock.h"
#include "engine/core/Contract.h"
#include "engine/resources/ComponentRegistry.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support
{

namespace
{

engine::EngineState* gCurrentTestState = nullptr; // the running test's, set between SetUp and TearDown

/// Forwards to a record store the fixture owns, so records outlive each engine built over them.
class SharedSaveData final : public engine::ISaveDataStore
{
public:
    explicit SharedSaveData(engine::MemorySaveDataStore& pTarget) : mTarget(pTarget) {}
    bool FileExists() const override { return mTarget.FileExists(); }
    bool KeyExists(std::string_view pKey) const override { return mTarget.KeyExists(pKey); }
    std::optional<std::string> Load(std::string_view pKey) const override { return mTarget.Load(pKey); }
    bool Save(std::string_view pKey, const std::string& pJson) override { return mTarget.Save(pKey, pJson); }
    bool Delete(std::string_view pKey) override { return mTarget.Delete(pKey); }

private:
    engine::MemorySaveDataStore& mTarget;
};

/// Forwards to a preference store the fixture owns, so values outlive each engine built over them.
class SharedPreferences final : public engine::IPreferenceStore
{
public:
    explicit SharedPreferences(engine::MemoryPreferenceStore& pTarget) : mTarget(pTarget) {}
    std::optional<int> GetInt(std::string_view pKey) const override { return mTarget.GetInt(pKey); }
    std::optional<float> GetFloat(std::string_view pKey) const override { return mTarget.GetFloat(pKey); }
    std::optional<std::string> GetString(std::string_view pKey) const override
    {
        return mTarget.GetString(pKey);
    }
    void SetInt(std::string_view pKey, int pValue) override { mTarget.SetInt(pKey, pValue); }
    void SetFloat(std::string_view pKey, float pValue) override { mTarget.SetFloat(pKey, pValue); }
    void SetString(std::string_view pKey, std::string pValue) override
    {
        mTarget.SetString(pKey, std::move(pValue));
    }
    bool HasKey(std::string_view pKey) const override { return mTarget.HasKey(pKey); }
    void DeleteKey(std::string_view pKey) override { mTarget.DeleteKey(pKey); }
    bool Flush() override { return mTarget.Flush(); }

private:
    engine::MemoryPreferenceStore& mTarget;
};

} // namespace

// The log capture is made first and released last, so it spans the building and the destruction of
// every engine. The test state must be published before Restart, because CurrentTestState asserts
// that it is set.
void HeadlessFixture::SetUp()
{
    mLogs = std::make_unique<engine::LogCapture>();
    mTestState = std::make_unique<engine::EngineState>();
    gCurrentTestState = mTestState.get();
    engine::Debug::SetConsoleEnabled(false);
    engine::RegisterEngineComponents();
    Restart(mOptions);
}

void HeadlessFixture::TearDown()
{
    StopEngine();
    // Engines are gone, so nothing reaches the test state while it goes.
    mTestState.reset();
    gCurrentTestState = nullptr;
    if (!mTemporaryFolder.empty())
    {
        // With an error code, a failed removal does not throw a filesystem error out of the
        // teardown; a leftover folder does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(mTemporaryFolder, ignored);
        mTemporaryFolder.clear();
    }
    mLogs.reset();
}

// The options come by value because SetUp passes mOptions itself: the copy is complete before
// mOptions is assigned.
void HeadlessFixture::Restart(TestEngineOptions pOptions)
{
    StopEngine();
    mOptions = std::move(pOptions);

    std::unique_ptr<engine::IFileSystem> files;
    if (mOptions.mAssetFolder.empty())
    {
        auto tree = std::make_unique<engine::MemoryFileSystem>(mPendingFiles);
        // Taken before the move, since the local owner is empty afterwards. The tree starts as a
        // copy of mPendingFiles, and StopEngine copies it back.
        mFiles = tree.get();
        files = std::move(tree);
    }
    else
    {
        files = std::make_unique<engine::SdlFileSystem>(mOptions.mAssetFolder);
    }
    auto services = engine::EngineServices::Headless(std::move(files), mOptions.mSeed);
    services.mClock = std::make_unique<engine::FixedStepClock>(mOptions.mStep);
    if (mOptions.mInput)
    {
        services.mInput = std::make_unique<engine::ScriptedInput>(*mOptions.mInput);
    }
    if (mOptions.mPointerFeed)
    {
        // Wraps whatever input is set by now, the script or the headless default, so this has to
        // follow the script's block.
        services.mInput =
            std::make_unique<engine::FedInput>(std::move(services.mInput), mOptions.mPointerFeed);
    }
    auto device = std::make_unique<engine::FixedDevice>(mOptions.mLanguage, mOptions.mBuild);
    mDevice = device.get();
    services.mDevice = std::move(device);
    mDataDir = mOptions.mDataFolder == DataFolder::None ? std::string() : ChosenDataFolder();
    services.mDataDir = mDataDir;

    switch (mOptions.mStores)
    {
    case Stores::Memory:
        break; // the engine makes its own
    case Stores::KeptMemory:
        // The wrappers are new for each engine, but they refer to the same fixture-owned stores,
        // so a restarted engine finds the earlier values.
        services.mPreferences = std::make_unique<SharedPreferences>(mKeptPreferences);
        services.mSaveData = std::make_unique<SharedSaveData>(mKeptSaveData);
        break;
    case Stores::Sqlite:
        if (mDataDir.empty())
        {
            ADD_FAILURE() << "Stores::Sqlite needs a data folder";
            break;
        }
        {
            auto storage = engine::SqliteStorage::Open(mDataDir);
            EXPECT_TRUE(storage->IsPersistent()) << "the database in " << mDataDir << " fell back to memory";
            services.mPreferences = storage->TakePreferences();
            services.mSaveData = storage->TakeSaveData();
        }
        break;
    }
    // These factories come after the switch so that they override its choice, each store on its
    // own. They run again on every restart.
    if (mOptions.mPreferences)
    {
        services.mPreferences = mOptions.mPreferences();
    }
    if (mOptions.mSaveData)
    {
        services.mSaveData = mOptions.mSaveData();
    }
    mEngine.emplace(std::move(services));
}

// Does nothing without an engine, so TearDown and Restart can both call it freely. The files are
// copied out before the reset, which destroys the tree mFiles points to.
void HeadlessFixture::StopEngine()
{
    if (!mEngine)
    {
        return;
    }
    // Keep the asset files a test added for the next engine.
    if (mFiles != nullptr)
    {
        mPendingFiles = *mFiles;
    }
    mFiles = nullptr;
    mDevice = nullptr;
    mEngine.reset();
}

void HeadlessFixture::UseInput(engine::ScriptedInput pScript)
{
    TestEngineOptions options = mOptions;
    options.mInput = std::move(pScript);
    Restart(std::move(options));
}

// Builds a new engine, so references taken from GetEngine or Files before the call are dangling
// after it.
void HeadlessFixture::UseStep(float pStep)
{
    TestEngineOptions options = mOptions;
    options.mStep = pStep;
    Restart(std::move(options));
}

engine::Engine& HeadlessFixture::GetEngine()
{
    ENGINE_ASSERT(mEngine.has_value());
    return *mEngine;
}

engine::MemoryFileSystem& HeadlessFixture::Files()
{
    if (!mOptions.mAssetFolder.empty())
    {
        ADD_FAILURE() << "Files() is the in-memory asset tree; this engine reads " << mOptions.mAssetFolder;
    }
    // Without a running in-memory engine this is the pending tree, which the next such engine
    // copies at its start.
    return mFiles != nullptr ? *mFiles : mPendingFiles;
}

const std::string& HeadlessFixture::TemporaryFolder()
{
    if (mTemporaryFolder.empty())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "fortdig-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable string. The member is set
        // only on success, so a failed attempt is repeated at the next call.
        if (mkdtemp(pattern.data()) == nullptr)
        {
            ADD_FAILURE() << "could not make a temporary folder from " << pattern;
            return mTemporaryFolder;
        }
        mTemporaryFolder = pattern;
    }
    return mTemporaryFolder;
}

void HeadlessFixture::WriteDataFile(const std::string& pName, const std::string& pText)
{
    std::ofstream out(std::filesystem::path(ChosenDataFolder()) / pName, std::ios::binary | std::ios::trunc);
    out << pText;
    EXPECT_TRUE(out.good()) << "could not write " << pName;
}

long HeadlessFixture::RoundedFrames(double pSeconds) const
{
    // Written as a negation so that NaN also gives 0 frames, as zero and negative times do.
    if (!(pSeconds > 0.0))
    {
        return 0;
    }
    // Rounds to the nearest frame, halves upwards: with a step of 0.25, 0.6 s is 2.4 and gives 2,
    // while 0.625 s is 2.5 and gives 3. A time under half a step gives 0.
    return static_cast<long>(std::llround(pSeconds / static_cast<double>(mOptions.mStep)));
}

engine::EngineState& HeadlessFixture::CurrentTestState()
{
    ENGINE_ASSERT(gCurrentTestState != nullptr);
    return *gCurrentTestState;
}

// Anything but Given leads to the temporary folder, which is created on first use.
std::string HeadlessFixture::ChosenDataFolder()
{
    return mOptions.mDataFolder == DataFolder::Given ? mOptions.mDataPath : TemporaryFolder();
}

} // namespace testing_support
