#include "engine/backends/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine
{

namespace
{

struct ConfigDestroyer
{
    void operator()(FcConfig* pConfig) const { FcConfigDestroy(pConfig); }
};
struct PatternDestroyer
{
    void operator()(FcPattern* pPattern) const { FcPatternDestroy(pPattern); }
};
struct LangSetDestroyer
{
    void operator()(FcLangSet* pLangs) const { FcLangSetDestroy(pLangs); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDestroyer>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDestroyer>;
using LangSetPtr = std::unique_ptr<FcLangSet, LangSetDestroyer>;

const FcChar8* Text(const char* pText)
{
    return reinterpret_cast<const FcChar8*>(pText);
}

bool Covers(FcPattern* pFont, const char* pLanguage)
{
    FcLangSet* langs = nullptr;
    // The matched pattern owns the set.
    if (FcPatternGetLangSet(pFont, FC_LANG, 0, &langs) != FcResultMatch || langs == nullptr)
    {
        return false;
    }
    return FcLangSetHasLang(langs, Text(pLanguage)) == FcLangEqual;
}

} // namespace

std::optional<FontFile> FindCjkFont()
{
    // A configuration of our own rather than fontconfig's process-wide one: destroying it frees what the
    // lookup loaded, and nothing else in the process that uses fontconfig is disturbed (FcFini would be).
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    const PatternPtr pattern(FcPatternCreate());
    const LangSetPtr langs(FcLangSetCreate());
    if (!config || !pattern || !langs)
    {
        return std::nullopt;
    }
    FcLangSetAdd(langs.get(), Text("zh-cn"));
    FcLangSetAdd(langs.get(), Text("ja"));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs.get());
    FcPatternAddString(pattern.get(), FC_FAMILY, Text(kPreferredFontFamily));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());

    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch)
    {
        return std::nullopt;
    }
    // The best match is always some font; it serves only when it really has both languages.
    if (!Covers(match.get(), "zh-cn") || !Covers(match.get(), "ja"))
    {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
    {
        return std::nullopt;
    }
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch)
    {
        index = 0;
    }
    return FontFile{reinterpret_cast<const char*>(file), index};
}

} // namespace engine
