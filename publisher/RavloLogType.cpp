/*
 * Names a single flag for log texts; a combined GA | Tenjin gives "65".
 */
#include "publisher/RavloLogType.h"

namespace game
{

std::string RavloLogTypeName(RavloLogType pValue)
{
    switch (pValue)
    {
    case RavloLogType::GA:
        return "GA";
    case RavloLogType::Tenjin:
        return "Tenjin";
    }
    return std::to_string(static_cast<int>(pValue));
}

} // namespace game
