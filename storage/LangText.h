#pragma once
/// LangText: localises the Text on its object when the component starts.

#include "engine/core/Component.h"

#include <string>

namespace game
{

class LangText : public engine::Component
{
    ENGINE_COMPONENT(LangText)
public:
    // NOLINTBEGIN(readability-identifier-naming): field name shared with the panel layouts.
    /// Text key in LanguageConfig.
    std::string Key;
    // NOLINTEND(readability-identifier-naming)

    /// Called by prefab loading and cloning; lists Key.
    void Visit(engine::FieldVisitor& pVisitor) override;
    /// Sets the Text on the same object to LanguageConfig's text of Key (a warning when there is no Text).
    void Start() override;
};

} // namespace game
