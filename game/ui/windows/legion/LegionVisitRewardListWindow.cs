using System.Collections.Generic;
using NexilEngine;

// What one visit pays at every level of the visit building (type 82, over
// the visit window): a row per record of table 1061, 80 apart. It only
// reads the configuration.
public class LegionVisitRewardListWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionVisitWindow.RewardListWindow;
    public const int RewardTable = LegionConfig.LinkTable;
    public const float RowStep = 80f;

    public GameObject closeButton;
    public UIWidgetPanel listPanel;
    public UIDragScrollPanel listScroll;
    public GameObject listContent;
    public GameObject cellPrefab;
    public Dictionary<int, LegionVisitRewardPrototype> rewardTable = new Dictionary<int, LegionVisitRewardPrototype>();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        cellPrefab = ResourceLoader.Instance.Load(LegionWindows.VisitRewardCellPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        rewardTable = PrototypeManager.Instance.GetTable<LegionVisitRewardPrototype>(RewardTable) ??
                      new Dictionary<int, LegionVisitRewardPrototype>();
        base.Show();
    }

    protected override void OnShowFinished()
    {
        BuildList();
    }

    // The rows of an earlier build go first, so that a second build does not
    // stack its rows on the first's.
    public void BuildList()
    {
        if (listContent == null || cellPrefab == null)
            return;
        LegionWindows.DestroyCells<LegionVisitRewardCell>(listContent.transform);
        if (listScroll != null)
            listScroll.SetDragAmount(0f, 0f, false);
        float y = ScreenAdapter.GetEdgeOffset(listPanel, listScroll, cellPrefab);
        foreach (LegionVisitRewardPrototype record in rewardTable.Values)
        {
            GameObject made = UITools.AddChild(listContent, cellPrefab);
            LegionVisitRewardCell cell = made.GetComponent<LegionVisitRewardCell>();
            if (cell != null)
                cell.SetData(record);
            made.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowStep;
        }
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
    }
}
