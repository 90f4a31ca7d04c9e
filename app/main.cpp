// fortdig: the game program. Picks the back-ends, registers the scenes and runs the frame loop.

#include "app/BuildInfo.h"
#include "battle/bot/BotProfile.h"
#include "battle/bot/PlayerBot.h"
#include "battle/game/BattleBoard.h"
#include "engine/audio/DeferredAudio.h"
#include "engine/backends/DataFolder.h"
#include "engine/backends/DebugConsole.h"
#include "engine/backends/FontFactory.h"
#include "engine/backends/GlRenderer.h"
#include "engine/backends/PngFile.h"
#include "engine/backends/SdlDevice.h"
#include "engine/backends/SdlFileSystem.h"
#include "engine/backends/SdlFrameClock.h"
#include "engine/backends/SdlInput.h"
#include "engine/backends/SdlMixerAudio.h"
#include "engine/backends/SdlWindow.h"
#include "engine/backends/SqliteStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/RecordedClock.h"
#include "engine/core/Scene.h"
#include "engine/input/InputTap.h"
#include "engine/input/PointerFeed.h"
#include "engine/input/ReplayFile.h"
#include "engine/input/StackedInput.h"
#include "engine/log/Debug.h"
#include "engine/resources/ComponentRegistry.h"
#include "game/GameRegistration.h"
#include "game/agreement/UserAgreementPanel.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/controllers/MatchReport.h"
#include "game/debug/DebugOptions.h"
#include "game/flow/GameManager.h"
#include "game/replay/ReplayRules.h"
#include "game/replay/RunLogs.h"
#include "publisher/backends/AnalyticsEventStore.h"
#include "publisher/backends/LocalAdOverlay.h"
#include "storage/LanguageConfig.h"
#include "storage/PlayerData.h"
#include "ui/UIManager.h"

#include <CLI/CLI.hpp>
#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>
#include <SDL2/SDL_timer.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace
{

struct Options
{
    bool mHeadless = false;
    long mFrames = -1;
    std::uint64_t mSeed = 0;
    bool mSeedGiven = false;
    std::string mDataDir;
    std::string mAssetDir;
    std::string mLang;
    bool mEvents = false;
    bool mOffline = false;
    int mLevel = 0;
    bool mAutoplay = false;
    std::string mBot;
    long mMatches = 0;
    std::string mWindow;
    std::string mScreenshot;
    bool mNotch = false;
    bool mDebug = false;
    std::string mPanel;
    bool mVerbose = false;
    std::string mRecord;
    std::string mReplay;
    std::string mLogEvents;
    std::string mInput;
};

/// The model and screen (in pixels) that --notch plays: a phone with a tall notch.
constexpr const char* kNotchModel = "iPhone10,3";
constexpr engine::Vector2 kNotchScreen{1125.0f, 2436.0f};

/// The assets folder: the option, else next to the program, else the source tree it was built from.
std::string FindAssets(const std::string& pOption)
{
    if (!pOption.empty())
    {
        return pOption;
    }
    if (char* base = SDL_GetBasePath())
    {
        const std::filesystem::path beside = std::filesystem::path(base) / "assets";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec))
        {
            return beside.string();
        }
    }
    return FORTDIG_ASSET_DIR;
}

/// The log file in the data folder: debug lines and everything above them, in at most three files of 1 MB
/// (fortdig.log, then fortdig.1.log and fortdig.2.log, the older).
constexpr const char* kLogFile = "fortdig.log";
constexpr std::size_t kLogFileBytes = std::size_t{1024} * 1024;
constexpr std::size_t kLogFileCopies = 2;

/// Sends the log to its file in pDataDir as well; without a data folder, or after one warning when the
/// file cannot be written, the lines go to the terminal only.
void StartLogFile(const std::string& pDataDir)
{
    if (pDataDir.empty())
    {
        return;
    }
    const std::string path = (std::filesystem::path(pDataDir) / kLogFile).string();
    std::string error;
    if (!engine::Debug::OpenLogFile(path, kLogFileBytes, kLogFileCopies, error))
    {
        engine::Debug::LogWarning("The log file \"{}\" cannot be written ({}); debug lines are not kept.",
                                  engine::Debug::Escaped(path), engine::Debug::Escaped(error));
    }
}

