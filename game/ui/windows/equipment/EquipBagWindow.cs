using System.Collections.Generic;
using NexilEngine;

// The equipment bag (type 30) over two list views: only the rows in sight
// have cells, reused as the player scrolls. New pieces (notices of kind 2)
// are marked; hiding the window clears those notices.
public class EquipBagWindow : EquipBagWindowBase
{
    public const string EquipCellPath = "UI/Cells/EquipBagCell";
    public const string ShardCellPath = "UI/Cells/EquipShardCell";
    // What the scheduler of local pushes records of each expansion.
    public const string ExpandPushText = "EquipCapacityExpand";
    public const string ShardExpandPushText = "EquipShardCapacityExpand";

    public GameObject equipCellPrefab;
    public TableView equipTable;
    public GameObject shardCellPrefab;
    public TableView shardTable;
    public List<EquipItemData> equipList;
    public List<EquipShardItemData> shardList;
    public List<NoticeData> newMarks;

    protected override void FindScrollPanels()
    {
        if (equipTable != null)
        {
            equipTable.SetUp();
            equipScroll = equipTable.dragPanel;
        }
        if (shardTable != null)
        {
            shardTable.SetUp();
            shardScroll = shardTable.dragPanel;
        }
    }

    protected override void PrepareLists()
    {
        if (equipCellPrefab == null)
            equipCellPrefab = ResourceLoader.Instance.Load(EquipCellPath) as GameObject;
        if (shardCellPrefab == null)
            shardCellPrefab = ResourceLoader.Instance.Load(ShardCellPath) as GameObject;
        if (equipTable != null)
        {
            equipTable.cellForIndex = EquipCellAt;
            equipTable.numberOfCells = CountEquips;
        }
        if (shardTable != null)
        {
            shardTable.cellForIndex = ShardCellAt;
            shardTable.numberOfCells = CountShards;
        }
    }

    public override void Hide()
    {
        NoticeManager.Instance.RemoveNotice(EnumNoticeUI.NewEquipment);
        base.Hide();
    }

    protected override void FillTab(int tab)
    {
        if (equipManager == null)
            return;
        if (tab == (int)EnumEquipListMode.Pieces)
        {
            equipList = equipManager.GetSortedEquips();
            newMarks = NoticeManager.Instance.GetNotices(EnumNoticeUI.NewEquipment);
            if (equipTable != null)
                equipTable.Reposition();
        }
        else
        {
            shardList = equipManager.GetSortedShards();
            if (shardTable != null)
                shardTable.Reposition();
        }
    }

    protected override void OnCapacityStored(string request)
    {
        LocalPushScheduler.Instance.Register(request == EquipWindowKeys.CapacityExpandRequest ? ExpandPushText
                                                                                              : ShardExpandPushText);
    }

    // ---- The list views' providers.

    public int CountEquips(TableView view)
    {
        return equipList != null ? equipList.Count : 0;
    }

    public int CountShards(TableView view)
    {
        return shardList != null ? shardList.Count : 0;
    }

    public IListItem EquipCellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(equipCellPrefab);
        if (cell == null || equipList == null || index < 0 || index >= equipList.Count)
            return cell;
        EquipItemData piece = equipList[index];
        EquipBagCell row = cell.GetComponent<EquipBagCell>();
        if (row != null && newMarks != null)
            row.SetDataMarked(piece, IsNew(piece));
        else
            cell.SetData(piece);
        return cell;
    }

    public IListItem ShardCellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(shardCellPrefab);
        if (cell != null && shardList != null && index >= 0 && index < shardList.Count)
            cell.SetData(shardList[index]);
        return cell;
    }

    private bool IsNew(EquipItemData piece)
    {
        foreach (NoticeData notice in newMarks)
        {
            if (notice.Id == piece.id)
                return true;
        }
        return false;
    }
}
