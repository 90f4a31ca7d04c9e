#include "tests/testing/HeadlessFixture.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/Text.h"
#include "storage/LangImage.h"
#include "storage/LangText.h"
#include "storage/LanguageConfig.h"
#include "storage/StorageRegistration.h"

#include <optional>
#include <string>

using namespace engine;
using namespace game;

namespace
{

using Lang = LanguageConfig::LanguageType;

constexpr const char* Languages = R"({"Items": [
    {"Key": "Win", "LangStrs": [{"LangType": "Chinese", "LString": "胜利！"},
                                {"LangType": "English", "LString": "Victory!"},
                                {"LangType": "Japanese", "LString": "勝利！"}]}]})";

class LangComponentsTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterStorageComponents();
        Files().Add("Resources/LanguageConfig.json", Languages);
    }

    LangImage* NewImage(const std::string& pSprite)
    {
        GameObject* go = NewObject("Logo");
        go->AddComponent<RectTransform>()->mSizeDelta = Vector2(120.0f, 80.0f);
        go->AddComponent<Image>()->mSprite = pSprite;
        return go->AddComponent<LangImage>();
    }
};

TEST_F(LangComponentsTest, LangTextShowsTheTextOfItsKeyWhenItStarts)
{
    struct Case
    {
        std::optional<Lang> mLanguage;
        const char* mKey;
        const char* mExpected;
    };
    const Case cases[] = {{std::nullopt, "Win", "Victory!"},
                          {Lang::Japanese, "Win", "勝利！"},
                          {Lang::Chinese, "Win", "胜利！"},
                          {std::nullopt, "Missing", "Missing"}};
    for (const Case& c : cases)
    {
        LanguageConfig::SetLanguageOverride(c.mLanguage);
        GameObject* go = NewObject("Label");
        Text* text = go->AddComponent<Text>();
        text->mText = "placeholder";
        go->AddComponent<LangText>()->Key = c.mKey;
        EXPECT_EQ(text->mText, "placeholder"); // not before Start
        StepFrames(1);
        EXPECT_EQ(text->mText, c.mExpected) << c.mKey;
    }
}

TEST_F(LangComponentsTest, LangTextWithoutTextWarns)
{
    NewObject("Bare")->AddComponent<LangText>()->Key = "Win";
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains("LangText on \"Bare\" has no Text"));
}

TEST_F(LangComponentsTest, LangImageTakesTheLastSpriteOfTheLanguageInUse)
{
    struct Case
    {
        std::optional<Lang> mLanguage;
        const char* mExpected;
    };
    const Case cases[] = {
        {Lang::English, "UIs/Logo_en2"}, {Lang::Chinese, "UIs/Logo_zh"}, {Lang::Japanese, "UIs/Old"}};
    for (const Case& c : cases)
    {
        LanguageConfig::SetLanguageOverride(c.mLanguage);
        LangImage* lang = NewImage("UIs/Old");
        lang->FitSize = true;
        lang->mLangSprites = {
            {Lang::English, "UIs/Logo_en"}, {Lang::Chinese, "UIs/Logo_zh"}, {Lang::English, "UIs/Logo_en2"}};
        StepFrames(1);
        EXPECT_EQ(lang->GetComponent<Image>()->mSprite, c.mExpected);
        // Sprites carry no pixel size yet: the rect keeps its size.
        EXPECT_EQ(lang->GetComponent<RectTransform>()->mSizeDelta, Vector2(120.0f, 80.0f));
    }
}

TEST_F(LangComponentsTest, LangImageReadsAndClonesItsSpriteList)
{
    Files().Add("Resources/Prefabs/Logo.json", R"({"components": [
        {"type": "Image", "mSprite": "UIs/Old"},
        {"type": "LangImage", "FitSize": true,
         "mLangSprites": ["English:UIs/Logo_en", "Klingon:UIs/Logo_tlh", "Japanese:UIs/Logo:ja", "nocolon"]}]})");
    const Handle<GameObject> prefab = Resources::Load<GameObject>("Prefabs/Logo");
    ASSERT_TRUE(prefab);
    const LangImage* original = prefab->GetComponent<LangImage>();
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->FitSize);
    ASSERT_EQ(original->mLangSprites.size(), 2u);
    EXPECT_EQ(original->mLangSprites[0].LangType, Lang::English);
    EXPECT_EQ(original->mLangSprites[0].LSprite, "UIs/Logo_en");
    EXPECT_EQ(original->mLangSprites[1].LangType, Lang::Japanese);
    EXPECT_EQ(original->mLangSprites[1].LSprite, "UIs/Logo:ja");
    EXPECT_TRUE(Logs().Contains("\"Klingon:UIs/Logo_tlh\""));
    EXPECT_TRUE(Logs().Contains("\"nocolon\""));

    LanguageConfig::SetLanguageOverride(Lang::Japanese);
    GameObject* clone = Instantiate(*prefab);
    ASSERT_NE(clone, nullptr);
    ASSERT_EQ(clone->GetComponent<LangImage>()->mLangSprites.size(), 2u);
    StepFrames(1);
    EXPECT_EQ(clone->GetComponent<Image>()->mSprite, "UIs/Logo:ja");
}

TEST_F(LangComponentsTest, RegistrationMakesBothTypesCreatableByName)
{
    EXPECT_TRUE(ComponentRegistry::IsRegistered("LangText"));
    EXPECT_TRUE(ComponentRegistry::IsRegistered("LangImage"));
    EXPECT_NE(dynamic_cast<LangText*>(ComponentRegistry::Create("LangText").get()), nullptr);
}

} // namespace