/// The language of the texts: --lang, else the stored choice ("Language" preference), else the system's.
void ApplyLanguage(const std::string& pOption, const engine::IPreferenceStore& pPreferences)
{
    const std::string tag = !pOption.empty() ? pOption : pPreferences.GetString("Language").value_or("");
    if (tag.empty())
    {
        return;
    }
    if (const auto language = game::LanguageConfig::FromLanguageTag(tag))
    {
        game::LanguageConfig::SetLanguageOverride(language);
    }
    else
    {
        engine::Debug::LogWarning(
            "The stored language \"{}\" is not one of zh, en, ja; using the system language.", tag);
    }
}

/// Every number on the command line is decimal digits: CLI11 alone reads "010" as octal 8 and "0x10" as
/// hexadecimal 16, and takes a sign or spaces. Leading zeros are dropped here, so the conversion after this
/// sees plain decimal; a minus sign stays, for the range check to refuse in its usual words.
CLI::Validator DecimalText()
{
    return CLI::Validator(
        [](std::string& pText) -> std::string
        {
            const bool negative = !pText.empty() && pText.front() == '-';
            const std::string digits = pText.substr(negative ? 1 : 0);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            {
                return "'" + pText + "' is not a whole number written in decimal digits";
            }
            pText = (negative ? "-" : "") +
                    digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
            return {};
        },
        "");
}

/// A seed written as decimal digits that fit 64 bits; CLI11 alone would wrap "-1" and saturate overflow to
/// the largest seed.
CLI::Validator SeedText()
{
    return CLI::Validator(
        [](std::string& pText) -> std::string
        {
            std::uint64_t value = 0;
            const char* end = pText.data() + pText.size();
            const auto [stop, error] = std::from_chars(pText.data(), end, value);
            if (pText.empty() || error != std::errc() || stop != end)
            {
                return "a whole number from 0 to 18446744073709551615";
            }
            return {};
        },
        "SEED");
}

/// Reads "WxH" (decimal digits on each side of an x) into pWidth and pHeight; false when it is not that.
bool ReadWindowSize(const std::string& pText, int& pWidth, int& pHeight)
{
    const std::size_t x = pText.find_first_of("xX");
    const auto side = [](std::string_view pDigits, int& pOut)
    {
        const char* end = pDigits.data() + pDigits.size();
        const auto [stop, error] = std::from_chars(pDigits.data(), end, pOut);
        return !pDigits.empty() && pDigits.front() != '-' && error == std::errc() && stop == end;
    };
    return x != std::string::npos && side(std::string_view(pText).substr(0, x), pWidth) &&
           side(std::string_view(pText).substr(x + 1), pHeight);
}

/// "WxH" as a window size of at least 64 x 64 and at most 16384 on a side.
CLI::Validator WindowSizeText()
{
    return CLI::Validator(
        [](std::string& pText) -> std::string
        {
            int width = 0;
            int height = 0;
            if (!ReadWindowSize(pText, width, height) || width < 64 || height < 64 || width > 16384 ||
                height > 16384)
            {
                return "a size WxH such as 540x960, each side 64 to 16384";
            }
            return {};
        },
        "WxH");
}

/// A panel's type name, as CLI11's IsMember words a value outside its set; the set is read from the
/// component registry only when the option is given.
CLI::Validator PanelName()
{
    return CLI::Validator(
        [](std::string& pText) -> std::string
        {
            const std::vector<std::string> names = game::UIManager::PanelTypeNames();
            if (std::find(names.begin(), names.end(), pText) != names.end())
            {
                return {};
            }
            std::string set;
            for (const std::string& name : names)
            {
                set += (set.empty() ? "" : ",") + name;
            }
            return pText + " not in {" + set + "}";
        },
        "PANEL");
}

