#include "tests/testing/HeadlessFixture.h"

#include "engine/resources/ComponentRegistry.h"

namespace testing_support
{

void HeadlessFixture::SetUp()
{
    mLogs = std::make_unique<engine::LogCapture>();
    engine::Debug::SetConsoleEnabled(false);
    engine::RegisterEngineComponents();
    Rebuild(nullptr, 1.0f / 60.0f);
}

void HeadlessFixture::TearDown()
{
    mEngine.reset();
    mLogs.reset();
}

void HeadlessFixture::UseInput(engine::ScriptedInput pScript)
{
    Rebuild(std::make_unique<engine::ScriptedInput>(std::move(pScript)), 1.0f / 60.0f);
}

void HeadlessFixture::UseStep(float pStep)
{
    Rebuild(nullptr, pStep);
}

void HeadlessFixture::Rebuild(std::unique_ptr<engine::IInputSource> pInput, float pStep)
{
    // Keep the asset files a test added before switching engines.
    auto files = std::make_unique<engine::MemoryFileSystem>();
    if (mFiles != nullptr)
    {
        *files = *mFiles;
    }
    mEngine.reset();
    mFiles = files.get();
    auto services = engine::EngineServices::Headless(std::move(files), 1);
    if (pInput)
    {
        services.mInput = std::move(pInput);
    }
    services.mClock = std::make_unique<engine::FixedStepClock>(pStep);
    mEngine = std::make_unique<engine::Engine>(std::move(services));
}

} // namespace testing_support
