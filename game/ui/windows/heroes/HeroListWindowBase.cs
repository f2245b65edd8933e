using System.Collections.Generic;
using NexilEngine;

// What the two forms of the hero list (window type 11) share: the heroes tab
// and the shards tab, the hero count against the capacity and its paid
// expansion, the button to the hero sale, the red dot of summonable shards,
// and the answers of the capacity and summon requests. The forms differ in
// how they fill their two lists (HeroListWindow: two list views;
// HeroListWindowPooled: rows from pools that slide in). Opened with a boxed
// EnumHeroListTab as element 0 of its data, it starts on that tab.
public abstract class HeroListWindowBase : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window11;
    public const EnumUIType SaleWindow = EnumUIType.Window36;
    // The sale window's first mode, which the gate button opens it in.
    public const EnumBatchSelectType SaleWindowMode = EnumBatchSelectType.Heroes;
    public const int ExpandConfirmText = 1000307;
    public const string CapacityFormat = "{0}/{1}";
    public const string CapacityLogText = "Hero capacity now ";
    public const string BadCapacityText = "The capacity answer holds no number: ";

    public HeroManager heroManager;
    public FeatureManager517 teamManager;
    public UIToggleBox heroTabToggle;
    public UIToggleBox shardTabToggle;
    public GameObject expandButton;
    public GameObject gateButton;
    public GameObject heroTabOnly;
    public UITextWidget capacityLabel;
    public GameObject shardDot;
    public UITextWidget shardDotLabel;
    public UIDragScrollPanel heroScroll;
    public UIDragScrollPanel shardScroll;
    public int tab = (int)EnumHeroListTab.Heroes;
    public Vector3 heroScrollStart;
    public Vector3 shardScrollStart;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        FindScrollPanels();
        if (heroScroll != null)
            heroScrollStart = heroScroll.transform.localPosition;
        if (shardScroll != null)
            shardScrollStart = shardScroll.transform.localPosition;
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        teamManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        UIManager ui = UIManager.Instance;
        if (expandButton != null)
            ui.AddButtonEvent(expandButton, ButtonEvent.Click, OnExpandClicked, null, null);
        if (gateButton != null)
            ui.AddButtonEvent(gateButton, ButtonEvent.Click, OnGateClicked, null, null);
        if (heroTabToggle != null)
            ui.AddButtonEvent(heroTabToggle.gameObject, ButtonEvent.Click, OnTabClicked, EnumHeroListTab.Heroes, null);
        if (shardTabToggle != null)
            ui.AddButtonEvent(shardTabToggle.gameObject, ButtonEvent.Click, OnTabClicked, EnumHeroListTab.Shards, null);
        m_Observers.Add(HeroWindowKeys.CapacityExpandRequest, OnCapacityExpanded);
        m_Observers.Add(HeroWindowKeys.ShardSummonRequest, OnShardSummoned);
        m_Observers.Add(NoticeManager.NoticeChanged, OnNoticeChanged);
        PrepareLists();
        RedrawShardDot();
        base.Show();
    }

    public override void SetShown(object data)
    {
        EnumHeroListTab opened;
        if (OpenData.TryEnum(data, 0, out opened))
        {
            tab = (int)opened;
            if (opened == EnumHeroListTab.Shards)
            {
                SetChecked(heroTabToggle, false);
                SetChecked(shardTabToggle, true);
                ShowHeroTabParts(false);
            }
        }
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        SelectTab(tab);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // ---- What each form does its own way.

    // Sets heroScroll and shardScroll.
    protected abstract void FindScrollPanels();

    // Called once in Show, before the first tab is drawn.
    protected virtual void PrepareLists()
    {
    }

    protected abstract void ShowHeroList(bool heroes);

    public abstract void RebuildHeroList();

    public abstract void RebuildShardList();

    // ---- The tabs.

    // Any other value changes nothing but the stored tab.
    public void SelectTab(int selected)
    {
        tab = selected;
        if (selected == (int)EnumHeroListTab.Heroes)
        {
            ShowHeroTabParts(true);
            ShowHeroList(true);
            if (heroScroll != null)
                heroScroll.MoveRelative(heroScrollStart);
            RebuildHeroList();
            RedrawCapacity();
        }
        else if (selected == (int)EnumHeroListTab.Shards)
        {
            ShowHeroTabParts(false);
            ShowHeroList(false);
            if (shardScroll != null)
                shardScroll.MoveRelative(shardScrollStart);
            RebuildShardList();
        }
    }

    // The tab of the button, unless it is the one shown.
    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!(arg1 is EnumHeroListTab))
            return;
        int clicked = (int)(EnumHeroListTab)arg1;
        if (clicked != tab)
            SelectTab(clicked);
    }

    private void ShowHeroTabParts(bool shown)
    {
        GameUtil.SetActive(expandButton, shown);
        GameUtil.SetActive(gateButton, shown);
        GameUtil.SetActive(heroTabOnly, shown);
    }

    // ---- The capacity and its expansion.

    public void RedrawCapacity()
    {
        if (capacityLabel == null || heroManager == null)
            return;
        capacityLabel.text = WindowText.Format(CapacityFormat, heroManager.GetHeroCount(), heroManager.capacity);
    }

    // A currency that is no number counts as none: the recharge offer opens.
    public void OnExpandClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (heroManager == null)
            return;
        int owned = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium), 0);
        int cost = heroManager.GetExpandCost();
        if (owned < cost)
        {
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        UIManager.Instance.ShowConfirmBox(WindowText.FormatText(ExpandConfirmText, cost), OnExpandConfirmed, null);
    }

    public void OnExpandConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        Notification request = new Notification(HeroWindowKeys.CapacityExpandRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public void OnCapacityExpanded(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        object value = null;
        int capacity;
        if (data == null || !data.TryGetValue(HeroWindowKeys.CapacityKey, out value) ||
            !WindowText.TryInt(value, out capacity))
        {
            LogUtil.LogWarning(BadCapacityText + value);
            return;
        }
        LogUtil.Log(CapacityLogText + WindowText.Number(capacity));
        if (heroManager != null)
            heroManager.capacity = capacity;
        RedrawCapacity();
        OnCapacityStored(capacity);
    }

    protected virtual void OnCapacityStored(int capacity)
    {
    }

    // ---- The sale.

    public void OnGateClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LevelGate.Instance.CheckLevelAboveEight())
            UIManager.Instance.OpenWindow(true, SaleWindow, new object[] { SaleWindowMode });
    }

    // ---- Summons and their red dot.

    // The shard rows' summon.
    public void SendShardSummon(int shardKey)
    {
        Notification request = new Notification(HeroWindowKeys.ShardSummonRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(HeroWindowKeys.ShardKey, shardKey);
        request.SendWithRetry(true, true, null);
    }

    public void OnShardSummoned(Notification answer)
    {
        if (heroManager != null)
            heroManager.ApplyShardSummon(answer != null ? answer.Data as Dictionary<string, object> : null);
        RebuildShardList();
    }

    public void OnNoticeChanged(Notification notification)
    {
        object kind = notification != null ? notification.Data : null;
        if (kind is EnumNoticeUI && (EnumNoticeUI)kind == EnumNoticeUI.HeroShardsReady)
            RedrawShardDot();
    }

    public void RedrawShardDot()
    {
        GameUtil.SetActive(shardDot, false);
        HeroViews.Show(shardDotLabel, false);
        List<NoticeData> notices = NoticeManager.Instance.GetNotices(EnumNoticeUI.HeroShardsReady);
        if (notices == null || notices.Count <= 0)
            return;
        GameUtil.SetActive(shardDot, true);
        HeroViews.Show(shardDotLabel, true);
        if (shardDotLabel != null)
            shardDotLabel.text = WindowText.Number(notices.Count);
    }

    // ---- Helpers.

    protected List<HeroShardItemData> SortedShards()
    {
        HeroShardManager shardManager = ManagerRegistry.Instance.GetManager<HeroShardManager>();
        return shardManager != null ? shardManager.GetSortedShards() : new List<HeroShardItemData>();
    }

    private static void SetChecked(UIToggleBox toggle, bool on)
    {
        if (toggle != null)
            toggle.isChecked = on;
    }
}
