using System.Collections.Generic;
using NexilEngine;

// The progress event of table 1086 (type 137): a row per reward, 95 apart,
// the event's dates and the player's progress; the list opens with the
// first unclaimed reward at its top. Its button asks the recharge feature
// to open the recharge.
public class ProgressRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window137;
    public const int RewardTable = FeatureManager446.ClaimATable;
    public const string RowPath = "UI/Events/ProgressRewardRow";
    public const string SecondRowPath = "UI/Events/SecondProgressRewardRow";
    public const float RowStep = 95f;

    public UITextWidget startDateLabel;
    public UITextWidget endDateLabel;
    public UITextWidget progressLabel;
    public UIDragScrollPanel rowsScroll;
    public GameObject rechargeButton;
    public GameObject rowPrefab;
    public FeatureManager446 eventsManager;
    public EventClaimListA eventRecord;
    public Vector3 savedListPosition;
    public Vector4 savedClipRange;
    private NotificationHandler m_OnClaimChanged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = EventWindows.Events();
        eventRecord = eventsManager != null ? eventsManager.claimListA : null;
        rowPrefab = ResourceLoader.Instance.Load(RowPath) as GameObject;
        ButtonEvent.OnClick(rechargeButton, OnRechargeClicked);
        if (m_OnClaimChanged == null)
            m_OnClaimChanged = OnClaimChanged;
        NotificationCenter.Instance.AddObserver(FeatureManager446.ClaimADone, m_OnClaimChanged);
        if (rowsScroll != null)
        {
            savedListPosition = rowsScroll.transform.localPosition;
            UIWidgetPanel panel = rowsScroll.GetComponent<UIWidgetPanel>();
            if (panel != null)
                savedClipRange = panel.clipRange;
        }
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Redraw();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager446.ClaimADone, m_OnClaimChanged);
        base.Hide();
    }

    public void OnClaimChanged(Notification notification)
    {
        Redraw();
    }

    public void Redraw()
    {
        EventClaimListA record = eventRecord ?? new EventClaimListA();
        WindowText.SetText(progressLabel, WindowText.Number(record.progress));
        WindowText.SetText(startDateLabel, EventWindows.Date(record.begin));
        WindowText.SetText(endDateLabel, EventWindows.Date(record.end));
        ClearRows();
        BuildRows();
    }

    public void ClearRows()
    {
        if (rowsScroll == null)
            return;
        List<GameObject> children = new List<GameObject>();
        foreach (Transform child in rowsScroll.transform)
            children.Add(child.gameObject);
        foreach (GameObject child in children)
            Object.DestroyImmediate(child);
        rowsScroll.SetDragAmount(0f, 0f, false);
        rowsScroll.transform.localPosition = savedListPosition;
        UIWidgetPanel panel = rowsScroll.GetComponent<UIWidgetPanel>();
        if (panel == null)
            return;
        panel.clipRange = savedClipRange;
        ScreenAdapter adapter = rowsScroll.GetComponent<ScreenAdapter>();
        if (adapter != null)
            panel.clipRange = new Vector4(savedClipRange.x, savedClipRange.y, savedClipRange.z,
                                          savedClipRange.w * adapter.GetScale());
    }

    public void BuildRows()
    {
        Dictionary<int, ProgressRewardPrototype> table =
            PrototypeManager.Instance.GetTable<ProgressRewardPrototype>(RewardTable);
        if (table == null || table.Count < 1 || rowsScroll == null || rowPrefab == null)
            return;
        float top = ScreenAdapter.GetEdgeOffset(rowsScroll.GetComponent<UIWidgetPanel>(), rowsScroll, rowPrefab);
        int first = -1;
        Vector3 firstAt = Vector3.zero;
        int h = 0;
        foreach (ProgressRewardPrototype record in table.Values)
        {
            GameObject row = UITools.AddChild(rowsScroll.gameObject, rowPrefab);
            if (row == null)
                continue;
            ProgressRewardRow cell = row.GetComponent<ProgressRewardRow>();
            if (cell != null)
                cell.SetData(record);
            row.transform.localPosition = new Vector3(0f, top - RowStep * h, 0f);
            if (first < 0 && eventsManager != null && !eventsManager.IsClaimedA(record.Id))
            {
                first = h;
                firstAt = row.transform.localPosition;
            }
            h++;
        }
        if (first >= 1)
        {
            Vector3 p = rowsScroll.transform.localPosition;
            rowsScroll.MoveRelative(new Vector3(p.x, p.y - firstAt.y, p.z));
        }
    }

    public void OnRechargeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager491 recharge = FeatureManager491.Registered;
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(true, false));
    }
}
