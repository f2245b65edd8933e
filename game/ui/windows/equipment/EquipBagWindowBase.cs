using System.Collections.Generic;
using NexilEngine;

// What the two forms of the equipment bag (type 30) share: the pieces tab
// and the shard stacks tab, how full the shown tab is against its capacity
// and buying more, the sale window for the tab, the badge of the stacks
// that can be composed, and composing one. Opened with [] (the pieces) or
// [list mode]. The shard cells reach the open form by this class.
public abstract class EquipBagWindowBase : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window30;
    public const int ExpandConfirmText = 1000307;
    public const string CapacitySeparator = "/";
    public const string BadCapacityText = "The equipment capacity answer holds no number: ";
    public const string ComposeLogText = "Equipment shards composed";

    public EquipManager equipManager;
    public Component equipPage;
    public Component shardPage;
    public UIToggleBox equipTabToggle;
    public UIToggleBox shardTabToggle;
    public GameObject expandButton;
    public GameObject saleButton;
    public UITextWidget capacityLabel;
    public Component badge;
    public UITextWidget badgeCountLabel;
    public UIDragScrollPanel equipScroll;
    public UIDragScrollPanel shardScroll;
    public int currentTab = (int)EnumEquipListMode.Pieces;
    public Vector3 equipScrollHome;
    public Vector3 shardScrollHome;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        FindScrollPanels();
        if (equipScroll != null)
            equipScrollHome = equipScroll.transform.localPosition;
        if (shardScroll != null)
            shardScrollHome = shardScroll.transform.localPosition;
        PrepareLists();
        equipManager = ManagerRegistry.Instance.GetManager<EquipManager>();
        EquipViews.AddClick(expandButton, OnExpandClicked, null);
        EquipViews.AddClick(saleButton, OnSaleClicked, null);
        if (equipTabToggle != null)
            EquipViews.AddClick(equipTabToggle.gameObject, OnTabClicked, EnumEquipListMode.Pieces);
        if (shardTabToggle != null)
            EquipViews.AddClick(shardTabToggle.gameObject, OnTabClicked, EnumEquipListMode.ShardStacks);
        m_Observers.Add(EquipWindowKeys.CapacityExpandRequest, OnCapacityExpanded);
        m_Observers.Add(EquipWindowKeys.ShardCapacityExpandRequest, OnShardCapacityExpanded);
        m_Observers.Add(EquipWindowKeys.ComposeRequest, OnComposed);
        m_Observers.Add(NoticeManager.NoticeChanged, OnNoticeChanged);
        UpdateBadge();
        base.Show();
    }

    public override void SetShown(object data)
    {
        EnumEquipListMode mode;
        if (OpenData.TryEnum(data, 0, out mode))
        {
            currentTab = (int)mode;
            if (mode == EnumEquipListMode.ShardStacks)
            {
                if (equipTabToggle != null)
                    equipTabToggle.isChecked = false;
                if (shardTabToggle != null)
                    shardTabToggle.isChecked = true;
            }
        }
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        SwitchTab(currentTab);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // ---- What each form does its own way.

    // Sets equipScroll and shardScroll.
    protected abstract void FindScrollPanels();

    protected virtual void PrepareLists()
    {
    }

    // Fills the shown tab's list; the tab's page is shown already.
    protected abstract void FillTab(int tab);

    protected virtual void OnCapacityStored(string key)
    {
    }

    // ---- The tabs.

    // Any other tab changes nothing but the stored tab and the label.
    public void SwitchTab(int tab)
    {
        currentTab = tab;
        if (tab == (int)EnumEquipListMode.Pieces || tab == (int)EnumEquipListMode.ShardStacks)
        {
            bool pieces = tab == (int)EnumEquipListMode.Pieces;
            EquipViews.Show(equipPage, pieces);
            EquipViews.Show(shardPage, !pieces);
            UIDragScrollPanel scroll = pieces ? equipScroll : shardScroll;
            if (scroll != null)
                scroll.MoveRelative(pieces ? equipScrollHome : shardScrollHome);
            FillTab(tab);
        }
        RedrawCapacity();
    }

    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is EnumEquipListMode && (int)(EnumEquipListMode)arg1 != currentTab)
            SwitchTab((int)(EnumEquipListMode)arg1);
    }

    // The pieces on no hero, or the stacks, against the tab's capacity: the
    // counts the bag's fullness is judged by.
    public void RedrawCapacity()
    {
        if (capacityLabel == null || equipManager == null)
            return;
        if (currentTab == (int)EnumEquipListMode.Pieces)
            capacityLabel.text = WindowText.Number(equipManager.CountUnequippedEquips()) + CapacitySeparator +
                                 WindowText.Number(equipManager.equipCapacity);
        else if (currentTab == (int)EnumEquipListMode.ShardStacks)
            capacityLabel.text = WindowText.Number(equipManager.GetShardList().Count) + CapacitySeparator +
                                 WindowText.Number(equipManager.shardCapacity);
    }

    // ---- Capacity.

    // A currency that is no number counts as none: the recharge offer opens.
    public void OnExpandClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (equipManager == null)
            return;
        bool pieces = currentTab == (int)EnumEquipListMode.Pieces;
        if (!pieces && currentTab != (int)EnumEquipListMode.ShardStacks)
            return;
        int owned = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium), 0);
        int cost = pieces ? equipManager.GetEquipExpandCost() : equipManager.GetShardExpandCost();
        if (owned < cost)
        {
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        UIManager.Instance.ShowConfirmBox(WindowText.FormatText(ExpandConfirmText, cost), OnExpandConfirmed, null,
                                          pieces ? EquipWindowKeys.CapacityExpandRequest
                                                 : EquipWindowKeys.ShardCapacityExpandRequest);
    }

    // The box hands back the request of the tab it was shown for.
    public void OnExpandConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        string name = arg1 as string;
        if (name != null)
            EquipViews.Request(name, this).SendWithRetry(true, true, null);
    }

    public void OnCapacityExpanded(Notification answer)
    {
        int capacity;
        if (ReadCapacity(answer, EquipWindowKeys.CapacityKey, out capacity) && equipManager != null)
        {
            equipManager.equipCapacity = capacity;
            RedrawCapacity();
            OnCapacityStored(EquipWindowKeys.CapacityExpandRequest);
        }
    }

    public void OnShardCapacityExpanded(Notification answer)
    {
        int capacity;
        if (ReadCapacity(answer, EquipWindowKeys.ShardCapacityKey, out capacity) && equipManager != null)
        {
            equipManager.shardCapacity = capacity;
            RedrawCapacity();
            OnCapacityStored(EquipWindowKeys.ShardCapacityExpandRequest);
        }
    }

    private static bool ReadCapacity(Notification answer, string key, out int capacity)
    {
        Dictionary<string, object> data = EquipViews.AnswerData(answer);
        object value = null;
        capacity = 0;
        if (data != null && data.TryGetValue(key, out value) && WindowText.TryInt(value, out capacity))
            return true;
        LogUtil.LogWarning(BadCapacityText + value);
        return false;
    }

    // ---- The sale, the badge, composing.

    public void OnSaleClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!LevelGate.Instance.CheckLevelAboveEight())
            return;
        if (currentTab == (int)EnumEquipListMode.Pieces)
            EquipWindowRoutes.OpenSale(EnumBatchSelectType.EquipmentPieces);
        else if (currentTab == (int)EnumEquipListMode.ShardStacks)
            EquipWindowRoutes.OpenSale(EnumBatchSelectType.EquipmentShards);
    }

    public void UpdateBadge()
    {
        EquipViews.Show(badge, false);
        EquipViews.Show(badgeCountLabel, false);
        List<NoticeData> ready = NoticeManager.Instance.GetNotices(EnumNoticeUI.EquipShardsReady);
        if (ready == null || ready.Count == 0)
            return;
        EquipViews.Show(badge, true);
        EquipViews.Show(badgeCountLabel, true);
        if (badgeCountLabel != null)
            badgeCountLabel.text = WindowText.Number(ready.Count);
    }

    public void OnNoticeChanged(Notification notification)
    {
        object kind = notification != null ? notification.Data : null;
        if (kind is EnumNoticeUI && (EnumNoticeUI)kind == EnumNoticeUI.EquipShardsReady)
            UpdateBadge();
    }

    public void ComposeShard(int shardId)
    {
        Notification request = EquipViews.Request(EquipWindowKeys.ComposeRequest, this);
        request.SetParam(EquipWindowKeys.ShardIdKey, shardId);
        request.SendWithRetry(true, true, null);
    }

    public void OnComposed(Notification answer)
    {
        LogUtil.Log(ComposeLogText);
        if (equipManager != null)
            equipManager.ApplyComposeResponse(EquipViews.AnswerData(answer));
        if (currentTab == (int)EnumEquipListMode.ShardStacks)
            FillTab(currentTab);
        RedrawCapacity();
    }
}
