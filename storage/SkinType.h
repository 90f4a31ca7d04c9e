#pragma once
/// SkinType: the three kinds of skin the player record keeps (equipped id and owned list for each).

namespace game
{

enum class SkinType
{
    Soldier,
    Fort,
    Monster,
};

} // namespace game
