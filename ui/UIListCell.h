#pragma once
/// UIListCell: one row of a UIListView; knows which item of the data it shows.

#include "engine/core/Component.h"

#include <cstdint>

namespace game
{

class UIListCell : public engine::Component
{
    ENGINE_COMPONENT(UIListCell)
public:
    /// Called by prefab loading and cloning; lists mIndex.
    void Visit(engine::FieldVisitor& pVisitor) override;

    /// Index of the item shown, set by the list view before it configures the cell.
    int Index() const { return mIndex; }
    /// Sets the index of the item shown.
    void SetIndex(int pIndex) { mIndex = pIndex; }

private:
    std::int32_t mIndex = 0;
};

} // namespace game
