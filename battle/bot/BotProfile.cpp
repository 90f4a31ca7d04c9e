#include "battle/bot/BotProfile.h"

#include <array>

namespace game
{

namespace
{

// clang-format off
const std::array<BotProfile, 3> kProfiles{{
    // name       react s     jitter one road weaker neutrals plate reinforce concentrate counter turn guard
    {"new",       1.0f, 2.0f, 0.12f, true,    true,  false,   0.0f, -1,       false,      false,  0.0f},
    {"regular",   0.5f, 1.0f, 0.10f, false,   false, true,    2.5f, 12,       false,      false,  0.0f},
    {"expert",    0.3f, 0.6f, 0.08f, false,   false, true,    2.5f, 15,       true,       true,   1.5f},
}};
// clang-format on

} // namespace

const BotProfile* BotProfile::Find(std::string_view pName)
{
    for (const BotProfile& profile : kProfiles)
    {
        if (profile.mName == pName)
        {
            return &profile;
        }
    }
    return nullptr;
}

std::vector<std::string> BotProfile::Names()
{
    std::vector<std::string> names;
    for (const BotProfile& profile : kProfiles)
    {
        names.emplace_back(profile.mName);
    }
    return names;
}

} // namespace game
