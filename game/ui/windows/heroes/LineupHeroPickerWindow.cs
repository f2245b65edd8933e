using System.Collections.Generic;
using NexilEngine;

// The lineup hero picker (type 15) over a list view: the heroes that may take
// one lineup slot, each row with a detail and a select button. The lineup
// window and the unit detail window open it by type, then call Open.
public class LineupHeroPickerWindow : LineupHeroPickerBase
{
    public const string CellPath = "UI/Cells/LineupHeroCell";

    public TableView tableView;
    public GameObject cellPrefab;
    public List<HeroItemData> heroes;

    protected override void PrepareList()
    {
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        if (tableView != null)
        {
            tableView.cellForIndex = GetCell;
            tableView.numberOfCells = GetCount;
        }
    }

    public void Open(int window, int slot)
    {
        returnWindow = window;
        slotIndex = slot;
        heroes = Candidates();
        if (tableView != null)
            tableView.Reposition();
    }

    public IListItem GetCell(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(cellPrefab);
        LineupHeroCell row = cell != null ? cell.GetComponent<LineupHeroCell>() : null;
        if (row != null)
            row.slotIndex = slotIndex;
        if (cell != null && heroes != null && index >= 0 && index < heroes.Count)
            cell.SetData(heroes[index]);
        return cell;
    }

    public int GetCount(TableView view)
    {
        return heroes != null ? heroes.Count : 0;
    }

    protected override void StoreAnswer(Dictionary<string, object> data)
    {
        ReadLineup(data);
        StoreUnits(data);
    }
}
