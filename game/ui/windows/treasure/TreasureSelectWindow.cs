using System.Collections.Generic;
using NexilEngine;

// The treasure selection window (type 42) over a list view.
public class TreasureSelectWindow : TreasureSelectWindowBase
{
    public TableView table;
    public List<TreasureItemData> candidates;

    protected override void PrepareList()
    {
        if (table == null)
            return;
        table.SetUp();
        table.cellForIndex = CellAt;
        table.numberOfCells = CountCandidates;
    }

    protected override void Fill()
    {
        candidates = Candidates();
        if (table != null)
            table.Reposition();
    }

    public int CountCandidates(TableView view)
    {
        return candidates != null ? candidates.Count : 0;
    }

    public IListItem CellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(cellPrefab);
        if (cell != null && candidates != null && index >= 0 && index < candidates.Count)
            cell.SetData(candidates[index]);
        return cell;
    }
}
