/*
 * Keeps the service's start-up state with the engine and passes design events, without attributes,
 * to AnalyticsEventStore. Both Initialize overloads set mReady, but IsInitialized turns true only
 * after the one with keys. NewDesignEvent looks at neither flag, so an event sent before start-up
 * is stored too.
 */
#include "publisher/backends/GameAnalyticsBackend.h"

#include "engine/core/Engine.h"
#include "publisher/backends/AnalyticsEventStore.h"

namespace game
{

namespace
{

struct GameAnalyticsState
{
    bool mReady = false;
    bool mInitialized = false;
    std::string mBuild;
    std::string mGameKey;
    std::string mSecretKey;
};

GameAnalyticsState& State()
{
    return engine::Engine::Get().State<GameAnalyticsState>();
}

} // namespace

void GameAnalytics::Initialize()
{
    State().mReady = true;
}

void GameAnalytics::SetBuild(const std::string& pBuild)
{
    State().mBuild = pBuild;
}

void GameAnalytics::Initialize(const std::string& pGameKey, const std::string& pSecretKey)
{
    GameAnalyticsState& state = State();
    state.mGameKey = pGameKey;
    state.mSecretKey = pSecretKey;
    state.mReady = true;
    state.mInitialized = true;
}

void GameAnalytics::NewDesignEvent(const std::string& pEventId)
{
    AnalyticsEventStore::Current().Record(kService, pEventId, {});
}

bool GameAnalytics::IsInitialized()
{
    return State().mInitialized;
}

std::string GameAnalytics::Build()
{
    return State().mBuild;
}

} // namespace game
