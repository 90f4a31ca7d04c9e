#pragma once
/// SkinListBase<TCell>: what the three skin lists share: the skin ids shown, the selected cell, the grid
/// the cells are laid out on, and putting the equipped skin back on the home model when the selection
/// is cleared. The lists derive from it and decide what a click does.

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/uikit/RectTransform.h"
#include "game/skins/SkinKind.h"
#include "ui/UIListView.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace game
{

template <class TCell> class SkinListBase : public UIListView<TCell>
{
public:
    /// The skin ids shown, in order.
    std::vector<std::int32_t> mSkinList;
    /// Index of the selected cell; -1 = none.
    std::int32_t mCurrentIndex = -1;
    /// Cells per row of the grid.
    std::int32_t mColumns = 3;
    /// Anchored position of the first cell.
    engine::Vector2 mFirstCell{0.0f, 0.0f};
    /// Offset from one column to the next (x) and one row to the next (y).
    engine::Vector2 mCellStep{0.0f, 0.0f};

    /// Called by prefab loading and cloning; lists the grid fields after the list view's own.
    void Visit(engine::FieldVisitor& pVisitor) override
    {
        UIListView<TCell>::Visit(pVisitor);
        pVisitor.Field("mColumns", mColumns);
        pVisitor.Field("mFirstCell", mFirstCell);
        pVisitor.Field("mCellStep", mCellStep);
    }

    /// The kind of skin listed.
    virtual const SkinKind& Kind() const = 0;
    /// Runs when cell pIndex is clicked.
    virtual void OnClickCell(int pIndex) = 0;

    /// Number of skins shown.
    int Count() override { return static_cast<int>(mSkinList.size()); }
    /// Sets the skins shown (shown by the next LoadData).
    void Init(std::vector<std::int32_t> pList) { mSkinList = std::move(pList); }
    /// No selection; the cells show it, and the home model goes back to the equipped skin.
    void ClearSelection() override
    {
        mCurrentIndex = -1;
        this->LoadData();
        Kind().Preview(Kind().Equipped());
    }

    /// The cell at pIndex, or null before it was made.
    TCell* CellAt(int pIndex) const
    {
        const std::vector<TCell*> cells = this->Cells();
        return pIndex >= 0 && static_cast<std::size_t>(pIndex) < cells.size() ? cells[pIndex] : nullptr;
    }

protected:
    /// Places pCell on the grid and points its click at OnClickCell; the derived list then refreshes it.
    void PlaceCell(TCell& pCell)
    {
        const int columns = mColumns > 0 ? mColumns : 1;
        const int index = pCell.Index();
        if (auto* rect = pCell.template GetComponent<engine::RectTransform>())
        {
            const int column = index % columns;
            const int row = index / columns;
            rect->mAnchoredPosition = mFirstCell + engine::Vector2(static_cast<float>(column) * mCellStep.x,
                                                                   static_cast<float>(row) * mCellStep.y);
        }
        const engine::Handle<SkinListBase> self(this);
        pCell.DelClick = [self](int pIndex)
        {
            if (SkinListBase* list = self.Get())
            {
                list->OnClickCell(pIndex);
            }
        };
    }

    /// Whether pIndex names a skin of the list.
    bool InRange(int pIndex) const
    {
        return pIndex >= 0 && static_cast<std::size_t>(pIndex) < mSkinList.size();
    }
};

} // namespace game
