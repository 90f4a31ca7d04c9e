/*
 * Checks the shipped JSON assets by loading them with the game's own storage types. Both tests
 * take the same path: ReadAsset fetches the text, ParseJsonText turns it into a document, and
 * ReadProblems fills the typed asset and lists what did not fit. Fatal assertions guard these
 * steps, because the later checks read the filled object. The language test also walks the whole
 * asset folder for text keys and demands a text in three languages for each of them.
 */
#include "storage/GameConfig.h"
#include "storage/JsonText.h"
#include "storage/LanguageConfig.h"
#include "storage/StrictJsonReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace game;

namespace
{

using Lang = LanguageConfig::LanguageType;

// A file that cannot be opened gives an empty string, not an error, so a caller notices it only
// through the parse result. Binary mode keeps the bytes as they are on disk.
std::string ReadAsset(const std::string& pRelative)
{
    std::ifstream in(std::string(FORTDIG_ASSET_DIR) + "/" + pRelative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every problem reading pDocument into pAsset: the errors, then the unknown members.
template <class T> std::vector<std::string> ReadProblems(T& pAsset, const nlohmann::json& pDocument)
{
    // Errors are gathered instead of ending the read at the first one, so a failing test can print
    // the whole list.
    StrictJsonReader reader(pDocument, std::string(T::TypeName()), StrictJsonReader::OnError::Continue);
    pAsset.Read(reader);
    std::vector<std::string> problems = reader.Errors();
    const std::vector<std::string> unknown = reader.UnknownPaths();
    // Unknown members count as problems too, so a misspelled member name in an asset fails the
    // callers, which compare the result with an empty list.
    problems.insert(problems.end(), unknown.begin(), unknown.end());
    return problems;
}

/// Keys the code asks for, and the labels of the panels.
const std::set<std::string>& UsedKeys()
{
    // Built once and shared by reference. A caller that wants to add keys must copy the set first,
    // as the language test does.
    static const std::set<std::string> keys = {
        // asked for by code
        "Level", "Forest", "IceAge", "Desert", "Bonus", "Fort", "Charactor", "AdsNotReady",
        // home screen, skins, coins
        "Play", "TabSoldier", "TabFort", "TabMonster", "Equip", "Equipped", "Owned", "Buy", "Free", "Locked",
        "Unlock", "Unlocked", "Coins", "NotEnoughCoins", "Loading",
        // match panels
        "TimeLeft", "Troops", "Max", "Win", "Lose", "Retry", "Home", "Next", "Skip", "Claim", "Get", "Watch",
        "Reward", "BonusTitle", "NewMonster", "Progress", "SpeedUp", "Obtain",
        // settings
        "Settings", "Sound", "Vibrate", "On", "Off", "Privacy", "Close",
        // user agreement
        "AgreementTitle", "AgreementBody", "UserAgreement", "PrivacyPolicy", "Agree", "Decline", "QuitTitle",
        "QuitBody", "QuitGame", "AgeNotice"};
    return keys;
}

/// Every LangText key set in a scene or prefab (as a component or as an override).
void CollectLangTextKeys(const nlohmann::json& pNode, std::set<std::string>& pKeys)
{
    if (pNode.is_object())
    {
        // The component form, such as {"type": "LangText", "Key": "Play"}. Objects without a type
        // fall back to "" and do not match.
        if (pNode.value("type", "") == "LangText" && pNode.contains("Key") && pNode["Key"].is_string())
        {
            pKeys.insert(pNode["Key"].get<std::string>());
        }
        // The override form, such as {"LangText": {"Key": "Play"}}. The inner object need not
        // carry a type, so the check above could miss it when the recursion gets there.
        if (pNode.contains("LangText") && pNode["LangText"].is_object() && pNode["LangText"].contains("Key"))
        {
            pKeys.insert(pNode["LangText"]["Key"].get<std::string>());
        }
    }
    // Arrays and objects both count as structured, and iterating an object visits its values.
    // Scalars and null end the recursion.
    if (pNode.is_structured())
    {
        for (const auto& child : pNode)
        {
            CollectLangTextKeys(child, pKeys);
        }
    }
}

TEST(ShippedAssets, GameConfigIsUsable)
{
    const ParsedJson parsed = ParseJsonText(ReadAsset("Resources/GameConfig.json"));
    ASSERT_TRUE(parsed.Ok()) << parsed.mError;
    GameConfig config;
    ASSERT_EQ(ReadProblems(config, parsed.mValue), std::vector<std::string>{});
    EXPECT_GE(config.AllSoldierSkin.size(), 6u);
    EXPECT_GE(config.AllFortSkin.size(), 6u);
    EXPECT_GE(config.AllMonsterSkin.size(), 6u);
    EXPECT_GE(config.TotalMap, 3);
    // Strictly greater: an ad that pays the same as the normal reward fails.
    EXPECT_GT(config.AdCoinReward, config.NormalCoinReward);
    EXPECT_GT(config.MonsterSkinProgressDelta, 0);
    // The chance must lie between 0 and 100, both ends allowed.
    EXPECT_GE(config.SoldierAndFortSkinChance, 0.0f);
    EXPECT_LE(config.SoldierAndFortSkinChance, 100.0f);
    for (const auto* list : {&config.AllSoldierSkin, &config.AllFortSkin, &config.AllMonsterSkin})
    {
        // A set drops repeats, so the sizes match only when no id occurs twice: 1, 2, 2 gives 2
        // against 3.
        EXPECT_EQ(std::set<int>(list->begin(), list->end()).size(), list->size()) << "ids are unique";
    }
}

TEST(ShippedAssets, LanguageConfigHasEveryUsedKeyInAllThreeLanguages)
{
    const ParsedJson parsed = ParseJsonText(ReadAsset("Resources/LanguageConfig.json"));
    ASSERT_TRUE(parsed.Ok()) << parsed.mError;
    LanguageConfig config;
    ASSERT_EQ(ReadProblems(config, parsed.mValue), std::vector<std::string>{});
    EXPECT_FALSE(config.IsDebug);

    std::set<std::string> keys = UsedKeys();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(FORTDIG_ASSET_DIR))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
        {
            // ReadAsset puts the asset folder in front of its argument, so the path found by the
            // walk is made relative to that folder first.
            const ParsedJson file =
                ParseJsonText(ReadAsset(std::filesystem::relative(entry.path(), FORTDIG_ASSET_DIR).string()));
            CollectLangTextKeys(file.mValue, keys);
        }
    }
    for (const std::string& key : keys)
    {
        // The first item with the key is the one checked; a later item with the same key is not
        // looked at.
        const LanguageConfig::LanguageItem* found = nullptr;
        for (const auto& item : config.Items)
        {
            if (item.Key == key)
            {
                found = &item;
                break;
            }
        }
        // Fatal, because found is dereferenced below. A missing language is only an EXPECT, so the
        // gaps of a found key are reported together.
        ASSERT_NE(found, nullptr) << "no texts for \"" << key << "\"";
        for (const Lang lang : {Lang::Chinese, Lang::English, Lang::Japanese})
        {
            bool present = false;
            for (const auto& text : found->LangStrs)
            {
                // One non-empty text in the language is enough. An entry with an empty string
                // counts as missing.
                present = present || (text.LangType == lang && !text.LString.empty());
            }
            EXPECT_TRUE(present) << "\"" << key << "\" lacks " << LanguageConfig::LanguageName(lang);
        }
    }
    for (const Lang lang : {Lang::Chinese, Lang::English, Lang::Japanese})
    {
        for (const auto& item : config.Items)
        {
            if (item.Key == "Bonus")
            {
                // Each translation must keep the literal {0}. The loop cannot pass for want of a
                // "Bonus" item, since that key is in UsedKeys and was asserted above.
                EXPECT_NE(item.GetString(lang).find("{0}"), std::string::npos)
                    << LanguageConfig::LanguageName(lang);
            }
        }
    }
}

} // namespace
