/*
 * Lowers a rectangle's top edge once, in Awake, when the device counts as a notch phone. The model
 * name is asked first, and the screen's aspect decides only when the name gives no verdict.
 */
#include "ui/effects/XAdaptor.h"

#include "engine/core/Engine.h"
#include "engine/resources/FieldVisitor.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace game
{

using namespace engine;

namespace
{

/// Height over width of the notch phones' screens (812:375).
constexpr float kNotchAspect = 2.1653333f;
constexpr float kAspectTolerance = 0.01f;

/// pText as a whole decimal integer (surrounding spaces and a leading '+' allowed), else none.
std::optional<int> ParseInt(std::string_view pText)
{
    while (!pText.empty() && std::isspace(static_cast<unsigned char>(pText.front())) != 0)
    {
        pText.remove_prefix(1);
    }
    while (!pText.empty() && std::isspace(static_cast<unsigned char>(pText.back())) != 0)
    {
        pText.remove_suffix(1);
    }
    // from_chars takes a leading '-' but no '+', so the plus is dropped here. In "+-5" it stays,
    // and the parse fails.
    if (pText.size() > 1 && pText.front() == '+' && pText[1] != '-')
    {
        pText.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(pText.data(), pText.data() + pText.size(), value);
    // The end check refuses trailing characters, so "12x" gives none rather than 12.
    if (pText.empty() || error != std::errc{} || end != pText.data() + pText.size())
    {
        return std::nullopt;
    }
    return value;
}

/// The model's verdict by name; none when the name decides nothing.
std::optional<bool> ByModel(std::string_view pModel)
{
    constexpr std::string_view kPhone = "iPhone";
    if (pModel.find(kPhone) == std::string_view::npos)
    {
        return std::nullopt;
    }
    // Cuts out every occurrence of the phone name, leaving the numbers: "iPhone12,8" becomes
    // "12,8".
    std::string rest;
    for (std::size_t at = 0; at < pModel.size();)
    {
        if (pModel.substr(at, kPhone.size()) == kPhone)
        {
            at += kPhone.size();
            continue;
        }
        rest.push_back(pModel[at]);
        ++at;
    }
    const std::size_t comma = rest.find(',');
    if (comma == std::string::npos)
    {
        return std::nullopt;
    }
    const std::string_view view(rest);
    const std::size_t nextComma = view.find(',', comma + 1);
    const std::optional<int> major = ParseInt(view.substr(0, comma));
    // Takes only the text between the first and second comma, or up to the end when there is no
    // second one.
    const std::optional<int> minor = ParseInt(view.substr(
        comma + 1, nextComma == std::string_view::npos ? std::string_view::npos : nextComma - comma - 1));
    if (!major || !minor)
    {
        return std::nullopt;
    }
    if (*major == 12)
    {
        return *minor != 8; // iPhone12,8 is the second SE, without a notch
    }
    if (*major == 10)
    {
        if (*minor == 3 || *minor == 6)
        {
            return true;
        }
        // Major 10 covers phones with and without a notch, so the other minors are left to the
        // aspect test.
        return std::nullopt;
    }
    if (*major > 10)
    {
        return true;
    }
    return std::nullopt;
}

} // namespace

void XAdaptor::Visit(FieldVisitor& pVisitor)
{
    Component::Visit(pVisitor);
    pVisitor.Field("OffsetY", OffsetY);
}

void XAdaptor::Awake()
{
    mRect = Handle<RectTransform>(GetComponent<RectTransform>());
    RectTransform* rect = mRect.Get();
    if (rect == nullptr || !IsIphoneX())
    {
        return;
    }
    // Sets the offset rather than adding to it, so the layout's own top offset is replaced.
    rect->SetOffsetMax({rect->OffsetMax().x, -OffsetY});
}

bool XAdaptor::IsIphoneX()
{
    const Engine& engine = Engine::Get();
    return IsNotchPhone(engine.GetDevice().DeviceModel(), engine.ScreenSize());
}

bool XAdaptor::IsNotchPhone(std::string_view pModel, Vector2 pScreenSize)
{
    if (const std::optional<bool> verdict = ByModel(pModel))
    {
        return *verdict;
    }
    // Guards the division below. The ratio is height over width, so a 812 x 375 landscape screen
    // gives 0.46 and does not match.
    if (pScreenSize.x <= 0.0f)
    {
        return false;
    }
    return std::fabs(pScreenSize.y / pScreenSize.x - kNotchAspect) <= kAspectTolerance;
}

} // namespace game