/// Runs frames (at most pFrames) until scene pScene is shown with its first panels open, then opens the
/// panel named pPanel over them. False, after one line on stderr, when that screen has no such panel.
bool OpenPanelWhenShown(engine::Engine& pEngine, const std::string& pPanel, int pScene, long pFrames)
{
    auto shown = [&]
    {
        game::UIManager* ui = game::UIManager::Instance();
        return pEngine.ActiveSceneIndex() == pScene && ui != nullptr && !ui->OpenedPanels().empty();
    };
    for (long frame = 0; frame < pFrames && !shown() && !pEngine.QuitRequested(); ++frame)
    {
        pEngine.RunFrames(1);
    }
    const char* screen = pScene == 2 ? "battle" : "home screen";
    if (!shown())
    {
        std::fprintf(stderr, "--panel: the %s was not shown within the run's frames.\n", screen);
        return false;
    }
    if (game::UIManager::Instance()->OpenUIByName(pPanel) == nullptr)
    {
        std::fprintf(stderr, "--panel: the %s has no panel %s%s.\n", screen, pPanel.c_str(),
                     pScene == 2 ? "" : " (the battle's panels need --level)");
        return false;
    }
    return true;
}

/// Makes pLevel the current level and loads its battle; the battle controller starts the match.
void StartLevel(int pLevel)
{
    game::PlayerData::Instance().SetLevel(pLevel);
    game::GameManager::Instance().LoadGame();
}

/// The whole text of the file at pPath, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::string& pPath)
{
    std::ifstream in(pPath, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The options of pOptions that change how a run plays, as a replay file keeps them.
std::vector<std::pair<std::string, std::string>> PlayOptions(const Options& pOptions)
{
    std::vector<std::pair<std::string, std::string>> played;
    const auto add = [&](bool pGiven, const char* pName, std::string pValue = {})
    {
        if (pGiven)
        {
            played.emplace_back(pName, std::move(pValue));
        }
    };
    add(pOptions.mLevel > 0, "level", std::to_string(pOptions.mLevel));
    add(pOptions.mAutoplay, "autoplay");
    add(!pOptions.mBot.empty(), "bot", pOptions.mBot);
    add(pOptions.mMatches > 0, "matches", std::to_string(pOptions.mMatches));
    add(pOptions.mOffline, "offline");
    add(!pOptions.mWindow.empty(), "window", pOptions.mWindow);
    add(pOptions.mNotch, "notch");
    add(!pOptions.mPanel.empty(), "panel", pOptions.mPanel);
    // A headless recording plays back headless; a window's in a window unless --headless says otherwise.
    add(pOptions.mHeadless, "headless");
    return played;
}

/// The language the texts will be in, as --lang names it: the option, else the stored choice, else the
/// system's; empty when none of them is one of the three (the texts' own default then applies).
std::string PlayedLanguage(const std::string& pOption, const engine::IPreferenceStore* pPreferences,
                           const engine::IDevice& pDevice)
{
    std::string tag = pOption;
    if (tag.empty() && pPreferences != nullptr)
    {
        tag = pPreferences->GetString("Language").value_or("");
    }
    if (tag.empty())
    {
        tag = pDevice.SystemLanguage();
    }
    using Language = game::LanguageConfig::LanguageType;
    switch (game::LanguageConfig::FromLanguageTag(tag).value_or(static_cast<Language>(-1)))
    {
    case Language::Chinese:
        return "zh";
    case Language::English:
        return "en";
    case Language::Japanese:
        return "ja";
    }
    return {};
}

/// Takes the options of a recording into pOptions; false, with pError set, on one this program does not
/// know or a value out of its range.
bool TakePlayOptions(const engine::ReplayFile& pFile, Options& pOptions, std::string& pError)
{
    for (const auto& option : pFile.mOptions)
    {
        // Named copies: the lambdas below cannot capture structured bindings in every compiler we build with.
        const std::string& name = option.first;
        const std::string& value = option.second;
        const auto number = [&](long pMax) -> long
        {
            long out = 0;
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), out);
            return error == std::errc() && stop == value.data() + value.size() && out >= 1 && out <= pMax
                       ? out
                       : 0;
        };
        const auto member = [&](const std::vector<std::string>& pNames)
        { return std::find(pNames.begin(), pNames.end(), value) != pNames.end(); };
        int width = 0;
        int height = 0;
        bool known = true;
        if (name == "level" && number(1000000) > 0)
        {
            pOptions.mLevel = static_cast<int>(number(1000000));
        }
        else if (name == "matches" && number(1000000) > 0)
        {
            pOptions.mMatches = number(1000000);
        }
        else if (name == "bot" && member(game::BotProfile::Names()))
        {
            pOptions.mBot = value;
        }
        else if (name == "lang" && member({"zh", "en", "ja"}))
        {
            pOptions.mLang = value;
        }
        else if (name == "window" && ReadWindowSize(value, width, height))
        {
            pOptions.mWindow = value;
        }
        else if (name == "panel" && member(game::UIManager::PanelTypeNames()))
        {
            pOptions.mPanel = value;
        }
        else if (value.empty() && (name == "autoplay" || name == "offline" || name == "notch"))
        {
            (name == "autoplay"  ? pOptions.mAutoplay
             : name == "offline" ? pOptions.mOffline
                                 : pOptions.mNotch) = true;
        }
        else if (value.empty() && name == "headless")
        {
            pOptions.mHeadless = true;
        }
        else
        {
            known = false;
        }
        if (!known)
        {
            pError = "its option \"" + name + (value.empty() ? "" : " " + value) +
                     "\" is not one this program plays";
            return false;
        }
    }
    if (pOptions.mAutoplay && !pOptions.mBot.empty())
    {
        pError = "it plays both autoplay and a bot";
        return false;
    }
    pOptions.mSeed = pFile.mSeed;
    pOptions.mSeedGiven = true;
    pOptions.mFrames = pFile.mFrames;
    return true;
}

