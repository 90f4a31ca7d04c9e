/*
 * Looks up publisher account values by name in the current PublisherSettings.
 */
#include "publisher/StaticStringsKey.h"

#include "publisher/PublisherSettings.h"

namespace game
{

std::string StaticStringsKey::Get(std::string_view pName)
{
    return PublisherSettings::Current().Value(pName);
}

} // namespace game
