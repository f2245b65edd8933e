using System.Collections.Generic;
using NexilEngine;

// The task progress (type 104): the progress and total with its slider,
// one row per task 95 apart, and the three tier buttons the progress
// unlocks. Opening asks the server for the state; its answer fills the
// window.
public class TaskProgressWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window104;
    public const string RowPrefabPath = "Prefabs/Tasks/TaskRow";
    public const float RowPitch = 95f;
    public const int TierCount = 3;
    public const int FirstTierRecord = 10640;
    public const string TierLabelSuffix = " pts";

    public GameObject closeButton;
    public GameObject[] tierButtons = new GameObject[TierCount];
    public GameObject[] tierMarks = new GameObject[TierCount];
    public UITextWidget progressLabel;
    public UITextWidget totalLabel;
    public UIWidgetPanel listPanel;
    public UIDragScrollPanel scrollPanel;
    public GameObject listParent;
    public UISliderControl progressSlider;
    public GameObject rowPrefab;
    public FeatureManager516 manager;
    public readonly string[] lockedSprites = { "task_tier1_locked", "task_tier2_locked", "task_tier3_locked" };
    public readonly string[] reachedSprites = { "task_tier1_reached", "task_tier2_reached", "task_tier3_reached" };
    public readonly string[] claimedSprites = { "task_tier1_claimed", "task_tier2_claimed", "task_tier3_claimed" };
    public readonly List<TaskRow> rows = new List<TaskRow>();

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager516>();
        rowPrefab = ResourceLoader.Instance.Load(RowPrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        for (int k = 1; k <= TierCount; k++)
        {
            if (tierButtons[k - 1] != null)
                UIManager.Instance.AddButtonEvent(tierButtons[k - 1], ButtonEvent.Click, OnTier, k, null);
        }
        m_Observers.Add(FeatureManager516.StateAnnounced, notification => ShowProgress());
        m_Observers.Add(FeatureManager516.ClaimAnnounced, notification => ShowTiers());
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        if (manager != null)
            manager.RequestState();
    }

    public static int TierRecord(int tier)
    {
        return FirstTierRecord + tier;
    }

    public void OnTier(ButtonScript sender, object value, object arg1, object arg2)
    {
        int tier = arg1 is int ? (int)arg1 : 0;
        UIManager.Instance.OpenWindow(false, TaskTierWindow.WindowType, new object[] { TierRecord(tier) });
    }

    private TaskProgressInfo Progress()
    {
        return manager != null ? manager.state : null;
    }

    // A later answer replaces the rows of the one before.
    public void ShowProgress()
    {
        TaskProgressInfo state = Progress();
        if (state == null)
            return;
        WindowText.SetText(progressLabel, WindowText.Number(state.Progress));
        WindowText.SetText(totalLabel, WindowText.Number(state.Total));
        if (progressSlider != null)
            progressSlider.sliderValue = state.Total > 0 ? (float)state.Progress / state.Total : 0f;
        rows.Clear();
        if (listParent != null)
        {
            foreach (TaskRow old in listParent.GetComponentsInChildren<TaskRow>(true))
                DestroyImmediate(old.gameObject);
        }
        if (listParent != null && rowPrefab != null)
        {
            float y0 = ScreenAdapter.GetEdgeOffset(listPanel, scrollPanel, rowPrefab);
            for (int i = 0; i < state.tasks.Count; i++)
            {
                GameObject made = UITools.AddChild(listParent, rowPrefab);
                TaskRow row = made.GetComponent<TaskRow>();
                if (row != null)
                {
                    row.SetData(state.tasks[i]);
                    rows.Add(row);
                }
                made.transform.localPosition = new Vector3(0f, y0 - RowPitch * i, 0f);
            }
        }
        ShowTiers();
    }

    // A claimed tier shows claimed whatever the progress; a reached one
    // shows its mark until it is claimed.
    public void ShowTiers()
    {
        TaskProgressInfo state = Progress();
        foreach (GameObject mark in tierMarks)
            GameUtil.SetActive(mark, false);
        if (state == null)
            return;
        for (int k = 1; k <= TierCount; k++)
        {
            DailyRewardPrototype tier = PrototypeManager.Instance.GetPrototype<BasePrototype>(TierRecord(k)) as DailyRewardPrototype;
            GameObject button = tierButtons[k - 1];
            if (tier == null || button == null)
                continue;
            string sprite;
            if (state.IsClaimed(tier.Id))
            {
                sprite = claimedSprites[k - 1];
            }
            else if (state.Progress >= tier.SettingV)
            {
                sprite = reachedSprites[k - 1];
                GameUtil.SetActive(tierMarks[k - 1], true);
            }
            else
            {
                sprite = lockedSprites[k - 1];
            }
            AtlasHelper.SetSprite(button.GetComponentInChildren<UISpriteWidget>(), sprite);
            WindowText.SetText(button.GetComponentInChildren<UITextWidget>(), WindowText.Number(tier.SettingV) + TierLabelSuffix);
        }
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
