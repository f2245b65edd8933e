using System.Collections.Generic;
using NexilEngine;

// The likeability milestones (type 54): every record of table 1034 against
// the sum of the great soldiers' levels, reached or pending, the rows
// sliding in one after the other. Back opens the detail (52).
public class LikeabilityRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window54;
    public const int MilestoneTable = 1034;
    public const string ReachedPath = "UI/Cells/LikeabilityRewardReached";
    public const string PendingPath = "UI/Cells/LikeabilityRewardPending";
    public const float RowStep = 80f;

    public GameObject backButton;
    public UIWidgetPanel listPanel;
    public GameObject reachedPrefab;
    public GameObject pendingPrefab;
    public List<GameObject> rowObjects = new List<GameObject>();
    public GreatSoldierManager greatSoldierManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        rowObjects = new List<GameObject>();
        greatSoldierManager = ManagerRegistry.Instance.GetManager<GreatSoldierManager>();
        reachedPrefab = ResourceLoader.Instance.Load(ReachedPath) as GameObject;
        pendingPrefab = ResourceLoader.Instance.Load(PendingPath) as GameObject;
        UIManager.Instance.AddButtonEvent(backButton, ButtonEvent.Click, OnBackClicked, null, null);
        base.Show();
    }

    public override void AdaptScreen()
    {
        BuildList();
        base.AdaptScreen();
    }

    // A record of another class in the table is logged and skipped.
    public void BuildList()
    {
        ClearList();
        if (listPanel == null || reachedPrefab == null || pendingPrefab == null)
            return;
        float top = ScreenAdapter.GetEdgeOffset(listPanel, listPanel.GetComponent<UIDragScrollPanel>(), reachedPrefab);
        int sum = greatSoldierManager != null ? greatSoldierManager.GetTotalLevel() : 0;
        Dictionary<int, BasePrototype> table = PrototypeManager.Instance.GetTable<BasePrototype>(MilestoneTable);
        foreach (BasePrototype entry in new List<BasePrototype>(table.Values))
        {
            LikeabilitySuccessPrototype record = entry as LikeabilitySuccessPrototype;
            if (record == null)
            {
                LogUtil.LogWarning("Likeability milestone table holds a record of another kind: " + entry.Id);
                continue;
            }
            GameObject row;
            if (record.SuccessParam <= sum)
            {
                row = UITools.AddChild(listPanel.gameObject, reachedPrefab);
                row.GetComponent<LikeabilityRewardReachedCell>().SetData(record);
            }
            else
            {
                row = UITools.AddChild(listPanel.gameObject, pendingPrefab);
                row.GetComponent<LikeabilityRewardPendingCell>().SetData(record, sum);
            }
            int i = rowObjects.Count;
            rowObjects.Add(row);
            row.transform.localPosition = new Vector3(0f, top - RowStep * i, 0f);
            WindowList.SlideIn(row, i);
        }
    }

    public void ClearList()
    {
        foreach (GameObject made in rowObjects)
            Object.DestroyImmediate(made);
        rowObjects.Clear();
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, GreatSoldierListWindow.DetailWindow, new object[0]);
    }
}
