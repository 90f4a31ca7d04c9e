// Cost of laying out one frame's worth of text once every glyph is in the atlas: 60 labels as a battle
// frame shows them (troop counts on the forts, the top bar, a panel in Chinese, Japanese and English), on
// the built-in font, on the CJK font file and on the rimmed board variant. The figure to read is the
// median over the repetitions, in microseconds per frame; ns_per_label divides it by the 60 labels.

#include "engine/backends/FontLookup.h"
#include "engine/backends/SdlTtfFont.h"
#include "engine/render/FallbackFont.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{

struct Label
{
    std::string mText;
    int mPixelSize = 0;
};

/// 60 labels: 36 troop counts, the top bar, and a panel's title, lines and buttons.
std::vector<Label> HudFrame()
{
    std::vector<Label> labels;
    for (int fort = 0; fort < 36; ++fort)
    {
        labels.push_back({fmt::format("{}", (fort * 37) % 180), 28});
    }
    const char* const lines[] = {
        "Level 12",
        "01:23",
        "1,250",
        "+5",
        "x2",
        "\xE7\xAC\xAC 12 \xE5\x85\xB3",                     // 第 12 关
        "\xE9\x87\x91\xE5\xB8\x81 x2",                      // 金币 x2
        "\xE5\xBC\x80\xE5\xA7\x8B\xE6\xB8\xB8\xE6\x88\x8F", // 开始游戏
        "\xE8\x83\x9C\xE5\x88\xA9\xEF\xBC\x81",             // 胜利！
        "\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x83\x88", // スタート
        "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB 12",          // レベル 12
        "\xE5\x8B\x9D\xE5\x88\xA9\xEF\xBC\x81",             // 勝利！
        "Victory!",
        "Watch a video for twice the coins",
        "New monster unlocked",
        "Skip",
        "Claim",
        "Settings",
        "Sound",
        "Vibration",
        "Privacy policy",
        "Next level",
        "Retry",
        "Ad loading...",
    };
    int size = 20;
    for (const char* line : lines)
    {
        labels.push_back({line, size});
        size = size == 48 ? 20 : size + 4;
    }
    return labels;
}

void LayOutFrame(benchmark::State& pState, engine::IFontService& pFonts)
{
    const std::vector<Label> labels = HudFrame();
    // Warm: every glyph at every size goes into the atlas once, outside the timing.
    for (const Label& label : labels)
    {
        benchmark::DoNotOptimize(pFonts.Layout(label.mText, label.mPixelSize));
    }
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : pState)
    {
        for (const Label& label : labels)
        {
            engine::TextLayout layout = pFonts.Layout(label.mText, label.mPixelSize);
            benchmark::DoNotOptimize(layout.mGlyphs.data());
        }
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - begin).count();
    pState.counters["ns_per_label"] = benchmark::Counter(
        ns / (static_cast<double>(pState.iterations()) * static_cast<double>(labels.size())));
}

void BM_HudFrameFallback(benchmark::State& pState)
{
    engine::FallbackFont fonts;
    LayOutFrame(pState, fonts);
}

void LayOutOnFontFile(benchmark::State& pState, const engine::FontOptions& pOptions)
{
    const std::optional<engine::FontFile> file = engine::FindCjkFont();
    std::unique_ptr<engine::SdlTtfFont> fonts = file ? engine::SdlTtfFont::Open(*file, pOptions) : nullptr;
    if (!fonts)
    {
        pState.SkipWithError("no CJK font found through fontconfig (package fonts-noto-cjk)");
        return;
    }
    LayOutFrame(pState, *fonts);
}

void BM_HudFrameFontFile(benchmark::State& pState)
{
    LayOutOnFontFile(pState, {});
}

void BM_HudFrameFontFileBoard(benchmark::State& pState)
{
    LayOutOnFontFile(pState, engine::FontOptions::BoardText());
}

} // namespace

BENCHMARK(BM_HudFrameFallback)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_HudFrameFontFile)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_HudFrameFontFileBoard)->Unit(benchmark::kMicrosecond)->Repetitions(9);
