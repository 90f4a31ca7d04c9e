#pragma once
/// CampTotals: one number per camp that owns at least one fort (Empty included), in the order in which a
/// fort of that camp first appears in the map's fort list.

#include "battle/forts/FortTypes.h"

#include <utility>
#include <vector>

namespace game
{

struct CampTotals
{
    /// (camp, total) in order of first appearance.
    std::vector<std::pair<FortCamp, int>> mEntries;

    /// Adds pValue to pCamp's entry, appending the entry on first sight.
    void Add(FortCamp pCamp, int pValue)
    {
        for (auto& [camp, total] : mEntries)
        {
            if (camp == pCamp)
            {
                total += pValue;
                return;
            }
        }
        mEntries.emplace_back(pCamp, pValue);
    }
    /// pCamp's total, or 0 when it owns no fort.
    int Of(FortCamp pCamp) const
    {
        for (const auto& [camp, total] : mEntries)
        {
            if (camp == pCamp)
            {
                return total;
            }
        }
        return 0;
    }
    /// Whether pCamp owns at least one fort.
    bool Has(FortCamp pCamp) const
    {
        for (const auto& entry : mEntries)
        {
            if (entry.first == pCamp)
            {
                return true;
            }
        }
        return false;
    }
};

} // namespace game
