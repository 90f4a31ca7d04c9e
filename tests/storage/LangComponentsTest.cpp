/*
 * Checks how a component that shows a text and one that shows a sprite pick their content from the
 * language in use. The tests build an object, fill in the fields of its components and then run
 * one frame, because Start is what reads those fields and writes to the Text, Image or
 * RectTransform beside them. Fields, files and the language override therefore have to be in place
 * before StepFrames(1). The last two tests cover the ways in from data: a prefab in JSON and
 * creation by type name.
 */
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

#include <cstdint>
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

/// The first 24 bytes of a PNG file of pWidth by pHeight pixels: signature, IHDR length and type, size.
std::string PngStart(std::uint32_t pWidth, std::uint32_t pHeight)
{
    // The signature is 8 bytes; the escape \x89 ends at 'P' because that is no hex digit.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the three leading zero bytes, at which a plain C string would end
    // before it began.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (const std::uint32_t value : {pWidth, pHeight})
    {
        // PNG stores numbers with the highest byte first, so 64 is written as 00 00 00 40 and the
        // two sizes fill bytes 16 to 23.
        for (int shift = 24; shift >= 0; shift -= 8)
        {
            bytes += static_cast<char>((value >> shift) & 0xffu);
        }
    }
    return bytes;
}

class LangComponentsTest : public testing_support::HeadlessFixture
{
protected:
    // The base class goes first because it sets up what Files() and the registration work on. The
    // language asset has only "Items", so these tests also run on the built-in values of the other
    // members.
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterStorageComponents();
        Files().Add("Resources/LanguageConfig.json", Languages);
    }

    // Builds a 120 by 80 object showing pSprite and returns its LangImage before Start has run, so
    // the caller can still fill in the sprite list, FitSize and the anchors.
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
    // An empty mLanguage clears the override, and English is then expected. The last row shows
    // that an unknown key is displayed as it is and does not leave the placeholder standing.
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
    // English has two entries in the list below and the later one wins, unlike
    // LanguageItem::GetString, which takes the first match. Japanese has no entry, so the Image
    // keeps "UIs/Old".
    const Case cases[] = {
        {Lang::English, "UIs/Logo_en2"}, {Lang::Chinese, "UIs/Logo_zh"}, {Lang::Japanese, "UIs/Old"}};
    for (const Case& c : cases)
    {
        LanguageConfig::SetLanguageOverride(c.mLanguage);
        LangImage* lang = NewImage("UIs/Old");
        lang->mLangSprites = {
            {Lang::English, "UIs/Logo_en"}, {Lang::Chinese, "UIs/Logo_zh"}, {Lang::English, "UIs/Logo_en2"}};
        StepFrames(1);
        EXPECT_EQ(lang->GetComponent<Image>()->mSprite, c.mExpected);
        // Without FitSize the rect keeps its size.
        EXPECT_EQ(lang->GetComponent<RectTransform>()->mSizeDelta, Vector2(120.0f, 80.0f));
    }
}

