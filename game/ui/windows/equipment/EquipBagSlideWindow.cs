using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The equipment bag (type 30) with every row placed by the window: the
// first four rows of a tab slide in from the right, the others follow one a
// frame, and touches are held off until the last is placed. Tabs, capacity,
// sale, badge and composing are the list view form's; it marks no new piece.
public class EquipBagSlideWindow : EquipBagWindowBase
{
    public const int SlidingRows = 4;
    public const float RowStep = 98f;
    public const float RowInterval = 0.1f;

    public UIWidgetPanel equipListParent;
    public UIWidgetPanel shardListParent;
    public GameObject equipCellPrefab;
    public GameObject shardCellPrefab;
    // While rows are added one a frame the input block is open.
    public bool filling;

    protected override void FindScrollPanels()
    {
        equipScroll = equipListParent != null ? equipListParent.GetComponent<UIDragScrollPanel>() : null;
        shardScroll = shardListParent != null ? shardListParent.GetComponent<UIDragScrollPanel>() : null;
    }

    protected override void PrepareLists()
    {
        equipCellPrefab = ResourceLoader.Instance.Load(EquipBagWindow.EquipCellPath) as GameObject;
        shardCellPrefab = ResourceLoader.Instance.Load(EquipBagWindow.ShardCellPath) as GameObject;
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
        base.SetHidden();
    }

    protected override void FillTab(int tab)
    {
        if (equipManager == null)
            return;
        bool pieces = tab == (int)EnumEquipListMode.Pieces;
        ClearRows(pieces ? shardListParent : equipListParent);
        IList entries = pieces ? (IList)equipManager.GetSortedEquips() : equipManager.GetSortedShards();
        Fill(pieces ? equipListParent : shardListParent, pieces ? equipCellPrefab : shardCellPrefab, entries);
    }

    private void Fill(UIWidgetPanel parent, GameObject prefab, IList entries)
    {
        UIManager.Instance.OpenSecondWaitingWindow();
        filling = true;
        StopAllCoroutines();
        ClearRows(parent);
        if (parent == null || prefab == null)
        {
            EndFill();
            return;
        }
        UIDragScrollPanel drag = parent.GetComponent<UIDragScrollPanel>();
        float y = ScreenAdapter.GetEdgeOffset(parent, drag, prefab);
        int sliding = System.Math.Min(entries.Count, SlidingRows);
        for (int i = 0; i < sliding; i++)
        {
            WindowList.SlideIn(AddRow(parent, prefab, entries[i], y), i);
            y -= RowStep;
        }
        StartCoroutine(AddRemainingRows(parent, prefab, entries, sliding, y));
    }

    private IEnumerator AddRemainingRows(UIWidgetPanel parent, GameObject prefab, IList entries, int first, float y)
    {
        yield return new WaitForSeconds(RowInterval);
        for (int i = first; i < entries.Count; i++)
        {
            AddRow(parent, prefab, entries[i], y);
            y -= RowStep;
            yield return new WaitForSeconds(0f);
        }
        EndFill();
    }

    private void EndFill()
    {
        if (!filling)
            return;
        filling = false;
        UIManager.Instance.CloseSecondWaitingWindow();
    }

    private static GameObject AddRow(UIWidgetPanel parent, GameObject prefab, object entry, float y)
    {
        GameObject row = UITools.AddChild(parent.gameObject, prefab);
        if (row == null)
            return null;
        ListItemBase cell = row.GetComponent<ListItemBase>();
        if (cell != null)
            cell.SetData(entry);
        row.transform.localPosition = new Vector3(0f, y, 0f);
        return row;
    }

    private static void ClearRows(UIWidgetPanel parent)
    {
        if (parent == null)
            return;
        foreach (ListItemBase old in parent.GetComponentsInChildren<ListItemBase>(true))
            DestroyImmediate(old.gameObject);
    }
}
