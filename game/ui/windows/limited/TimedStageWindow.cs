using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The panel of one stage of the timed activity (type 177), opened with the
// stage id: the stage's two durations and rewards from table 1103, a status
// image, and the remaining time while the activity runs. One button starts,
// stops or claims, following the manager's flags; it is usable only once the
// activity has run a minute. Every player action here closes the panel but
// the start.
public class TimedStageWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window177;
    public const EnumUIType HelpWindow = EnumUIType.Window129;
    public const int StageTable = 1103;
    public const string RewardSlotPath = ItemSlotView.PrefabPath;
    public const string RunningSprite = "timedstage_running";
    public const string IdleSprite = "timedstage_idle";
    public const string SecondsUnit = "s";
    public const string NoTimeText = "--:--:--";
    public const long ButtonLockMs = 60000;
    public const int StartedTip = 30169;
    public const int StoppedTip = 30170;
    public const int HelpText = 30168;
    // The slot's third count label, left empty: a reward shows no count.
    public const int RewardCountLabel = 3;
    public static readonly int[] ClaimStorageKinds = { 1 };

    public UIButtonTint mainButton;
    public GameObject helpButton;
    public GameObject closeButton;
    public UITextWidget secondDurationLabel;
    public UITextWidget firstDurationLabel;
    public UITextWidget remainingLabel;
    public UIWidget remainingCaption;
    public UIGridLayout rewardGrid;
    public UIDragScrollPanel rewardScroll;
    public UISpriteWidget statusSprite;
    public GameObject rewardSlotPrefab;
    public FeatureManager381 manager;
    public int stageId = -1;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // Where a stage record of table 1103 keeps what this panel shows.
    public static int StageIdOf(FarmPrototype record)
    {
        return record.ParamH;
    }

    public static int FirstDurationOf(FarmPrototype record)
    {
        return record.OptionC;
    }

    public static int SecondDurationOf(FarmPrototype record)
    {
        return record.SettingL;
    }

    public static Dictionary<int, int> RewardsOf(FarmPrototype record)
    {
        return record.MapE;
    }

    // The hours the activity runs for a VIP level.
    public static int DurationHours(int vipLevel)
    {
        if (vipLevel < 5)
            return 8;
        return vipLevel < 8 ? 12 : 24;
    }

    // An id that is not a number leaves the stage at -1: the panel draws
    // nothing of a stage and its button neither starts nor stops.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        stageId = args != null && args.Length > 0 ? WindowText.IntOr(args[0], -1) : -1;
        DrawState();
        base.SetShown(data);
    }

    public override void Show()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager381>();
        rewardSlotPrefab = ResourceLoader.Instance.Load(RewardSlotPath) as GameObject;
        ButtonEvent.OnClick(mainButton != null ? mainButton.gameObject : null, OnMainClicked);
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(helpButton, OnHelpClicked);
        m_Observers.Add(TimeHelper.SecondTickNotification, OnTick);
        m_Observers.Add(FeatureManager381.FinishedNotification, OnFinished);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        DrawStage();
    }

    public FarmPrototype FindStage()
    {
        return StageRecord(stageId);
    }

    // The first record of table 1103 for the stage, or null.
    public static FarmPrototype StageRecord(int stage)
    {
        foreach (FarmPrototype record in PrototypeManager.Instance.GetTable<FarmPrototype>(StageTable).Values)
        {
            if (StageIdOf(record) == stage)
                return record;
        }
        return null;
    }

    public void DrawStage()
    {
        FarmPrototype record = FindStage();
        if (record == null)
            return;
        WindowText.SetText(firstDurationLabel, WindowText.Number(FirstDurationOf(record) * 60L) + SecondsUnit);
        WindowText.SetText(secondDurationLabel, WindowText.Number(SecondDurationOf(record) * 60L) + SecondsUnit);
        StartCoroutine(BuildRewards(record));
    }

    // Slots show the reward's name and images, never its count.
    public IEnumerator BuildRewards(FarmPrototype record)
    {
        if (rewardGrid == null)
            yield break;
        Transform grid = rewardGrid.transform;
        for (int i = grid.childCount - 1; i >= 0; i--)
            Object.Destroy(grid.GetChild(i).gameObject);
        Dictionary<int, int> rewards = RewardsOf(record);
        if (rewards != null && rewardSlotPrefab != null)
        {
            foreach (KeyValuePair<int, int> reward in rewards)
            {
                BasePrototype proto = PrototypeManager.Instance.GetPrototype<BasePrototype>(reward.Key);
                GameObject slot = UITools.AddChild(rewardGrid.gameObject, rewardSlotPrefab);
                ItemSlotView view = slot.GetComponent<ItemSlotView>();
                if (view == null)
                    continue;
                view.SetItem(reward.Key, proto != null ? proto.SecondIcon : null, proto != null ? proto.Icon : null,
                             string.Empty, proto != null ? WindowText.GradeName(proto.Grade, proto.Name) : string.Empty,
                             RewardCountLabel, false, false, -1, true);
            }
        }
        yield return new WaitForFixedUpdate();
        rewardGrid.Arrange();
        if (rewardScroll != null)
            rewardScroll.ResetPosition();
    }

    public void OnFinished(Notification notification)
    {
        DrawState();
    }

    public void DrawState()
    {
        if (manager == null)
            return;
        if (manager.active)
        {
            AtlasHelper.SetSprite(statusSprite, RunningSprite);
            ShowRemaining(true);
            OnTick(null);
            return;
        }
        AtlasHelper.SetSprite(statusSprite, manager.finished ? RunningSprite : IdleSprite);
        ShowRemaining(false);
        WindowText.SetText(remainingLabel, NoTimeText);
    }

    private void ShowRemaining(bool shown)
    {
        if (remainingLabel != null)
            GameUtil.SetActive(remainingLabel.gameObject, shown);
        if (remainingCaption != null)
            GameUtil.SetActive(remainingCaption.gameObject, shown);
    }

    public void OnTick(Notification notification)
    {
        if (manager == null || !manager.active)
            return;
        WindowText.SetText(remainingLabel, manager.GetRemainingText());
        UpdateButton();
    }

    public void UpdateButton()
    {
        if (manager == null || manager.timer == null || mainButton == null)
            return;
        mainButton.isEnabled = manager.timer.RunMs(TimeHelper.Instance.ServerTimeMs) > ButtonLockMs;
    }

    public void OnMainClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (manager == null)
            return;
        if ((manager.active || manager.finished) && GoodsHelper.CheckStorageFull(this, ClaimStorageKinds))
            return;
        if (!manager.active && manager.finished)
        {
            manager.Claim();
            UIManager.Instance.CloseWindows(new[] { WindowType });
            return;
        }
        if (stageId > 0)
        {
            manager.selectedStage = stageId;
            manager.SetActive(!manager.active);
            DrawState();
        }
        if (manager.active)
        {
            int vip = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0);
            UIManager.Instance.ShowTip(WindowText.FormatText(StartedTip, vip, DurationHours(vip)));
            return;
        }
        UIManager.Instance.ShowTip(WindowText.Text(StoppedTip));
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { GetUIType(), WindowType });
    }

    public void OnHelpClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, HelpWindow, new object[] { WindowText.Text(HelpText) });
    }
}
