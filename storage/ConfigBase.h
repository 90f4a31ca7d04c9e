#pragma once
/// ConfigBase<T>: a read-only designer asset found by T's type name among the built-in resources
/// ("GameConfig" reads Resources/GameConfig.json). The asset is loaded on first use and held in the current
/// engine's state, so it goes with that engine and every engine loads its own.
/// An asset that is missing, is not valid JSON or has a wrong or unknown field logs one error line (the file
/// and the field) and T's built-in defaults are used, so the game still runs.
///
/// T provides: static constexpr std::string_view TypeName(); std::string Read(const nlohmann::json&) that
/// fills the fields from the whole document and returns the problem ("" when it read cleanly). A
/// default-constructed T holds the built-in defaults.

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

/// The non-template half of ConfigBase: reading and parsing the asset text, and the error lines.
class ConfigAsset
{
public:
    /// The parsed document of asset pTypeName, or nothing after one error line (missing, not JSON).
    static std::optional<nlohmann::json> LoadDocument(std::string_view pTypeName);
    /// The one error line for an asset whose content could not be used.
    static void LogUnusable(std::string_view pTypeName, const std::string& pReason);
    /// Path of the asset file for messages ("Resources/GameConfig.json").
    static std::string FileName(std::string_view pTypeName);
};

template <class T> class ConfigBase
{
public:
    /// Assets are destroyed with their engine.
    virtual ~ConfigBase() = default;

    /// The asset of the current engine, loaded on first use (built-in defaults when it cannot be used).
    /// Needs a current engine.
    static T& Instance()
    {
        std::unique_ptr<T>& instance = engine::Engine::Get().State<Slot>().mInstance;
        if (!instance)
        {
            instance = Load();
        }
        return *instance;
    }

private:
    /// The engine-owned home of the loaded asset.
    struct Slot
    {
        std::unique_ptr<T> mInstance;
    };

    static std::unique_ptr<T> Load()
    {
        auto asset = std::make_unique<T>();
        const std::optional<nlohmann::json> document = ConfigAsset::LoadDocument(T::TypeName());
        if (!document)
        {
            return asset;
        }
        if (const std::string error = asset->Read(*document); !error.empty())
        {
            ConfigAsset::LogUnusable(T::TypeName(), error);
            return std::make_unique<T>();
        }
        return asset;
    }
};

} // namespace game
