using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The pack window (type 38) with every row placed by the window: the first
// four rows of a tab slide in from the right, the others follow one a frame
// behind the input block, which closes one frame after the last. An item
// with nothing left gets no row (its place stays empty). Item rows are kept
// by config id, so that a changed count updates its row alone.
public class PackSlideWindow : PackWindowBase
{
    public const int SlidingRows = 4;
    public const float PropsRowStep = 105f;
    public const float TreasureRowStep = 98f;
    public const float KeyEffectDelay = 0.54f;

    public UIGridLayout propsGrid;
    public GameObject propsCellPrefab;
    public GameObject treasureCellPrefab;
    public Dictionary<int, BagPropsCellUI> propsCells;
    public float treasureListStart = 96.6f;
    // While rows are added one a frame the input block is open.
    public bool filling;

    protected override void PrepareLists()
    {
        propsScroll = propsView != null ? propsView.GetComponent<UIDragScrollPanel>() : null;
        treasuresScroll = treasuresView != null ? treasuresView.GetComponent<UIDragScrollPanel>() : null;
        propsCells = new Dictionary<int, BagPropsCellUI>();
        propsCellPrefab = ResourceLoader.Instance.Load(PackWindow.PropsCellPath) as GameObject;
        treasureCellPrefab = ResourceLoader.Instance.Load(PackWindow.TreasureCellPath) as GameObject;
    }

    // Closed in the middle of a fill, the window closes the block it opened:
    // it would otherwise hold every touch of the game.
    public override void Hide()
    {
        EndFill();
        base.Hide();
    }

    public override void SetHidden()
    {
        EndFill();
        ClearProps();
        ClearTreasures();
        base.SetHidden();
    }

    protected override void StopWork()
    {
        StopAllCoroutines();
        EndFill();
    }

    protected override void ShowProps()
    {
        ClearTreasures();
        TreasureViews.Show(propsView, true);
        TreasureViews.Show(treasuresView, false);
        FillProps();
    }

    protected override void ShowTreasures()
    {
        ClearProps();
        TreasureViews.Show(treasuresView, true);
        TreasureViews.Show(propsView, false);
        FillTreasures();
    }

    private void BeginFill()
    {
        UIManager.Instance.OpenSecondWaitingWindow();
        filling = true;
        StopAllCoroutines();
    }

    private void EndFill()
    {
        if (!filling)
            return;
        filling = false;
        UIManager.Instance.CloseSecondWaitingWindow();
    }

    public void FillProps()
    {
        BeginFill();
        ClearProps();
        MoveBack(propsScroll, propsPosition);
        List<PropsItemData> entries = bagManager != null ? bagManager.GetSortedProps() : new List<PropsItemData>();
        for (int i = 0; i < SlidingRows && i < entries.Count; i++)
        {
            if (entries[i].count != 0)
                WindowList.SlideIn(AddPropsRow(entries[i], -PropsRowStep * i), i);
        }
        StartCoroutine(AddRemainingRows(entries, true));
    }

    public void FillTreasures()
    {
        BeginFill();
        ClearTreasures();
        MoveBack(treasuresScroll, treasuresPosition);
        List<TreasureItemData> entries = bagManager != null ? bagManager.GetSortedTreasures() : new List<TreasureItemData>();
        for (int i = 0; i < SlidingRows && i < entries.Count; i++)
            WindowList.SlideIn(AddTreasureRow(entries[i], treasureListStart - TreasureRowStep * i), i);
        StartCoroutine(AddRemainingRows(entries, false));
    }

    // The rows past the sliding ones, one a frame; the block closes a frame
    // after the last.
    private IEnumerator AddRemainingRows(IList entries, bool props)
    {
        for (int i = SlidingRows; i < entries.Count; i++)
        {
            if (props)
            {
                PropsItemData entry = (PropsItemData)entries[i];
                if (entry.count == 0)
                    continue;
                AddPropsRow(entry, -PropsRowStep * i);
            }
            else
            {
                AddTreasureRow((TreasureItemData)entries[i], treasureListStart - TreasureRowStep * i);
            }
            yield return new WaitForSeconds(0f);
        }
        EndFill();
    }

    private GameObject AddPropsRow(PropsItemData entry, float y)
    {
        GameObject row = AddRow(propsGrid != null ? propsGrid.gameObject : null, propsCellPrefab, entry, y);
        BagPropsCellUI cell = row != null ? row.GetComponent<BagPropsCellUI>() : null;
        if (cell == null)
            return row;
        WireUseButton(cell, entry);
        if (!propsCells.ContainsKey(entry.configId))
            propsCells.Add(entry.configId, cell);
        return row;
    }

    private GameObject AddTreasureRow(TreasureItemData treasure, float y)
    {
        return AddRow(treasuresView != null ? treasuresView.gameObject : null, treasureCellPrefab, treasure, y);
    }

    private static GameObject AddRow(GameObject parent, GameObject prefab, object entry, float y)
    {
        if (parent == null || prefab == null)
            return null;
        GameObject row = UITools.AddChild(parent, prefab);
        if (row == null)
            return null;
        ListItemBase cell = row.GetComponent<ListItemBase>();
        if (cell != null)
            cell.SetData(entry);
        row.transform.localPosition = new Vector3(0f, y, 0f);
        return row;
    }

    public void ClearProps()
    {
        if (propsCells != null)
            propsCells.Clear();
        if (propsView == null)
            return;
        foreach (BagPropsCellUI cell in propsView.GetComponentsInChildren<BagPropsCellUI>(true))
            DestroyImmediate(cell.gameObject);
    }

    public void ClearTreasures()
    {
        if (treasuresView == null)
            return;
        foreach (BagTreasureCellUI cell in treasuresView.GetComponentsInChildren<BagTreasureCellUI>(true))
            DestroyImmediate(cell.gameObject);
    }

    // The item's row follows its count, or goes with its last one; an item
    // without a row gets none.
    protected override void OnPropsEntryChanged(int configId)
    {
        BagPropsCellUI cell;
        if (propsCells == null || !propsCells.TryGetValue(configId, out cell))
            return;
        PropsItemData item = bagManager != null ? bagManager.GetProps(configId) : null;
        if (item == null)
        {
            propsCells.Remove(configId);
            if (cell != null)
                DestroyImmediate(cell.gameObject);
        }
        else if (cell != null)
        {
            cell.SetData(item);
        }
        if (propsGrid != null)
            propsGrid.Arrange();
    }

    protected override IEnumerator UseResultRoutine(bool afterKeyEffect)
    {
        yield return new WaitForSeconds(afterKeyEffect ? KeyEffectDelay : 0f);
        ShowUseResult();
    }
}
