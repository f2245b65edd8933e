using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The batch selection window (type 36) over a list view: only the rows in
// sight have cells, reused as the player scrolls, so a long list is there
// at once. Every answer of a batch request lists the rows again.
public class BatchSelectTableWindow : BatchSelectWindowBase
{
    // In RowPaths' order: equipment, shards, heroes, props, treasures; set
    // in the prefab. A row the prefab leaves unset is loaded from its path,
    // as a described prefab cannot point at another prefab.
    public GameObject[] rowPrefabs = new GameObject[0];
    public TableView tableView;
    public IList candidates;

    protected override void PrepareRows()
    {
        if (rowPrefabs == null || rowPrefabs.Length < RowPaths.Length)
            System.Array.Resize(ref rowPrefabs, RowPaths.Length);
        for (int i = 0; i < RowPaths.Length; i++)
        {
            if (rowPrefabs[i] == null)
                rowPrefabs[i] = ResourceLoader.Instance.Load(RowPaths[i]) as GameObject;
        }
        if (tableView == null)
            return;
        tableView.cellForIndex = GetRow;
        tableView.numberOfCells = GetRowCount;
    }

    protected override void OnShowFinished()
    {
        ReloadRows(null);
    }

    protected override void OnSold(int kind, Notification answer)
    {
        ReloadRows(answer);
    }

    public void ReloadRows(Notification answer)
    {
        if (qualityButton != null)
            qualityButton.SetActive(true);
        if (RowIndex(mode) >= 0)
        {
            if (mode == (int)EnumBatchSelectType.Props)
                ApplyPropsAnswer(answer);
            ClearSelection(mode);
            LoadCandidates();
            ShowQualityButton(mode);
        }
        ShowEmptyTotals();
        RefreshTotals();
        ShowResultTip(answer);
    }

    public void LoadCandidates()
    {
        candidates = Candidates(mode);
        if (tableView != null)
            tableView.Reposition();
    }

    public int GetRowCount(TableView view)
    {
        return candidates != null ? candidates.Count : 0;
    }

    public IListItem GetRow(TableView view, int index)
    {
        int prefab = RowIndex(mode);
        ListItemBase row = view.TakeOrCreateCell(prefab >= 0 && prefab < rowPrefabs.Length ? rowPrefabs[prefab] : null);
        if (row != null && candidates != null && index >= 0 && index < candidates.Count)
            FillRow(row.gameObject, mode, candidates[index]);
        return row;
    }

    // Every candidate of a chosen quality is ticked, the qualities in the
    // order chosen; the rows in sight show the new ticks.
    protected override void ApplyQualities(int kind, List<int> qualities)
    {
        IList selection = Selection(kind);
        if (selection == null)
            return;
        selection.Clear();
        foreach (int quality in qualities)
        {
            for (int i = 0; candidates != null && i < candidates.Count; i++)
            {
                object id = IdOf(candidates[i]);
                if (id != null && HasQuality(candidates[i], quality) && !selection.Contains(id))
                    selection.Add(id);
            }
        }
        if (listPanel != null)
        {
            foreach (ListItemBase row in listPanel.GetComponentsInChildren<ListItemBase>(true))
                Retick(row, selection);
        }
        RefreshTotals();
    }

    private static void Retick(ListItemBase row, IList selection)
    {
        Cell862 hero = row as Cell862;
        if (hero != null)
        {
            hero.SetUnchecked();
            if (hero.hero != null && selection.Contains(hero.hero.id))
                hero.SetChecked();
        }
        EquipSelectCell piece = row as EquipSelectCell;
        if (piece != null)
        {
            piece.Uncheck();
            if (piece.equip != null && selection.Contains(piece.equip.id))
                piece.Check();
        }
    }

    // The piece's own value, as the equipment manager keeps it.
    protected override long EquipmentYield(EquipItemData piece)
    {
        return piece.attributeValue;
    }
}
