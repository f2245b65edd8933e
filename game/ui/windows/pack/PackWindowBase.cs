using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// What the two forms of the pack window (type 38) share: the bag in two
// tabs, its items and its treasures; how full the tab is against its
// capacity and buying more; the sale window for the tab; and using an item
// from its row (the storage check, the item's requirement, the windows some
// items open, one at once or many through the quantity window). Opened with
// [] (the items) or [EnumPackTab].
public abstract class PackWindowBase : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window38;
    public const int ExpandConfirmText = 1000307;
    public const int LevelRequiredText = 30067;
    public const string CountSeparator = "/";
    public const string KeyItemTipPrefix = "You need ";
    public const string KeyItemTipSuffix = " to use this";
    public const string BadCapacityText = "The bag capacity answer holds no number: ";
    public const string PropsCapacityLogText = "Bag capacity for items expanded";
    public const string TreasureCapacityLogText = "Bag capacity for treasures expanded";
    public const string BadBatchText = "A batch use confirmation does not read: ";
    public const EnumUIType QuantityWindow = EnumUIType.Window124;
    public const EnumUIType RewardsWindow = EnumUIType.Window116;
    public const EnumUIType ClosedWindow = EnumUIType.Window47;
    public const EnumUIType KeyWindow = EnumUIType.Window52;
    public const EnumUIType SaleWindow = EnumUIType.Window36;
    public const int KeyEffect = 10391;
    public const int ClosedFeatureEffect = 10396;
    public const int KeyWindowEffect = 10397;
    public const int FirstTipEffect = 10392;
    public const int KeyUseSound = 1031373;
    public const int KeyUsePlayedEffect = 10942;

    public BagManager bagManager;
    public Component propsView;
    public Component treasuresView;
    public UIToggleBox propsToggle;
    public UIToggleBox treasuresToggle;
    public GameObject expandButton;
    public GameObject shopButton;
    public UITextWidget countLabel;
    public UIDragScrollPanel propsScroll;
    public UIDragScrollPanel treasuresScroll;
    public Dictionary<string, object> lastUseResult;
    public GoodsHelper goodsHelper;
    public int currentTab;
    public int requestedTab;
    public Vector3 propsPosition;
    public Vector3 treasuresPosition;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        goodsHelper = GetComponent<GoodsHelper>();
        PrepareLists();
        if (propsScroll != null)
            propsPosition = propsScroll.transform.localPosition;
        if (treasuresScroll != null)
            treasuresPosition = treasuresScroll.transform.localPosition;
        EquipViews.AddClick(expandButton, OnExpandClicked, null);
        EquipViews.AddClick(shopButton, OnShopClicked, null);
        if (propsToggle != null)
            EquipViews.AddClick(propsToggle.gameObject, OnTabClicked, EnumPackTab.Props);
        if (treasuresToggle != null)
            EquipViews.AddClick(treasuresToggle.gameObject, OnTabClicked, EnumPackTab.Treasures);
        m_Observers.Add(BagKeys.PropsChangedNotification, OnPropsChanged);
        m_Observers.Add(TreasureWindowKeys.PropsCapacityRequest, OnPropsCapacityExpanded);
        m_Observers.Add(TreasureWindowKeys.TreasureCapacityRequest, OnTreasureCapacityExpanded);
        m_Observers.Add(TreasureWindowKeys.UseRequest, OnPropsUsed);
        m_Observers.Add(TreasureWindowKeys.BatchUseConfirmed, OnBatchUseConfirmed);
        base.Show();
    }

    public override void SetShown(object data)
    {
        EnumPackTab tab;
        if (OpenData.TryEnum(data, 0, out tab))
        {
            requestedTab = (int)tab;
            if (tab == EnumPackTab.Treasures)
            {
                if (treasuresToggle != null)
                    treasuresToggle.isChecked = true;
                if (propsToggle != null)
                    propsToggle.isChecked = false;
            }
        }
        base.SetShown(data);
    }

    // A window opened without a tab opens on the items.
    protected override void OnShowFinished()
    {
        SwitchTab(requestedTab != currentTab ? requestedTab : (int)EnumPackTab.Props);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // ---- What each form does its own way.

    // Sets propsScroll and treasuresScroll, the lists' providers or prefabs.
    protected abstract void PrepareLists();

    // Shows the tab's page and fills its list.
    protected abstract void ShowProps();
    protected abstract void ShowTreasures();

    // Stops the window's routines (and whatever they hold open).
    protected virtual void StopWork()
    {
        StopAllCoroutines();
    }

    protected abstract void OnPropsEntryChanged(int configId);

    protected virtual void OnCapacityStored(string request)
    {
    }

    // The routine that shows what a use gave, after the key effect or not.
    protected abstract IEnumerator UseResultRoutine(bool afterKeyEffect);

    // ---- The tabs.

    public void SwitchTab(int tab)
    {
        StopWork();
        if (tab == currentTab)
            return;
        if (tab == (int)EnumPackTab.Props)
            ShowProps();
        else if (tab == (int)EnumPackTab.Treasures)
            ShowTreasures();
        currentTab = tab;
        RefreshCountLabel();
    }

    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is EnumPackTab)
            SwitchTab((int)(EnumPackTab)arg1);
    }

    // The items, or the treasures on no hero, against the tab's capacity:
    // the counts the bag's fullness is judged by.
    public void RefreshCountLabel()
    {
        if (countLabel == null || bagManager == null)
            return;
        if (currentTab == (int)EnumPackTab.Props)
            countLabel.text = WindowText.Number(bagManager.GetSortedProps().Count) + CountSeparator +
                              WindowText.Number(bagManager.propsCapacity);
        else if (currentTab == (int)EnumPackTab.Treasures)
            countLabel.text = WindowText.Number(bagManager.CountUnequippedTreasures()) + CountSeparator +
                              WindowText.Number(bagManager.treasureCapacity);
    }

    protected static void MoveBack(UIDragScrollPanel scroll, Vector3 position)
    {
        if (scroll != null)
            scroll.MoveRelative(position);
    }

    // ---- Capacity and the shop.

    // A currency that is no number counts as none: the recharge offer opens.
    public void OnExpandClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (bagManager == null)
            return;
        bool props = currentTab == (int)EnumPackTab.Props;
        if (!props && currentTab != (int)EnumPackTab.Treasures)
            return;
        int cost = props ? bagManager.GetPropsExpandCost() : bagManager.GetTreasureExpandCost();
        int owned = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium), 0);
        if (owned < cost)
        {
            FeatureManager491.ShowRechargeConfirmation();
            return;
        }
        UIManager.Instance.ShowConfirmBox(WindowText.FormatText(ExpandConfirmText, cost), SendExpandRequest, null,
                                          props ? TreasureWindowKeys.PropsCapacityRequest
                                                : TreasureWindowKeys.TreasureCapacityRequest);
    }

    // The box hands back the request of the tab it was shown for.
    public void SendExpandRequest(ButtonScript sender, object value, object arg1, object arg2)
    {
        string name = arg1 as string;
        if (name != null)
            TreasureViews.Request(name, this).SendWithRetry(true, true, null);
    }

    public void OnPropsCapacityExpanded(Notification answer)
    {
        LogUtil.Log(PropsCapacityLogText);
        int capacity;
        if (ReadCapacity(answer, out capacity) && bagManager != null)
        {
            bagManager.propsCapacity = capacity;
            RefreshCountLabel();
            OnCapacityStored(TreasureWindowKeys.PropsCapacityRequest);
        }
    }

    public void OnTreasureCapacityExpanded(Notification answer)
    {
        LogUtil.Log(TreasureCapacityLogText);
        int capacity;
        if (ReadCapacity(answer, out capacity) && bagManager != null)
        {
            bagManager.treasureCapacity = capacity;
            RefreshCountLabel();
            OnCapacityStored(TreasureWindowKeys.TreasureCapacityRequest);
        }
    }

    // An answer without the capacity, or one that is no whole number,
    // changes nothing.
    private static bool ReadCapacity(Notification answer, out int capacity)
    {
        Dictionary<string, object> data = TreasureViews.AnswerData(answer);
        object value = null;
        capacity = 0;
        if (data != null && data.TryGetValue(TreasureWindowKeys.CapacityKey, out value) &&
            WindowText.TryInt(value, out capacity))
            return true;
        LogUtil.LogWarning(BadCapacityText + value);
        return false;
    }

    public void OnShopClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!LevelGate.Instance.CheckLevelAboveEight())
            return;
        if (currentTab == (int)EnumPackTab.Props)
            UIManager.Instance.OpenWindow(true, SaleWindow, new object[] { EnumBatchSelectType.Props });
        else if (currentTab == (int)EnumPackTab.Treasures)
            UIManager.Instance.OpenWindow(true, SaleWindow, new object[] { EnumBatchSelectType.Treasures });
    }

    // ---- Using an item.

    // The row's use button: the item to use is its first argument.
    protected void WireUseButton(BagPropsCellUI cell, PropsItemData entry)
    {
        if (cell == null || cell.useButton == null || entry == null)
            return;
        UIManager.Instance.AddButtonEvent(cell.useButton, ButtonEvent.Click, OnUseButtonClicked, entry, null);
        UIManager.Instance.SetButtonTag(WindowText.Number(entry.prototype != null ? entry.prototype.Id : entry.configId),
                                        cell.useButton);
    }

    public void OnUseButtonClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        OnPropsUseClicked(arg1 as PropsItemData);
    }

    public void OnPropsUseClicked(PropsItemData item)
    {
        PropsPrototype record = item != null ? item.prototype : null;
        if (record == null)
            return;
        int effect = ItemRecordTraits.FirstKind(record);
        int kind = ItemRecordTraits.Kind(record);
        bool checksStorage = !(effect >= FirstTipEffect && effect <= KeyWindowEffect) && kind != 1 && kind != 2;
        if (checksStorage && IsRewardStorageFull(record))
            return;
        int need;
        int requirement = record.GetUseKind(out need);
        if (requirement == 1 && LevelGate.PlayerLevel() < need)
        {
            UIManager.Instance.ShowTip(WindowText.FormatText(LevelRequiredText, need));
            return;
        }
        PropsItemData key = requirement == 2 && need != 0 && bagManager != null ? bagManager.GetProps(need) : null;
        if (requirement == 2 && need != 0 && key == null)
        {
            ShowKeyItemMissing(need);
            return;
        }
        if (effect == ClosedFeatureEffect)
        {
            if (LevelGate.Instance.CheckClosed())
                UIManager.Instance.OpenWindow(true, ClosedWindow, new object[0]);
            return;
        }
        if (effect == KeyWindowEffect)
        {
            if (LevelGate.Instance.CheckLevel18())
                UIManager.Instance.OpenWindow(true, KeyWindow, new object[0]);
            return;
        }
        if (item.count == 1)
        {
            bagManager.RequestUseProps(item, 1);
            return;
        }
        if (!ItemRecordTraits.BatchUse(record))
            return;
        int maximum = item.count;
        if (key != null && key.count < maximum)
            maximum = key.count;
        UIManager.Instance.OpenWindow(false, QuantityWindow, new object[0]);
        QuantitySelectWindow quantity = UIManager.Instance.GetWindow<QuantitySelectWindow>(QuantityWindow);
        if (quantity != null)
            quantity.Set(item.configId, WindowText.GradeName(record.Grade, record.Name), maximum);
    }

    private static void ShowKeyItemMissing(int keyId)
    {
        PropsPrototype keyRecord = PrototypeManager.Instance.GetPrototype<PropsPrototype>(keyId);
        string name = keyRecord != null ? WindowText.GradeName(keyRecord.Grade, keyRecord.Name) : string.Empty;
        UIManager.Instance.ShowTip(KeyItemTipPrefix + name + KeyItemTipSuffix);
    }

    // The storages of the goods the item gives, in the record's order; true
    // at the first that is full (its box is shown then).
    public bool IsRewardStorageFull(PropsPrototype record)
    {
        foreach (int reward in ItemRecordTraits.RewardKinds(record))
        {
            EnumGoodsStorage storage;
            switch (reward)
            {
                case 1: storage = EnumGoodsStorage.BagItems; break;
                case 2: storage = EnumGoodsStorage.Equipment; break;
                case 3: storage = EnumGoodsStorage.Heroes; break;
                case 4: storage = EnumGoodsStorage.BagTreasures; break;
                default: continue;
            }
            if (GoodsHelper.CheckStorageFull(goodsHelper, new int[] { (int)storage }))
                return true;
        }
        return false;
    }

    // The answer of a use: kept for the result routine. The used item is
    // the answer's context (its record id).
    public void OnPropsUsed(Notification answer)
    {
        lastUseResult = TreasureViews.AnswerData(answer);
        int used;
        PropsPrototype record = answer != null && WindowText.TryInt(answer.GetParam(Notification.ContextKey), out used)
                                    ? PrototypeManager.Instance.GetPrototype<PropsPrototype>(used) : null;
        bool keyEffect = false;
        if (record != null)
        {
            int kind = ItemRecordTraits.Kind(record);
            if (kind == 1 || kind == 2)
                GuideNotice.Post(this, EnumGuideEvent.ItemUsed);
            if (ItemRecordTraits.FirstKind(record) == KeyEffect)
            {
                keyEffect = true;
                if (FrameworkHooks.PlaySound != null)
                    FrameworkHooks.PlaySound(KeyUseSound);
                EffectManager.Instance.PlayEffect(KeyUsePlayedEffect, null);
            }
        }
        StartCoroutine(UseResultRoutine(keyEffect));
    }

    // The rewards of the last use in the rewards window, else the item's own tip.
    protected void ShowUseResult()
    {
        if (lastUseResult == null)
            return;
        List<GoodsBean> rewards = GameUtil.GetListParam(lastUseResult);
        if (rewards != null)
        {
            UIManager.Instance.OpenWindow(false, RewardsWindow, new object[] { rewards });
            return;
        }
        PropsPrototype record = bagManager != null
                                    ? PrototypeManager.Instance.GetPrototype<PropsPrototype>(bagManager.lastUsedPropsId)
                                    : null;
        if (record != null)
            record.ShowUseTip(bagManager.lastUsedCount);
    }

    // The quantity window's choice: the item's config id and the count.
    public void OnBatchUseConfirmed(Notification notification)
    {
        int id;
        int count;
        if (notification == null || !WindowText.TryInt(notification.GetParam(TreasureWindowKeys.BatchItemKey), out id) ||
            !WindowText.TryInt(notification.GetParam(TreasureWindowKeys.BatchCountKey), out count))
        {
            LogUtil.LogWarning(BadBatchText + (notification != null ? notification.Name : "none"));
            return;
        }
        if (bagManager != null)
            bagManager.RequestUseProps(bagManager.GetProps(id), count);
    }

    public void OnPropsChanged(Notification notification)
    {
        int id;
        if (notification != null && WindowText.TryInt(notification.Data, out id))
            OnPropsEntryChanged(id);
        RefreshCountLabel();
    }
}
