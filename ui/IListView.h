#pragma once
/// IListView: what panels need from any list view, whatever its cell type.

namespace game
{

class IListView
{
public:
    virtual ~IListView() = default;
    /// Activates (true) or deactivates the list view's own object.
    virtual void Show(bool pShow) = 0;
    /// Makes one configured, active cell per item and hides the cells left over.
    virtual void LoadData() = 0;
    /// Forgets the selected item, if the view has a selection.
    virtual void ClearSelection() = 0;
};

} // namespace game
