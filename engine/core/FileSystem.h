#pragma once
/// Read-only access to the game's packaged assets, by path relative to the assets folder.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

class IFileSystem
{
public:
    virtual ~IFileSystem() = default;
    /// The whole file at pPath ("Resources/GameConfig.json"), or nothing when it cannot be read.
    virtual std::optional<std::string> ReadText(std::string_view pPath) const = 0;
};

/// Files held in memory; tests use it to feed exact (and broken) assets.
class MemoryFileSystem final : public IFileSystem
{
public:
    void Add(std::string pPath, std::string pText) { mFiles[std::move(pPath)] = std::move(pText); }
    std::optional<std::string> ReadText(std::string_view pPath) const override
    {
        const auto it = mFiles.find(std::string(pPath));
        if (it == mFiles.end())
        {
            return std::nullopt;
        }
        return it->second;
    }

private:
    std::map<std::string, std::string, std::less<>> mFiles;
};

} // namespace engine