/// The whole program; main() only guards it.
int Run(int pArgc, char** pArgv)
{
    Options options;
    CLI::App app{"fortdig: dig tunnels between forts and send your soldiers through them."};
    app.add_flag("--headless", options.mHeadless, "Run without a window, on a fixed time step of 1/60 s");
    app.add_option("--frames", options.mFrames, "Stop after N frames (headless default: 600)")
        ->transform(DecimalText())
        ->check(CLI::Range(1L, 1000000000L));
    app.add_option("--seed", options.mSeed, "Seed of the game's random stream (default: from the clock)")
        ->transform(DecimalText())
        ->check(SeedText());
    app.add_option("--data-dir", options.mDataDir,
                   "Folder for saved data (default: the per-user data folder)");
    app.add_option("--assets", options.mAssetDir,
                   "Folder of the game's assets (default: found automatically)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--level", options.mLevel,
                   "Start in the battle of level N (it becomes the current level of the saved record)")
        ->transform(DecimalText())
        ->check(CLI::Range(1, 1000000));
    app.add_flag("--autoplay", options.mAutoplay,
                 "An AI plays the blue camp too; result panels are answered as a player would (skip, retry)");
    app.add_option("--bot", options.mBot,
                   "A player bot plays the blue camp through the pointer, as a person would (new, regular or "
                   "expert); result panels are answered as with --autoplay")
        ->check(CLI::IsMember(game::BotProfile::Names()))
        ->excludes("--autoplay");
    app.add_option("--matches", options.mMatches, "Play K matches, print one line for each, then quit")
        ->transform(DecimalText())
        ->check(CLI::Range(1L, 1000000L));
    app.add_flag("--offline", options.mOffline,
                 "Behave as if the network could not be reached (no ads load)");
    app.add_flag("--events", options.mEvents,
                 "After the run, list the analytics events stored in the data folder");
    app.add_option("--lang", options.mLang, "Language of the texts (default: the system language)")
        ->check(CLI::IsMember({"zh", "en", "ja"}));
    app.add_option("--window", options.mWindow, "Size of the window in points (default: 540x960, portrait)")
        ->check(WindowSizeText());
    app.add_flag(
        "--notch", options.mNotch,
        "Play a tall-notch phone: the device reports the model iPhone10,3 and the window is 375x812");
    app.add_option("--screenshot", options.mScreenshot,
                   "Write the last frame of the run as a PNG image to FILE (needs a window and --frames)");
    app.add_flag(
        "--verbose", options.mVerbose,
        "Show the debug lines on the terminal too (they always go to fortdig.log in the data folder)");
    app.add_flag("--debug", options.mDebug,
                 "Show the debug console at start (F1 or the back-quote key shows and hides it in a window)");
    app.add_option("--panel", options.mPanel,
                   "Open the panel of this type (PanelSettings, ...) over the first screen once it is shown: "
                   "the home screen, or with --level the battle")
        ->check(PanelName());
    app.add_option(
        "--record", options.mRecord,
        "Write what the run needs to be replayed (seed, play options, input, frame times) to FILE");
    app.add_option("--replay", options.mReplay,
                   "Play the run recorded in FILE again (headless if it was recorded headless, or with "
                   "--headless) and "
                   "check that it logs the "
                   "same dig orders and results")
        ->excludes("--level", "--autoplay", "--bot", "--matches", "--seed", "--offline", "--lang", "--window",
                   "--notch", "--panel", "--frames", "--record");
    app.add_option(
        "--log-events", options.mLogEvents,
        "Write the matches' event log (dig orders, roads, captures, ..., one result line per match) "
        "to FILE");
    app.add_option(
           "--input", options.mInput,
           "Play the pointer and key events of the input script FILE (lines \"FRAME press|move|release X "
           "Y\" in screen pixels from the bottom-left corner, \"FRAME keydown|keyup KEY\")")
        ->excludes("--replay");
    // Registered first: --panel checks its value against the registered panel types.
    game::RegisterAllComponents();
    CLI11_PARSE(app, pArgc, pArgv);
    options.mSeedGiven = app.count("--seed") > 0;
    const std::string assets = FindAssets(options.mAssetDir);
    const std::string rules = options.mRecord.empty() && options.mReplay.empty()
                                  ? std::string()
                                  : game::ReplayRules(engine::SdlFileSystem(assets));
    // A replay plays its recording's options, seed and number of frames.
    std::optional<engine::ReplayFile> replay;
    if (!options.mReplay.empty())
    {
        std::string error = "it cannot be read";
        if (const std::optional<std::string> text = ReadFile(options.mReplay))
        {
            replay = engine::ReplayFile::Read(*text, rules, error);
        }
        if (!replay || !TakePlayOptions(*replay, options, error))
        {
            std::fprintf(stderr, "fortdig: cannot replay \"%s\": %s.\n",
                         engine::Debug::Escaped(options.mReplay).c_str(), error.c_str());
            return 2;
        }
    }
    std::optional<engine::ScriptedInput> script;
    if (!options.mInput.empty())
    {
        std::string error = "it cannot be read";
        if (const std::optional<std::string> text = ReadFile(options.mInput))
        {
            script = engine::ScriptedInput::Parse(*text, error);
        }
        if (!script)
        {
            std::fprintf(stderr, "fortdig: cannot play the input script \"%s\": %s.\n",
                         engine::Debug::Escaped(options.mInput).c_str(), error.c_str());
            return 2;
        }
    }
    // The terminal shows warnings and errors; the debug lines go to the log file unless asked for.
    engine::Debug::SetConsoleLevel(options.mVerbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);

    if (!options.mScreenshot.empty() && (options.mHeadless || options.mFrames < 0))
    {
        std::fprintf(stderr, "--screenshot needs a window and --frames N (the frame it shows).\n");
        return 2;
    }
    if (options.mFrames < 0)
    {
        // A run of matches ends by itself; a plain headless run stops after ten seconds of game; a window
        // stays until it is closed.
        options.mFrames = options.mMatches > 0 || !options.mHeadless ? 1000000000L : 600;
    }

    const engine::DataFolder dataFolder = engine::MakeDataFolder(options.mDataDir);
    if (!dataFolder.mProblem.empty())
    {
        if (!options.mDataDir.empty())
        {
            std::fprintf(stderr, "Cannot use data directory \"%s\": %s\n",
                         engine::Debug::Escaped(options.mDataDir).c_str(),
                         engine::Debug::Escaped(dataFolder.mProblem).c_str());
            return 2;
        }
        engine::Debug::LogWarning(
            "The data folder cannot be made ({}); the game runs, but progress will not be kept.",
            engine::Debug::Escaped(dataFolder.mProblem));
    }
    const std::string& dataDir = dataFolder.mPath;
    StartLogFile(dataDir);

    const std::uint64_t seed =
        options.mSeedGiven ? options.mSeed : static_cast<std::uint64_t>(SDL_GetPerformanceCounter());
    auto services = engine::EngineServices::Headless(std::make_unique<engine::SdlFileSystem>(assets), seed);
    auto device = std::make_unique<engine::SdlDevice>(FORTDIG_BUILD_ID);
    device->SetNetworkReachable(!options.mOffline);
    if (options.mNotch)
    {
        device->SetDeviceModel(kNotchModel);
        services.mScreenSize = kNotchScreen;
    }
    services.mDevice = std::move(device);
    services.mDataDir = dataDir;
    engine::GlRenderer* renderer = nullptr; // owned by the engine's services
    // Windows only; it outlives the engine, whose renderer and input hold it weakly.
    std::shared_ptr<engine::DebugConsole> console;
    if (!options.mHeadless)
    {
        engine::WindowSettings settings;
        if (!options.mWindow.empty())
        {
            ReadWindowSize(options.mWindow, settings.mWidth, settings.mHeight);
        }
        else if (options.mNotch)
        {
            settings.mWidth = static_cast<int>(kNotchScreen.x / 3.0f);
            settings.mHeight = static_cast<int>(kNotchScreen.y / 3.0f);
        }
        std::string error;
        std::shared_ptr<engine::SdlWindow> window = engine::SdlWindow::Open(settings, error);
        std::unique_ptr<engine::GlRenderer> gl = window ? engine::GlRenderer::Create(window, error) : nullptr;
        if (!gl)
        {
            std::fprintf(stderr, "fortdig: %s; run with --headless to play without a window.\n",
                         error.c_str());
            return 3;
        }
        renderer = gl.get();
        services.mScreenSize = window->DrawableSize();
        services.mClock = std::make_unique<engine::SdlFrameClock>(!window->VsyncActive());
        auto input = std::make_unique<engine::SdlInput>(window);
        console = engine::DebugConsole::Create(window, error);
        if (console)
        {
            engine::DebugConsole::Attach(console, *gl, *input);
            console->SetOpen(options.mDebug);
        }
        else
        {
            std::fprintf(stderr, "fortdig: no debug console: %s.\n", error.c_str());
        }
        services.mInput = std::move(input);
        services.mRenderer = std::move(gl);
        // The CJK font through fontconfig, else the built-in Latin one after one error line.
        services.mFonts = engine::MakeFontService();
        // Sound through SDL_mixer, opened in the frame after the first play so that the first frames do
        // not wait for it; without an audio device, one warning and silence.
        services.mAudio = std::make_unique<engine::DeferredAudio>([] { return engine::MakeSdlAudio(); });
    }
    if (script)
    {
        services.mInput = std::make_unique<engine::StackedInput>(
            std::move(services.mInput), std::make_unique<engine::ScriptedInput>(std::move(*script)));
    }
    if (replay)
    {
        // Only the recorded input and frame times; a window's own events would play over them.
        services.mInput = std::make_unique<engine::ScriptedInput>(replay->mInput);
        services.mClock = std::make_unique<engine::StepListClock>(replay->mSteps);
        if (options.mHeadless)
        {
            services.mScreenSize = replay->mScreen;
        }
        else if (services.mScreenSize != replay->mScreen)
        {
            engine::Debug::LogWarning(
                "The replay was recorded on a screen of {}x{} pixels and plays on {}x{}; "
                "its pointer may miss.",
                replay->mScreen.x, replay->mScreen.y, services.mScreenSize.x, services.mScreenSize.y);
        }
    }
    if (!dataDir.empty())
    {
        // The stores share one connection, closed when the engine lets go of both.
        auto storage = engine::SqliteStorage::Open(dataDir);
        services.mPreferences = storage->TakePreferences();
        services.mSaveData = storage->TakeSaveData();
    }
    // The bot's hand: pointer events played over the run's own input.
    const game::BotProfile* botProfile = game::BotProfile::Find(options.mBot);
    auto botFeed = std::make_shared<engine::PointerFeed>();
    // A replay plays the bot's recorded hand instead of the bot.
    const bool botPlays = botProfile != nullptr && !replay;
    if (botPlays)
    {
        services.mInput = std::make_unique<engine::FedInput>(std::move(services.mInput), botFeed);
    }
    game::RunLogs logs;
    std::string logError;
    if (!options.mLogEvents.empty() && !logs.OpenEventLog(options.mLogEvents, logError))
    {
        std::fprintf(stderr, "fortdig: cannot write the event log \"%s\": %s.\n",
                     engine::Debug::Escaped(options.mLogEvents).c_str(), logError.c_str());
        return 2;
    }
    if (!options.mRecord.empty())
    {
        engine::ReplayFile header;
        header.mRules = rules;
        header.mSeed = seed;
        header.mOptions = PlayOptions(options);
        // Texts of another length can move the buttons a recorded tap pressed.
        if (const std::string lang =
                PlayedLanguage(options.mLang, services.mPreferences.get(), *services.mDevice);
            !lang.empty())
        {
            header.mOptions.emplace_back("lang", lang);
        }
        header.mScreen = services.mScreenSize;
        if (!logs.OpenRecord(options.mRecord, header, logError))
        {
            std::fprintf(stderr, "fortdig: cannot write the recording \"%s\": %s.\n",
                         engine::Debug::Escaped(options.mRecord).c_str(), logError.c_str());
            return 2;
        }
        services.mInput = std::make_unique<engine::InputTap>(
            std::move(services.mInput),
            [&logs](const std::vector<engine::ScriptedInput::Event>& pEvents)
            {
                for (const engine::ScriptedInput::Event& event : pEvents)
                {
                    logs.Record().Input(event.mFrame, engine::ScriptedInput::Describe(event));
                }
            });
        services.mClock = std::make_unique<engine::ClockTap>(std::move(services.mClock),
                                                             [&logs](long pFrame, float pSeconds)
                                                             { logs.Record().Step(pFrame, pSeconds); });
    }
    if (replay)
    {
        logs.Expect(*replay);
    }
    engine::Engine engine(std::move(services));
    if (logs.Active())
    {
        logs.Listen(engine);
    }
    ApplyLanguage(options.mLang, engine.GetPreferences());
    // Nobody answers the user agreement in these runs: they enter the game without storing an acceptance.
    const bool unattendedPlay = options.mAutoplay || botProfile != nullptr;
    game::UserAgreementPanel::SetUnattended(options.mHeadless || unattendedPlay || options.mLevel > 0 ||
                                            options.mMatches > 0 || !options.mScreenshot.empty());
    game::DebugOptions::OnStartup();
    engine.RegisterScene(0, "Scenes/Init");
    engine.RegisterScene(1, "Scenes/Home");
    engine.RegisterScene(2, "Scenes/Battle");
    if (!engine.LoadScene(0) || engine.ActiveScene().RootObjects().empty())
    {
        engine::Debug::LogError("The first scene could not be loaded; see the line above.");
        return 1;
    }
    if (!options.mHeadless)
    {
        // Ads on screen are drawn over everything; a player closes them, an autoplayed run waits them out.
        game::LocalAdOverlay::Install(!unattendedPlay);
    }
    game::MatchRun& run = game::MatchRun::Current();
    run.mAutoplay = options.mAutoplay;
    run.mBot = botProfile != nullptr;
    long matches = 0;
    run.DelMatchOver = [&](const game::MatchResult& pResult)
    {
        logs.Result(engine.GetTime().mFrameCount, pResult);
        std::printf("%s\n", pResult.Describe().c_str());
        std::fflush(stdout);
        if (options.mMatches > 0 && ++matches >= options.mMatches)
        {
            engine.RequestQuit();
        }
    };
    if (unattendedPlay)
    {
        game::AutoPlayer::Begin();
    }
    if (botPlays)
    {
        game::PlayerBot::Begin(*botProfile, botFeed, seed);
    }
    // The init scene's controller starts the publisher layer and loads the home scene in the first frame.
    if (renderer != nullptr && !options.mScreenshot.empty() && options.mFrames == 1)
    {
        renderer->CaptureNextFrame();
    }
    engine.RunFrames(1);
    if (options.mLevel > 0)
    {
        StartLevel(options.mLevel);
    }
    const bool shoot = renderer != nullptr && !options.mScreenshot.empty();
    if (!options.mPanel.empty() &&
        !OpenPanelWhenShown(engine, options.mPanel, options.mLevel > 0 ? 2 : 1, options.mFrames - 1))
    {
        return 2;
    }
    // The frames left; with a screenshot the last one is the captured frame below.
    engine.RunFrames(
        std::max(0L, (shoot ? options.mFrames - 1 : options.mFrames) - engine.GetTime().mFrameCount));
    // However the run ended (frames done, matches played, window closed), the player record is stored.
    game::PlayerData::Save();
    if (engine.SceneLoadFailed())
    {
        // The error line names the scene file; running on would show an empty scene.
        return 1;
    }
    if (shoot)
    {
        if (engine.GetTime().mFrameCount < options.mFrames)
        {
            renderer->CaptureNextFrame();
            engine.RunFrames(1);
        }
        std::string error;
        if (!engine::WritePng(renderer->Capture(), options.mScreenshot, error))
        {
            std::fprintf(stderr, "Cannot write the screenshot \"%s\": %s.\n",
                         engine::Debug::Escaped(options.mScreenshot).c_str(), error.c_str());
            return 2;
        }
    }
    if (std::string problem; !logs.Finish(engine.GetTime().mFrameCount, problem))
    {
        std::fprintf(stderr, "fortdig: %s.\n", problem.c_str());
        return 4;
    }
    if (options.mLevel > 0)
    {
        std::printf("Level %d after %ld frames: %s.\n", options.mLevel, engine.GetTime().mFrameCount,
                    game::BattleBoard::DescribeCamps().c_str());
    }
    std::printf("Ran %ld frames; scene %d \"%s\" with %zu objects; seed %llu.\n",
                engine.GetTime().mFrameCount, engine.ActiveSceneIndex(), engine.ActiveScene().Name().c_str(),
                engine.ActiveScene().ObjectCount(), static_cast<unsigned long long>(seed));
    if (options.mEvents)
    {
        if (dataDir.empty())
        {
            std::fprintf(stderr, "--events needs a data folder.\n");
            return 2;
        }
        return game::PrintEvents(dataDir, stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    int status = 1;
    try
    {
        status = Run(argc, argv);
    }
    catch (const std::exception& e)
    {
        // Nothing should get here; if something does, say what instead of aborting silently.
        std::fprintf(stderr, "fortdig stopped: %s\n", e.what());
    }
    engine::Debug::CloseLogFile();
    return status;
}