TEST_F(LangComponentsTest, FitSizeGivesTheRectTheNaturalSizeOfTheSpriteShown)
{
    // The natural size is read from the first 24 bytes alone: Logo_en has nothing after them, and
    // the 40 zero bytes behind the header of Old do not matter. Short stops at 23 bytes, one too
    // few for the height. Huge has a width of 2147483648, one more than the 2147483647 PNG allows.
    Files().Add("Resources/UIs/Logo_en.png", PngStart(64, 32));
    Files().Add("Resources/UIs/Old.png", PngStart(10, 20) + std::string(40, '\0'));
    Files().Add("Resources/UIs/Text.png", "not an image, but long enough to hold a header");
    Files().Add("Resources/UIs/Short.png", PngStart(64, 32).substr(0, 23));
    Files().Add("Resources/UIs/Empty.png", PngStart(0, 32));
    Files().Add("Resources/UIs/Huge.png", PngStart(0x80000000u, 32));
    struct Case
    {
        const char* mName;
        std::string mSprite;          // the Image's sprite before Start
        Lang mLanguage;               // English has UIs/Logo_en, the others no entry
        Vector2 mAnchorMax;           // before Start; the lower-left anchor is (0.25, 0.25)
        std::optional<Vector2> mSize; // the natural size, or none when the rect keeps its own
    };
    // Only the first two rows use the list entry; the others measure the sprite the Image already
    // had. In the second row the anchors start at 0.25 and 0.75 and must end up together at 0.25,
    // so that the size delta alone gives the size of the rect.
    const Case cases[] = {
        {"the localised sprite", "UIs/Old", Lang::English, Vector2(0.25f), Vector2(64.0f, 32.0f)},
        {"stretched anchors close", "UIs/Old", Lang::English, Vector2(0.75f), Vector2(64.0f, 32.0f)},
        {"no entry: the sprite it has", "UIs/Old", Lang::Japanese, Vector2(0.25f), Vector2(10.0f, 20.0f)},
        {"no file", "UIs/Missing", Lang::Chinese, Vector2(0.25f), std::nullopt},
        {"no PNG", "UIs/Text", Lang::Chinese, Vector2(0.25f), std::nullopt},
        {"cut-off header", "UIs/Short", Lang::Chinese, Vector2(0.25f), std::nullopt},
        {"zero width", "UIs/Empty", Lang::Chinese, Vector2(0.25f), std::nullopt},
        {"width beyond the format", "UIs/Huge", Lang::Chinese, Vector2(0.25f), std::nullopt},
        {"no sprite", "", Lang::Chinese, Vector2(0.25f), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // The warnings are counted per case, so lines from earlier cases have to go first.
        Logs().Clear();
        LanguageConfig::SetLanguageOverride(c.mLanguage);
        LangImage* lang = NewImage(c.mSprite);
        lang->FitSize = true;
        lang->mLangSprites = {{Lang::English, "UIs/Logo_en"}};
        RectTransform* rect = lang->GetComponent<RectTransform>();
        rect->mAnchorMin = Vector2(0.25f);
        rect->mAnchorMax = c.mAnchorMax;
        StepFrames(1);

        if (c.mSize)
        {
            EXPECT_EQ(rect->mAnchorMax, rect->mAnchorMin);
            EXPECT_EQ(rect->mSizeDelta, *c.mSize);
            // The resulting rect is checked besides the size delta, since the two agree only when
            // the anchors coincide.
            EXPECT_EQ(Vector2(rect->GetRect().mWidth, rect->GetRect().mHeight), *c.mSize);
            EXPECT_TRUE(Logs().Texts(LogLevel::Warning).empty());
        }
        else
        {
            EXPECT_EQ(rect->mAnchorMax, c.mAnchorMax);
            EXPECT_EQ(rect->mSizeDelta, Vector2(120.0f, 80.0f));
            // A named sprite whose size cannot be read is worth one line; no sprite is not.
            const auto warnings = Logs().Texts(LogLevel::Warning);
            // This has to be an ASSERT: with no warning in the list, warnings[0] below would read
            // past its end.
            ASSERT_EQ(warnings.size(), c.mSprite.empty() ? 0u : 1u);
            if (!c.mSprite.empty())
            {
                EXPECT_NE(warnings[0].find("\"" + c.mSprite + "\""), std::string::npos) << warnings[0];
            }
        }
    }
}

TEST_F(LangComponentsTest, LangImageReadsAndClonesItsSpriteList)
{
    // An entry is split at its first colon, so "Japanese:UIs/Logo:ja" gives Japanese and the
    // sprite "UIs/Logo:ja". The entry with an unknown language and the one without a colon are
    // dropped, each named in the log, which leaves two of four.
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
    // Checked before the frame runs, so the list must have come with the clone and not from Start.
    ASSERT_EQ(clone->GetComponent<LangImage>()->mLangSprites.size(), 2u);
    StepFrames(1);
    EXPECT_EQ(clone->GetComponent<Image>()->mSprite, "UIs/Logo:ja");
}

TEST_F(LangComponentsTest, RegistrationMakesBothTypesCreatableByName)
{
    EXPECT_TRUE(ComponentRegistry::IsRegistered("LangText"));
    EXPECT_TRUE(ComponentRegistry::IsRegistered("LangImage"));
    // The created component is owned by the temporary that Create returns, so its pointer is only
    // compared with null here and not kept.
    EXPECT_NE(dynamic_cast<LangText*>(ComponentRegistry::Create("LangText").get()), nullptr);
}

} // namespace
