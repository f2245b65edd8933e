using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The pack window (type 38) over two list views: only the rows in sight
// have cells, reused as the player scrolls. New treasures (notices of kind
// 1) are marked; hiding the window clears those notices.
public class PackWindow : PackWindowBase
{
    public const string PropsCellPath = BagPropsCellUI.PrefabPath;
    public const string TreasureCellPath = BagTreasureCellUI.PrefabPath;
    // What the scheduler of local pushes records of each expansion.
    public const string PropsExpandPushText = "BagPropsCapacityExpand";
    public const string TreasureExpandPushText = "BagTreasureCapacityExpand";
    public const float KeyEffectDelay = 1f;

    public GameObject propsCellPrefab;
    public TableView propsTable;
    public GameObject treasureCellPrefab;
    public TableView treasuresTable;
    public List<PropsItemData> propsList;
    public List<TreasureItemData> treasuresList;
    public List<NoticeData> newTreasureNotices;

    protected override void PrepareLists()
    {
        if (propsCellPrefab == null)
            propsCellPrefab = ResourceLoader.Instance.Load(PropsCellPath) as GameObject;
        if (treasureCellPrefab == null)
            treasureCellPrefab = ResourceLoader.Instance.Load(TreasureCellPath) as GameObject;
        if (propsTable != null)
        {
            propsTable.SetUp();
            propsScroll = propsTable.dragPanel;
            propsTable.cellForIndex = PropsCellAt;
            propsTable.numberOfCells = CountProps;
        }
        if (treasuresTable != null)
        {
            treasuresTable.SetUp();
            treasuresScroll = treasuresTable.dragPanel;
            treasuresTable.cellForIndex = TreasureCellAt;
            treasuresTable.numberOfCells = CountTreasures;
        }
    }

    public override void Hide()
    {
        NoticeManager.Instance.RemoveNotice((EnumNoticeUI)BagManager.NewTreasureNotice);
        base.Hide();
    }

    protected override void ShowProps()
    {
        TreasureViews.Show(propsView, true);
        TreasureViews.Show(treasuresView, false);
        MoveBack(propsScroll, propsPosition);
        ReloadProps();
    }

    protected override void ShowTreasures()
    {
        TreasureViews.Show(treasuresView, true);
        TreasureViews.Show(propsView, false);
        MoveBack(treasuresScroll, treasuresPosition);
        ReloadTreasures();
    }

    public void ReloadProps()
    {
        propsList = bagManager != null ? bagManager.GetSortedProps() : new List<PropsItemData>();
        if (propsTable != null)
            propsTable.Reposition();
    }

    public void ReloadTreasures()
    {
        treasuresList = bagManager != null ? bagManager.GetSortedTreasures() : new List<TreasureItemData>();
        newTreasureNotices = NoticeManager.Instance.GetNotices((EnumNoticeUI)BagManager.NewTreasureNotice);
        if (treasuresTable != null)
            treasuresTable.Reposition();
    }

    protected override void OnPropsEntryChanged(int configId)
    {
        ReloadProps();
    }

    protected override void OnCapacityStored(string request)
    {
        LocalPushScheduler.Instance.Register(request == TreasureWindowKeys.PropsCapacityRequest ? PropsExpandPushText
                                                                                                : TreasureExpandPushText);
    }

    protected override IEnumerator UseResultRoutine(bool afterKeyEffect)
    {
        yield return new WaitForSeconds(afterKeyEffect ? KeyEffectDelay : 0f);
        ShowUseResult();
    }

    // ---- The list views' providers.

    public int CountProps(TableView view)
    {
        return propsList != null ? propsList.Count : 0;
    }

    public int CountTreasures(TableView view)
    {
        return treasuresList != null ? treasuresList.Count : 0;
    }

    public IListItem PropsCellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(propsCellPrefab);
        if (cell == null || propsList == null || index < 0 || index >= propsList.Count)
            return cell;
        PropsItemData entry = propsList[index];
        WireUseButton(cell.GetComponent<BagPropsCellUI>(), entry);
        cell.SetData(entry);
        return cell;
    }

    public IListItem TreasureCellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(treasureCellPrefab);
        if (cell == null || treasuresList == null || index < 0 || index >= treasuresList.Count)
            return cell;
        TreasureItemData treasure = treasuresList[index];
        BagTreasureCellUI row = cell.GetComponent<BagTreasureCellUI>();
        if (row != null && newTreasureNotices != null)
            row.SetData(treasure, IsNew(treasure));
        else
            cell.SetData(treasure);
        return cell;
    }

    private bool IsNew(TreasureItemData treasure)
    {
        foreach (NoticeData notice in newTreasureNotices)
        {
            if (notice.Id == treasure.id)
                return true;
        }
        return false;
    }
}
