/*
 * Answers key lookups from a JSON file of string values, parsed once and kept in the current
 * engine's state. A lookup hands the engine's data folder to Values, which compares path, write
 * time and size with the cached ones and parses again only when one differs. The file system is
 * asked on each lookup, so an edit shows without a restart.
 */
#include "publisher/backends/RemoteConfigPlugin.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game
{

namespace
{

// The file is read again only when it changed, so the warning for a bad file comes once per version.
struct CachedFile
{
    std::string mPath;
    std::filesystem::file_time_type mTime{};
    std::uintmax_t mSize = 0;
    std::map<std::string, std::string> mValues;
};

// The pointer leads into the engine's cache, and a later call may replace the map's contents. Null
// means no folder or no file details; an unusable file gives an empty map instead.
const std::map<std::string, std::string>* Values(const std::string& pDataDir)
{
    CachedFile& cache = engine::Engine::Get().State<CachedFile>();
    if (pDataDir.empty())
    {
        return nullptr;
    }
    std::string path = (std::filesystem::path(pDataDir) / RemoteConfigPlugin::kFileName).string();
    std::error_code error;
    std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    if (error)
    {
        return nullptr;
    }
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
    {
        return nullptr;
    }
    if (cache.mPath != path || cache.mTime != time || cache.mSize != size)
    {
        // Recorded before parsing and whatever its outcome, so a bad file is not parsed, or warned
        // about, again until it changes.
        cache.mPath = path;
        cache.mTime = time;
        cache.mSize = size;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        cache.mValues =
            RemoteConfigPlugin::ParseValues(text.str()).value_or(std::map<std::string, std::string>{});
    }
    return &cache.mValues;
}

} // namespace

std::optional<std::string> RemoteConfigPlugin::GetValueByKey(const std::string& pKey)
{
    const std::map<std::string, std::string>* values = Values(engine::Engine::Get().DataDirectory());
    if (values == nullptr)
    {
        return std::nullopt;
    }
    const auto found = values->find(pKey);
    if (found == values->end())
    {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::map<std::string, std::string>> RemoteConfigPlugin::ParseValues(std::string_view pText)
{
    // With exceptions off, a syntax error gives a discarded value, which is not an object, so the
    // one check below covers both cases.
    const nlohmann::json parsed = nlohmann::json::parse(pText, nullptr, false);
    if (!parsed.is_object())
    {
        engine::Debug::LogWarning("[RemoteConfig] {} is not one JSON object; no remote values", kFileName);
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : parsed.items())
    {
        if (value.is_string())
        {
            values.emplace(key, value.get<std::string>());
        }
    }
    return values;
}

} // namespace game
