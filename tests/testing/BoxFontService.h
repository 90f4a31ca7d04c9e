#pragma once
/// BoxFontService: a font service for tests that draws every character as a solid box, so that text can
/// be checked by where its boxes land without any real font. Advances are kAdvance of the pixel size a
/// character, boxes kBoxWidth wide and kAscent tall on the baseline; "\n" starts a new line.

#include "engine/render/FontService.h"

#include <memory>
#include <string_view>

namespace testing_support
{

class BoxFontService final : public engine::IFontService
{
public:
    static constexpr float kAdvance = 0.6f;
    static constexpr float kBoxWidth = 0.5f;
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kLineHeight = 1.2f;

    BoxFontService() : mAtlas(std::make_shared<engine::Texture2D>(4, 4))
    {
        mAtlas->Fill(engine::Color::White());
        mAtlas->Apply();
    }

    engine::TextLayout Layout(std::string_view pText, int pPixelSize) override
    {
        ++mLayouts;
        const auto size = static_cast<float>(pPixelSize);
        engine::TextLayout layout;
        layout.mAscent = kAscent * size;
        layout.mDescent = kDescent * size;
        layout.mLineHeight = kLineHeight * size;
        float pen = 0.0f;
        float baseline = 0.0f;
        for (std::size_t i = 0; i < pText.size(); ++i)
        {
            const auto byte = static_cast<unsigned char>(pText[i]);
            if ((byte & 0xC0) == 0x80)
            {
                continue; // a continuation byte of the character before
            }
            if (pText[i] == '\n')
            {
                pen = 0.0f;
                baseline -= layout.mLineHeight;
                ++layout.mLines;
                continue;
            }
            layout.mGlyphs.push_back(
                {{pen, baseline, kBoxWidth * size, kAscent * size}, {0.0f, 0.0f, 1.0f, 1.0f}});
            pen += kAdvance * size;
            layout.mWidth = std::max(layout.mWidth, pen);
        }
        return layout;
    }

    std::shared_ptr<engine::Texture2D> Atlas() const override { return mAtlas; }

    /// Number of Layout calls so far.
    int mLayouts = 0;

private:
    std::shared_ptr<engine::Texture2D> mAtlas;
};

} // namespace testing_support
