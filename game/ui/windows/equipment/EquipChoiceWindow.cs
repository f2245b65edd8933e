using System.Collections.Generic;
using NexilEngine;

// The equipment choice (type 31) over a list view: only the rows in sight
// have cells, reused as the player scrolls. The cells reach this form by type.
public class EquipChoiceWindow : EquipChoiceWindowBase
{
    public TableView table;
    public List<EquipItemData> candidates;

    protected override void PrepareList()
    {
        if (table == null)
            return;
        table.cellForIndex = CellAt;
        table.numberOfCells = Count;
    }

    protected override void Fill()
    {
        candidates = Candidates();
        if (table != null)
            table.Reposition();
    }

    public IListItem CellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(cellPrefab);
        if (cell != null && candidates != null && index >= 0 && index < candidates.Count)
            cell.SetData(candidates[index]);
        return cell;
    }

    public int Count(TableView view)
    {
        return candidates != null ? candidates.Count : 0;
    }
}
