/*
 * Checks the two components that adapt an object to the language in use: LangText puts the text of
 * its key into the Text beside it, and LangImage puts a sprite into the Image beside it and can
 * fit the rect to that sprite. Both do their work at Start, so a test builds the object, sets the
 * fields and the language override, and only then steps a frame. The last tests cover reading a
 * LangImage from a prefab, cloning it and creating both types by name.
 */
#include "tests/testing/HeadlessFixture.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/uikit/Image.h"
#include "engine/uikit/RectTransform.h"
#include "engine/uikit/SpriteLibrary.h"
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

// Names no default or debug language; without an override the tests expect the English text.
constexpr const char* Languages = R"({"Items": [
    {"Key": "Win", "LangStrs": [{"LangType": "Chinese", "LString": "胜利！"},
                                {"LangType": "English", "LString": "Victory!"},
                                {"LangType": "Japanese", "LString": "勝利！"}]}]})";

/// The first 24 bytes of a PNG file of pWidth by pHeight pixels: signature, IHDR length and type, size.
std::string PngStart(std::uint32_t pWidth, std::uint32_t pHeight)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length of 8 is needed since the literal begins with NUL bytes, at which the
    // string would otherwise end. The IHDR data is 13 bytes long, hence 0x0d.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (const std::uint32_t value : {pWidth, pHeight})
    {
        // PNG stores numbers with the highest byte first: a width of 10 becomes 00 00 00 0a. Two
        // numbers of 4 bytes after the 16 bytes above make 24.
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
    // The component types must be registered before a prefab names them, and the texts must be in
    // place before the language configuration is first read.
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        RegisterStorageComponents();
        Files().Add("Resources/LanguageConfig.json", Languages);
    }

    // An object with a 120 by 80 rect, an Image showing pSprite and a LangImage. Nothing is
    // applied until the next frame, so the caller can still fill in the returned component, which
    // its object owns.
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
    // An unknown key is shown as it is, so "Missing" replaces the placeholder too.
    const Case cases[] = {{std::nullopt, "Win", "Victory!"},
                          {Lang::Japanese, "Win", "勝利！"},
                          {Lang::Chinese, "Win", "胜利！"},
                          {std::nullopt, "Missing", "Missing"}};
    for (const Case& c : cases)
    {
        // A new object for each case, with the override set first, because the text is chosen at
        // Start.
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
    // English has two entries in the list below and the later one, UIs/Logo_en2, wins. Japanese
    // has none, so the Image keeps UIs/Old.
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

TEST_F(LangComponentsTest, FitSizeGivesTheRectTheSizeOfTheTextureOfTheSpriteShown)
{
    // The game's sprites are drawn by code: none of these has a file, and an image file that happens to
    // share a sprite's path is not what is drawn, so its header does not count.
    Files().Add("Resources/UIs/Old.png", PngStart(10, 20) + std::string(40, '\0'));
    struct Case
    {
        const char* mName;
        std::string mSprite; // the Image's sprite before Start
        Lang mLanguage;      // English has UIs/Logo_en, the others no entry
        Vector2 mAnchorMax;  // before Start; the lower-left anchor is (0.25, 0.25)
        std::string mShown;  // whose texture gives the size; empty: the rect keeps its own
    };
    // The stretched case starts with anchors from 0.25 to 0.75, which fitting must close onto the
    // lower-left one. The Japanese case has the misleading 10 by 20 file beside its sprite, so a
    // size taken from that header would fail.
    const Case cases[] = {
        {"the localised sprite", "UIs/Old", Lang::English, Vector2(0.25f), "UIs/Logo_en"},
        {"stretched anchors close", "UIs/Old", Lang::English, Vector2(0.75f), "UIs/Logo_en"},
        {"no entry: the sprite it has", "UIs/Old", Lang::Japanese, Vector2(0.25f), "UIs/Old"},
        {"a round sprite", "UIs/UISprites/Coin", Lang::Chinese, Vector2(0.25f), "UIs/UISprites/Coin"},
        {"no sprite", "", Lang::Chinese, Vector2(0.25f), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Each case checks that fitting logs no warning, so lines of earlier cases must be gone.
        Logs().Clear();
        LanguageConfig::SetLanguageOverride(c.mLanguage);
        LangImage* lang = NewImage(c.mSprite);
        lang->FitSize = true;
        lang->mLangSprites = {{Lang::English, "UIs/Logo_en"}};
        RectTransform* rect = lang->GetComponent<RectTransform>();
        rect->mAnchorMin = Vector2(0.25f);
        rect->mAnchorMax = c.mAnchorMax;
        StepFrames(1);

        EXPECT_TRUE(Logs().Texts(LogLevel::Warning).empty());
        // Without a sprite there is no texture to measure: anchors and size must both be left
        // alone.
        if (c.mShown.empty())
        {
            EXPECT_EQ(rect->mAnchorMax, c.mAnchorMax);
            EXPECT_EQ(rect->mSizeDelta, Vector2(120.0f, 80.0f));
            continue;
        }
        // The expected size is taken from the sprite library, not written out as numbers, so the
        // test still holds when a sprite is drawn at another size.
        const Sprite* drawn = SpriteLibrary::Current().Find(c.mShown);
        ASSERT_TRUE(drawn != nullptr && drawn->mTexture);
        const Vector2 texels(static_cast<float>(drawn->mTexture->Width()),
                             static_cast<float>(drawn->mTexture->Height()));
        ASSERT_NE(texels, Vector2(120.0f, 80.0f)) << "the fixture's rect must differ from the texture";
        EXPECT_EQ(rect->mAnchorMax, rect->mAnchorMin);
        EXPECT_EQ(rect->mSizeDelta, texels);
        // The resulting rect is checked as well as mSizeDelta, since the two agree only once the
        // anchors have been closed.
        EXPECT_EQ(Vector2(rect->GetRect().mWidth, rect->GetRect().mHeight), texels);
    }
}

TEST_F(LangComponentsTest, LangImageReadsAndClonesItsSpriteList)
{
    // Each entry is split at its first colon, so "Japanese:UIs/Logo:ja" gives the sprite
    // UIs/Logo:ja. The unknown language and the entry without a colon are dropped and named in the
    // log, which leaves two of four in their order.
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

    // Set before the clone starts. The clone can show the Japanese sprite only if the list was
    // copied along with the component.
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
    // The cast shows that the name leads to the right type and not merely to some component.
    EXPECT_NE(dynamic_cast<LangText*>(ComponentRegistry::Create("LangText").get()), nullptr);
}

} // namespace
