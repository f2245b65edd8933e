using System.Collections.Generic;
using NexilEngine;

// The treasure material window (type 46) over a list view: only the rows in
// sight have cells, reused as the player scrolls.
public class TreasureMaterialWindow : TreasureMaterialWindowBase
{
    public TableView table;
    public List<TreasureItemData> rows;

    protected override void PrepareList()
    {
        if (table == null)
            return;
        table.SetUp();
        table.cellForIndex = CellAt;
        table.numberOfCells = CountRows;
    }

    protected override void Fill()
    {
        int picked;
        rows = Rows(out picked);
        if (table != null)
            table.Reposition();
    }

    public int CountRows(TableView view)
    {
        return rows != null ? rows.Count : 0;
    }

    public IListItem CellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(cellPrefab);
        TreasureListCell row = cell != null ? cell.GetComponent<TreasureListCell>() : null;
        if (row != null && rows != null && index >= 0 && index < rows.Count)
            row.SetData(TreasureListCell.MaterialMode, rows[index]);
        return cell;
    }
}
