#pragma once
/// The shared headless test fixture: a fresh engine per test on the null services, a fixed step of
/// 1/60 s, seed 1, an in-memory asset tree and a log capture.

#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support
{

class HeadlessFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Replaces the engine with one whose input follows pScript (call before stepping).
    void UseInput(engine::ScriptedInput pScript);
    /// Replaces the engine with one whose fixed step is pStep seconds.
    void UseStep(float pStep);

    engine::Engine& GetEngine() { return *mEngine; }
    /// Asset files the engine reads ("Resources/X.json", "Scenes/Y.json"); add before first load.
    engine::MemoryFileSystem& Files() { return *mFiles; }
    engine::LogCapture& Logs() { return *mLogs; }
    /// Runs pFrames frames.
    void StepFrames(long pFrames) { mEngine->RunFrames(pFrames); }
    /// A new active root object in the active scene.
    engine::GameObject* NewObject(std::string pName) { return engine::GameObject::Create(std::move(pName)); }

private:
    void Rebuild(std::unique_ptr<engine::IInputSource> pInput, float pStep);

    std::unique_ptr<engine::LogCapture> mLogs;
    engine::MemoryFileSystem* mFiles = nullptr; // owned by the engine
    std::unique_ptr<engine::Engine> mEngine;
};

} // namespace testing_support
