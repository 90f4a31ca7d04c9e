#pragma once
/// UIListView<T>: a list of cells of type T cloned from a template cell. Cells are reused across loads:
/// LoadData reconfigures the first Count() cells, clones more when needed and hides the rest.
/// A concrete list view derives from it, declares ENGINE_COMPONENT and implements Count and ConfigCell.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "ui/IListView.h"
#include "ui/UIListCell.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

namespace game
{

template <class T>
requires std::is_base_of_v<UIListCell, T>
class UIListView : public engine::Component, public IListView
{
public:
    /// The cell that is cloned for every new row (may be a live, inactive object or a prefab).
    engine::Handle<engine::GameObject> mTplCell;
    /// Parent of the cells.
    engine::Handle<engine::Transform> mCtnCells;

    /// Called by prefab loading and cloning; lists mTplCell and mCtnCells. Derived classes call it first.
    void Visit(engine::FieldVisitor& pVisitor) override
    {
        Component::Visit(pVisitor);
        pVisitor.Field("mTplCell", mTplCell);
        pVisitor.Field("mCtnCells", mCtnCells);
    }

    /// Number of items to show.
    virtual int Count() = 0;
    /// Fills pCell with the item at pCell.Index().
    virtual void ConfigCell(T& pCell) = 0;

    /// Activates or deactivates the list view's own object.
    void Show(bool pShow) override { GetGameObject().SetActive(pShow); }
    /// Does nothing; views with a selection override it.
    void ClearSelection() override {}

    /// Creates the cell list on first use, then shows one configured, active cell per item and hides the
    /// rest.
    void LoadData() override
    {
        if (!mCellList)
        {
            mCellList.emplace();
        }
        const int count = Count();
        for (int index = 0; index < count; ++index)
        {
            T* cell = CellAt(index);
            if (cell == nullptr)
            {
                return; // logged by SpawnCell
            }
            cell->GetGameObject().SetActive(true);
            cell->SetIndex(index);
            ConfigCell(*cell);
        }
        HideUnused();
    }

    /// The cells made so far, in index order (empty before the first LoadData).
    std::vector<T*> Cells() const
    {
        std::vector<T*> out;
        if (mCellList)
        {
            for (const engine::Handle<T>& cell : *mCellList)
            {
                out.push_back(cell.Get());
            }
        }
        return out;
    }

protected:
    /// Clones the template under mCtnCells with local scale 1; null (and an error line) when the template is
    /// missing or has no T.
    T* SpawnCell()
    {
        const engine::GameObject* tpl = mTplCell.Get();
        if (tpl == nullptr)
        {
            engine::Debug::LogError("List view \"{}\" has no template cell.", Name());
            return nullptr;
        }
        engine::GameObject* clone = engine::Instantiate(*tpl, mCtnCells.Get(), false);
        if (clone == nullptr)
        {
            return nullptr;
        }
        clone->GetTransform().SetLocalScale(engine::Vector3(1.0f));
        T* cell = clone->GetComponent<T>();
        if (cell == nullptr)
        {
            engine::Debug::LogError("Template cell \"{}\" of list view \"{}\" lacks the cell component.",
                                    tpl->Name(), Name());
            engine::Object::Destroy(clone);
        }
        return cell;
    }

    /// Deactivates every cell at index Count() or above.
    void HideUnused()
    {
        const std::size_t count = static_cast<std::size_t>(std::max(Count(), 0));
        for (std::size_t i = count; i < mCellList->size(); ++i)
        {
            if (T* cell = (*mCellList)[i].Get())
            {
                cell->GetGameObject().SetActive(false);
            }
        }
    }

private:
    /// The cell for pIndex: the existing one, else a new clone (also replacing a destroyed one).
    T* CellAt(int pIndex)
    {
        const auto i = static_cast<std::size_t>(pIndex);
        if (i < mCellList->size())
        {
            if (T* cell = (*mCellList)[i].Get())
            {
                return cell;
            }
            T* fresh = SpawnCell();
            (*mCellList)[i] = engine::Handle<T>(fresh);
            return fresh;
        }
        T* fresh = SpawnCell();
        if (fresh != nullptr)
        {
            mCellList->push_back(engine::Handle<T>(fresh));
        }
        return fresh;
    }

    std::optional<std::vector<engine::Handle<T>>> mCellList; // absent until the first LoadData
};

} // namespace game
