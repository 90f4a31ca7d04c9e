/*
 * Supplies the publisher account values by name, from publisher.json where it has them and from a
 * fixed table otherwise. Current loads the file on the first request of an engine and keeps the
 * result in that engine's state. Load stores only string members whose names are in the table, and
 * Value resolves a name against what was stored. A missing or unusable file is no error for the
 * caller, who then gets placeholders.
 */
#include "publisher/PublisherSettings.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace game
{

namespace
{

// One row of the table of accepted names. Names of the same role point at each other through
// mAlias, so a new pair needs two rows, each naming the other, or the fallback works in one
// direction only.
struct KnownValue
{
    std::string_view mName;
    std::string_view mAlias; // the other constant of the same role, "" when none
    std::string_view mPlaceholder;
};

// Placeholders have the form of the real values and reach no real account.
constexpr KnownValue kKnown[] = {
    {"TOPON_APPID", "RAVLO_SDK_APPID", "00000000000000"},
    {"RAVLO_SDK_APPID", "TOPON_APPID", "00000000000000"},
    {"TOPON_APPKEY", "RAVLO_SDK_APPKEY", "00000000000000000000000000000000"},
    {"RAVLO_SDK_APPKEY", "TOPON_APPKEY", "00000000000000000000000000000000"},
    {"IntersUnitId", "RAVLO_SDK_INTERID", "0000000000000001"},
    {"RAVLO_SDK_INTERID", "IntersUnitId", "0000000000000001"},
    {"RewardVideoUnitId", "RAVLO_SDK_REWARDID", "0000000000000002"},
    {"RAVLO_SDK_REWARDID", "RewardVideoUnitId", "0000000000000002"},
    {"NativeUnitId", "RAVLO_SDK_NATIVEID", "00000000000003"},
    {"RAVLO_SDK_NATIVEID", "NativeUnitId", "00000000000003"},
    {"OpenscreenId", "RAVLO_SDK_SPLASHID", "00000000000004"},
    {"RAVLO_SDK_SPLASHID", "OpenscreenId", "00000000000004"},
    {"NativeBannerUnitId", "RAVLO_SDK_BANNERID", "00000000000005"},
    {"RAVLO_SDK_BANNERID", "NativeBannerUnitId", "00000000000005"},
    {"GADValue", "", "ca-app-pub-0000000000000000~0000000000"},
    {"APPLE_APP_ID", "", "0000000000"},
    {"UMENG_APPKEY", "", "000000000000000000000000"},
    {"UMENG_CHANNELID", "", "AppStore"},
    {"GA_gameKey", "", "00000000000000000000000000000000"},
    {"GA_secretKey", "", "0000000000000000000000000000000000000000"},
    {"TENJIN_KEY", "", "00000000000000000000000000000000"},
    {"REVIEW_URL", "", "https://example.invalid/review/id"},
    {"MEDIATION_SDK_KEY", "", "placeholder-mediation-sdk-key"},
    {"PRIVACY_URL", "", "https://example.invalid/privacy"},
    {"AGREEMENT_URL", "", "https://example.invalid/agreement"},
    {"QQ_GROUP_URL", "", "https://example.invalid/join-group"},
};

// Returns a pointer into the constant table, so it stays valid for the whole run; null means the
// name is unknown.
const KnownValue* Find(std::string_view pName)
{
    for (const KnownValue& known : kKnown)
    {
        if (known.mName == pName)
        {
            return &known;
        }
    }
    return nullptr;
}

/// The engine-owned home of the settings read from the data folder.
struct SettingsSlot
{
    std::unique_ptr<PublisherSettings> mSettings;
};

} // namespace

const PublisherSettings& PublisherSettings::Current()
{
    engine::Engine& current = engine::Engine::Get();
    // A reference to the slot itself, so the assignment below fills the engine's state. Once it is
    // filled, later edits of publisher.json go unseen by this engine.
    std::unique_ptr<PublisherSettings>& settings = current.State<SettingsSlot>().mSettings;
    if (!settings)
    {
        settings = std::make_unique<PublisherSettings>(Load(current.DataDirectory()));
    }
    return *settings;
}

PublisherSettings PublisherSettings::Load(const std::string& pDataDir)
{
    PublisherSettings settings;
    if (pDataDir.empty())
    {
        return settings;
    }
    std::filesystem::path path = std::filesystem::path(pDataDir) / "publisher.json";
    // The error_code overload does not throw; a path that cannot be examined counts as absent and
    // leads to placeholders without a warning.
    std::error_code error;
    if (!std::filesystem::exists(path, error))
    {
        return settings;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // not an object and so takes the branch below.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (!in || !document.is_object())
    {
        // Only the file name is written: its content may hold account values.
        engine::Debug::LogWarning(
            "[PublisherSettings] publisher.json is not one JSON object; placeholders are used");
        return settings;
    }
    for (const auto& [name, value] : document.items())
    {
        if (!IsKnownName(name))
        {
            continue;
        }
        // One bad member costs only itself; the loop goes on and the other members still count.
        if (!value.is_string())
        {
            engine::Debug::LogWarning("[PublisherSettings] publisher.json member {} is not a string; its "
                                      "placeholder is used",
                                      name);
            continue;
        }
        settings.mValues.emplace(name, value.get<std::string>());
    }
    return settings;
}

std::string PublisherSettings::Value(std::string_view pName) const
{
    const KnownValue* known = Find(pName);
    if (known == nullptr)
    {
        return {};
    }
    // The name's own entry wins over its alias. If the file holds only TOPON_APPID, asking for
    // RAVLO_SDK_APPID finds nothing here, and the alias lookup below returns the TOPON_APPID
    // string; with neither present the placeholder is returned.
    if (auto found = mValues.find(pName); found != mValues.end())
    {
        return found->second;
    }
    if (auto found = mValues.find(known->mAlias); !known->mAlias.empty() && found != mValues.end())
    {
        return found->second;
    }
    return std::string(known->mPlaceholder);
}

bool PublisherSettings::IsKnownName(std::string_view pName)
{
    return Find(pName) != nullptr;
}

} // namespace game
