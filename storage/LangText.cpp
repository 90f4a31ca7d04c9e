/*
 * Replaces the text of the Text beside it once, at Start, with the entry for Key in the current
 * language; a key without an entry is shown as it stands.
 */
#include "storage/LangText.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/Text.h"
#include "storage/LanguageConfig.h"

namespace game
{

using namespace engine;

void LangText::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("Key", Key);
}

void LangText::Start()
{
    Text* text = GetComponent<Text>();
    if (text == nullptr)
    {
        Debug::LogWarning("LangText on \"{}\" has no Text to localise (key \"{}\").", Name(), Key);
        return;
    }
    text->mText = LanguageConfig::Instance().GetText(Key);
}

} // namespace game
