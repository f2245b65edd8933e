using System.Collections.Generic;
using NexilEngine;

// The event's rank rewards (type 138): the count and the dates of the
// claim list C, and one row per reward of table 1087, 95 apart, opened at
// the first reward not yet taken. It is filled again whenever the event
// manager's claim list changes.
public class EventRankRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.RankRewardWindow;
    public const string RowPrefabPath = "UI/Activity/EventRankRewardRow";
    public const string ChangedLogText = "Event rank rewards changed";
    public const int RewardTable = FeatureManager446.ClaimCTable;
    public const float RowPitch = 95f;
    public const float ScrollLead = -4f;
    public const float ClipLead = 4f;
    public const float ClipWidth = 290f;
    public const float ClipHeight = 220f;

    public UITextWidget startLabel;
    public UITextWidget endLabel;
    public UITextWidget countLabel;
    public UIWidgetPanel listPanel;
    public GameObject rowPrefab;
    public FeatureManager446 eventsManager;
    public EventClaimListC record;
    public Vector3 initialListPosition;
    public Vector4 initialClipRange;
    private NotificationHandler m_OnDataChanged;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = ActivityWindows.Events();
        record = eventsManager != null ? eventsManager.claimListC : null;
        rowPrefab = ResourceLoader.Instance.Load(RowPrefabPath) as GameObject;
        if (m_OnDataChanged == null)
            m_OnDataChanged = OnDataChanged;
        NotificationCenter.Instance.AddObserver(FeatureManager446.RankRewardsChanged, m_OnDataChanged);
        if (listPanel != null)
        {
            initialListPosition = listPanel.transform.localPosition;
            initialClipRange = listPanel.clipRange;
        }
        base.Show();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(FeatureManager446.RankRewardsChanged, m_OnDataChanged);
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        Fill();
    }

    public void OnDataChanged(Notification notification)
    {
        LogUtil.Log(ChangedLogText);
        Fill();
    }

    public List<EventRankRewardRow> Rows()
    {
        return listPanel != null
                   ? new List<EventRankRewardRow>(listPanel.GetComponentsInChildren<EventRankRewardRow>(true))
                   : new List<EventRankRewardRow>();
    }

    public void Fill()
    {
        WindowText.SetText(countLabel, record != null ? WindowText.Number(record.progress) : string.Empty);
        WindowText.SetText(startLabel, record != null ? EventWindows.Date(record.begin) : string.Empty);
        WindowText.SetText(endLabel, record != null ? EventWindows.Date(record.end) : string.Empty);
        if (listPanel == null)
            return;
        WindowList.DestroyCells<EventRankRewardRow>(listPanel.gameObject);
        UIDragScrollPanel drag = listPanel.GetComponent<UIDragScrollPanel>();
        ActivityWindows.RestoreClip(listPanel, drag, initialListPosition, initialClipRange);
        Dictionary<int, ProgressRewardPrototype> table =
            PrototypeManager.Instance.GetTable<ProgressRewardPrototype>(RewardTable);
        if (table.Count == 0 || rowPrefab == null)
            return;
        float y = ListEdge.GetEdgeOffset(listPanel, drag, rowPrefab);
        int i = 0;
        int first = -1;
        foreach (ProgressRewardPrototype reward in table.Values)
        {
            GameObject row = UITools.AddChild(listPanel.gameObject, rowPrefab);
            if (row != null)
            {
                EventRankRewardRow cell = row.GetComponent<EventRankRewardRow>();
                if (cell != null)
                    cell.SetData(reward);
                row.transform.localPosition = new Vector3(0f, y - RowPitch * i, 0f);
            }
            if (first < 0 && (eventsManager == null || !eventsManager.IsRankRewardTaken(reward.Id)))
                first = i;
            i++;
        }
        if (first >= 0)
            ActivityWindows.ScrollToRow(listPanel, first, ScrollLead, ClipLead, RowPitch, ClipWidth, ClipHeight);
    }
}
