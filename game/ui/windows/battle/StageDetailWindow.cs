using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The stage detail window (type 18): the selected act stage with its name,
// attempts left, stamina cost and reward goods, and one row per difficulty
// tier, each of which fights, sweeps or pays to clear the cooldown. The
// window also resets the attempts and opens window 10 above itself.
public class StageDetailWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window18;
    public const EnumUIType AboveWindow = EnumUIType.Window10;
    public const EnumUIType ActWindow = EnumUIType.Window154;
    public const string TierRowPrefabPath = "UI/Fight/StageTierRow";
    public const string AttemptsSeparator = "/";
    public const string ResetRequest = "PveResetAttempts";
    public const string ClearCooldownRequest = "PveClearCooldown";
    public const string ResetStageKey = "resetStage";
    public const string PayParam = "pay";
    public const string ClearsBoughtKey = "clearsBought";
    public const string CooldownEndKey = "cooldownEnd";
    public const string CooldownLogText = "Stage cooldown of ";
    public const string TimerLogText = " ms, timer ";
    public const int ResetCostRecord = 1000107;
    public const int OpenedFromActWindow = 49;
    public const int AboveWindowEntry = 10111;
    public const int AboveWindowLockedText = 1000738;
    public const int ResetBalanceNeeded = 20;
    public static readonly Vector3 LoweredRoot = new Vector3(0f, -40f, 0f);
    public static readonly Vector3 HiddenRoot = new Vector3(0f, -500f, 0f);
    public const float RewardRowsTop = -1f;
    public const float RewardRowsStep = -58f;
    public const float PlainRowsTop = 65f;
    public const float PlainRowsStep = -55f;
    public const float FirstRewardX = -110f;
    public const float RewardY = 56f;
    public const float RewardStep = 50f;

    public GameObject closeButton;
    public GameObject secondButton;
    public UITextWidget nameLabel;
    public UITextWidget attemptsLabel;
    public UITextWidget costLabel;
    // Container i holds the rows of a stage of i + 1 tiers.
    public GameObject[] rowContainers = new GameObject[3];
    public GameObject[] rewardRowContainers = new GameObject[3];
    public GameObject[] rewardContainers = new GameObject[3];
    public GameObject tierRowPrefab;
    public GameObject rewardSlotPrefab;

    // -1 after construction; the first element of the window data.
    public int opener = -1;
    // The running cooldown countdown; -1 for none.
    public int timerId = -1;

    private FeatureManager468 m_Campaign;
    private BagManager m_Bag;
    private PVESmallItemData m_Stage;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public PVESmallItemData Stage
    {
        get { return m_Stage; }
    }

    public FeatureManager468 Campaign
    {
        get { return m_Campaign; }
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        m_Bag = ManagerRegistry.Instance.GetManager<BagManager>();
        m_Stage = m_Campaign != null ? m_Campaign.GetRecord(m_Campaign.selectedStage) : null;
        UIManager ui = UIManager.Instance;
        if (closeButton != null)
            ui.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (secondButton != null)
            ui.AddButtonEvent(secondButton, ButtonEvent.Click, OnOpenWindow10, null, null);
        tierRowPrefab = ResourceLoader.Instance.Load(TierRowPrefabPath) as GameObject;
        rewardSlotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        m_Observers.Add(UIManager.WindowClosed, OnWindow10Closed);
        m_Observers.Add(ResetRequest, OnResetAttemptsResponse);
        m_Observers.Add(ClearCooldownRequest, OnClearCooldownResponse);
        base.Show();
    }

    // The opener: a window type, boxed as such or as its number.
    public override void SetShown(object data)
    {
        EnumUIType type;
        int first;
        if (OpenData.TryEnum(data, 0, out type))
            opener = (int)type;
        else if (OpenData.TryInt(data, 0, out first))
            opener = first;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        StartCooldownTimer();
        Fill();
    }

    // The countdown stops with the window.
    public override void Hide()
    {
        m_Observers.RemoveAll();
        if (timerId != -1)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
        base.Hide();
    }

    // ---- the stage manager's cooldown: its end in server milliseconds (0
    // for none) and the clears bought ----

    public long CooldownEnd
    {
        get { return m_Campaign != null ? m_Campaign.stageTime : 0L; }
        set
        {
            if (m_Campaign != null)
                m_Campaign.stageTime = value;
        }
    }

    public int ClearsBought
    {
        get { return m_Campaign != null ? m_Campaign.stageCounter : 0; }
    }

    // An end already past is forgotten; a running one is counted down.
    public void StartCooldownTimer()
    {
        long now = TimeHelper.Instance.ServerTimeMs;
        if (CooldownEnd <= now)
            CooldownEnd = 0L;
        if (CooldownEnd == 0L)
            return;
        long duration = CooldownEnd - now;
        timerId = CountDownManager.Instance.StartTimer(CountDownTimeData.Milliseconds, duration, OnCooldownEnded, 0);
        LogUtil.Log(CooldownLogText + duration.ToString(CultureInfo.InvariantCulture) + TimerLogText +
                    timerId.ToString(CultureInfo.InvariantCulture));
    }

    public void OnCooldownEnded(object sender, CountDownTimeEventArgs args)
    {
        timerId = -1;
        CooldownEnd = 0L;
        Fill();
    }

    // ---- the rows ----

    public void Fill()
    {
        ClearRows();
        HideContainers();
        DungeonPrototype config = m_Stage != null ? m_Stage.config : null;
        if (config == null)
            return;
        int tiers = TierCount(config);
        int maximum = CampaignRecordTraits.DailyAttempts(config);
        WindowText.SetText(nameLabel, config.Name);
        WindowText.SetText(attemptsLabel, WindowText.Number(m_Stage.remaining) + AttemptsSeparator + WindowText.Number(maximum));
        WindowText.SetText(costLabel, WindowText.Number(CampaignRecordTraits.StaminaCost(config)));
        if (CampaignRecordTraits.RewardIds(config).Count > 0)
        {
            GameObject container = rewardRowContainers[tiers - 1];
            GameUtil.SetActive(container, true);
            BuildTierRows(container, tiers, RewardRowsTop, RewardRowsStep);
            ShowRewards(config, tiers);
        }
        else
        {
            if (rootWidget != null)
                rootWidget.transform.localPosition = LoweredRoot;
            GameObject container = rowContainers[tiers - 1];
            GameUtil.SetActive(container, true);
            BuildTierRows(container, tiers, PlainRowsTop, PlainRowsStep);
        }
    }

    // 1 to 3: a record outside that range shows the nearest of them.
    public static int TierCount(DungeonPrototype config)
    {
        int tiers = CampaignRecordTraits.StarMaximum(config);
        return tiers < 1 ? 1 : tiers > 3 ? 3 : tiers;
    }

    public void ClearRows()
    {
        foreach (GameObject[] containers in new[] { rowContainers, rewardRowContainers })
            foreach (GameObject container in containers)
                if (container != null)
                    foreach (StageTierRow row in container.GetComponentsInChildren<StageTierRow>(true))
                        Object.DestroyImmediate(row.gameObject);
        foreach (GameObject container in rewardContainers)
            if (container != null)
                foreach (ItemSlotView slot in container.GetComponentsInChildren<ItemSlotView>(true))
                    Object.DestroyImmediate(slot.gameObject);
    }

    public void HideContainers()
    {
        for (int i = 0; i < 3; i++)
        {
            GameUtil.SetActive(rowContainers[i], false);
            GameUtil.SetActive(rewardRowContainers[i], false);
        }
    }

    private void BuildTierRows(GameObject container, int tiers, float y, float step)
    {
        if (container == null || tierRowPrefab == null)
            return;
        for (int tier = 1; tier <= tiers; tier++)
        {
            StageTierRow row = UITools.AddChild(container, tierRowPrefab).GetComponent<StageTierRow>();
            if (row != null)
            {
                row.window = this;
                row.SetTier(tier);
                row.SetRecord(m_Stage);
                row.transform.localPosition = new Vector3(0f, y, 0f);
            }
            y += step;
        }
    }

    private void ShowRewards(DungeonPrototype config, int tiers)
    {
        GameObject container = rewardContainers[tiers - 1];
        if (container == null || rewardSlotPrefab == null)
            return;
        GameUtil.SetActive(container, true);
        int n = 0;
        foreach (int id in CampaignRecordTraits.RewardIds(config))
            RewardSlots.Add(container.transform, rewardSlotPrefab, id, string.Empty, ItemSlotView.NoCount, true,
                            new Vector3(FirstRewardX + RewardStep * n++, RewardY, 0f));
    }

    // ---- the attempts' reset and the cooldown's clear ----

    // An item pays the reset when the player has enough of it, otherwise the
    // balance when it holds 20; without either the recharge prompt shows and
    // nothing is sent. An unreadable cost record or balance sends nothing.
    public void RequestResetAttempts(ButtonScript sender, object value, object arg1, object arg2)
    {
        int balance, itemId, needed;
        if (m_Stage == null ||
            !WindowText.TryInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium), out balance) ||
            !FightTexts.TryReadPair(ResetCostRecord, out itemId, out needed))
            return;
        int owned = m_Bag != null ? m_Bag.GetPropsCount(itemId) : 0;
        int pay;
        if (owned >= needed)
            pay = 0;
        else if (balance >= ResetBalanceNeeded)
            pay = 1;
        else
        {
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        Notification request = new Notification(ResetRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(CampaignKeys.StageParam, m_Stage.id);
        request.SetParam(PayParam, pay);
        request.SendWithRetry(true, true, null);
    }

    public void OnResetAttemptsResponse(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object entry;
        if (m_Campaign == null || m_Stage == null || data == null || !data.TryGetValue(ResetStageKey, out entry) ||
            !(entry is Dictionary<string, object>))
            return;
        PVESmallItemData stage;
        try
        {
            stage = PVESmallItemData.Parse((Dictionary<string, object>)entry, false);
        }
        catch (System.Exception e)
        {
            if (!(e is System.FormatException || e is KeyNotFoundException || e is System.OverflowException))
                throw;
            LogUtil.LogError(e.Message);
            return;
        }
        m_Campaign.SetStage(stage.id, stage);
        m_Stage = m_Campaign.GetRecord(m_Stage.id);
        Fill();
    }

    public void RequestClearCooldown(ButtonScript sender, object value, object arg1, object arg2)
    {
        Notification request = new Notification(ClearCooldownRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    // Both values must read, or the answer changes nothing.
    public void OnClearCooldownResponse(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object bought, end;
        int clears;
        long until;
        if (m_Campaign == null || data == null || !data.TryGetValue(ClearsBoughtKey, out bought) ||
            !data.TryGetValue(CooldownEndKey, out end) || !WindowText.TryInt(bought, out clears) ||
            !WindowText.TryLong(end, out until))
            return;
        m_Campaign.stageCounter = clears;
        CooldownEnd = until;
        Fill();
    }

    // ---- the buttons ----

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (opener == -1)
            UIManager.Instance.CloseWindows(new EnumUIType[] { WindowType });
        else if (opener == OpenedFromActWindow)
            UIManager.Instance.OpenWindow(true, ActWindow, new object[0]);
    }

    public void OnOpenWindow10(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (IsAboveWindowOpen())
        {
            if (rootWidget != null)
                rootWidget.transform.localPosition = HiddenRoot;
            UIManager.Instance.OpenWindow(false, AboveWindow, new object[0]);
        }
        else
        {
            UIManager.Instance.ShowTip(WindowText.Text(AboveWindowLockedText));
        }
    }

    // Window 10 is open to the player once the campaign's entry 10111 is in
    // its second state: finished.
    private bool IsAboveWindowOpen()
    {
        return m_Campaign != null && m_Campaign.IsActFinished(AboveWindowEntry);
    }

    public void OnWindow10Closed(Notification notification)
    {
        List<EnumUIType> closed = notification.Data as List<EnumUIType>;
        if (closed != null && closed.Contains(AboveWindow) && rootWidget != null)
            rootWidget.transform.localPosition = Vector3.zero;
    }
}
