using System.Collections.Generic;
using NexilEngine;

// The monthly pack (type 135): a pack bought for a number of days whose
// owner claims a daily reward. It shows the pack's rewards in a row 60
// apart from x -90, the days left and the buy and claim buttons. Buying
// goes through the store channel: the own store and the first partner
// order the gift record from the recharge feature, any other channel asks
// the event manager; the purchase's answer reaches the open window through
// the event manager.
//
// The event manager's counter section is the pack's state: its first value
// whether the pack is owned, its second the days left, its third whether
// today's reward is claimed.
public class MonthlyPackWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window135;
    public const int GiftRecord = 10808;
    public const int StillRunningText = 30128;
    public const int NotOwnedText = 30129;
    public const int ClaimedText = 30130;
    public const int BoughtText = 1000763;
    public const int RebuyDays = 4;
    public const float FirstX = -90f;
    public const float Step = 60f;
    // The two store channels whose orders the recharge feature sends.
    public const string StoreChannel = "appstore";
    public const string DetailedChannel = "partner01";
    public const string Product = "monthly_pack";
    public const string OwnedSprite = "pack_owned";
    public const string OrderLogText = "Monthly pack order on ";

    public static int PackRecordId;

    public Component rewardsRoot;
    public GameObject buyButton;
    public GameObject claimButton;
    public UIWidget claimedMark;
    public UIWidget claimHint;
    public UITextWidget daysLabel;
    public UISpriteWidget stateSprite;
    public FeatureManager446 eventsManager;
    public FeatureManager491 orderManager;
    public EventCounterState packState;
    public GameObject cellPrefab;
    public PackRewardPrototype packRecord;
    public string ownedSpriteName = OwnedSprite;
    private NotificationHandler m_OnActivityChanged;
    private NotificationHandler m_OnPurchased;

    static MonthlyPackWindow()
    {
        PackRecordId = 10841;
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = EventWindows.Events();
        orderManager = FeatureManager491.Registered;
        packState = eventsManager != null ? eventsManager.counterState : null;
        cellPrefab = EventWindows.LoadPageCell();
        if (m_OnActivityChanged == null)
            m_OnActivityChanged = OnActivityChanged;
        NotificationCenter.Instance.AddObserver(EventWindows.ActivityDataChanged, m_OnActivityChanged);
        if (m_OnPurchased == null)
            m_OnPurchased = delegate { ShowPurchaseResult(); };
        NotificationCenter.Instance.AddObserver(FeatureManager446.CounterPurchased, m_OnPurchased);
        ButtonEvent.OnClick(buyButton, OnBuyClicked);
        ButtonEvent.OnClick(claimButton, OnClaimClicked);
        packRecord = PrototypeManager.Instance.GetPrototype<PackRewardPrototype>(PackRecordId);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        Redraw();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(EventWindows.ActivityDataChanged, m_OnActivityChanged);
        NotificationCenter.Instance.RemoveObserver(FeatureManager446.CounterPurchased, m_OnPurchased);
        base.Hide();
    }

    // A window that goes with its scene, without being closed, hears no more.
    protected override void OnDestroy()
    {
        NotificationCenter.Instance.RemoveObserver(EventWindows.ActivityDataChanged, m_OnActivityChanged);
        NotificationCenter.Instance.RemoveObserver(FeatureManager446.CounterPurchased, m_OnPurchased);
        base.OnDestroy();
    }

    public void OnActivityChanged(Notification notification)
    {
        Redraw();
    }

    private EventCounterState PackState()
    {
        return packState ?? new EventCounterState(0, 0, 0);
    }

    public void Redraw()
    {
        EventCounterState state = PackState();
        WindowText.SetText(daysLabel, WindowText.Number(state.second));
        BuildRewards();
        if (state.first == 0)
        {
            EventWindows.Show(claimButton, true);
            EventWindows.Show(claimedMark, false);
        }
        if (state.first == 1 && stateSprite != null)
            AtlasHelper.SetSprite(stateSprite, ownedSpriteName);
        if (state.third == 1)
            ShowClaimed();
    }

    private void ShowClaimed()
    {
        EventWindows.Show(claimButton, false);
        EventWindows.Show(claimedMark, true);
        EventWindows.Show(claimHint, false);
    }

    // The slots of an earlier redraw go first: every answer of the event
    // redraws, and the row would otherwise stack on itself.
    public void BuildRewards()
    {
        if (rewardsRoot == null)
            return;
        EventWindows.ClearSlots(rewardsRoot.gameObject);
        if (packRecord == null || packRecord.Rewards == null)
            return;
        int c = 0;
        foreach (KeyValuePair<int, int> reward in packRecord.Rewards)
        {
            EventWindows.AddSlot(rewardsRoot.gameObject, cellPrefab, reward.Key, WindowText.Number(reward.Value),
                                 string.Empty, ItemSlotView.ThirdCount, false, FirstX + Step * c, 0f);
            c++;
        }
    }

    public void OnBuyClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventCounterState state = PackState();
        if (state.first == 1 && state.second > RebuyDays)
        {
            EventWindows.Tip(StillRunningText);
            return;
        }
        string channel = global::GameUtil.GetChannelCode();
        GiftRewardPrototype gift = PrototypeManager.Instance.GetPrototype<GiftRewardPrototype>(GiftRecord);
        if ((channel == StoreChannel || channel == DetailedChannel) && orderManager != null && gift != null)
        {
            LogUtil.Log(OrderLogText + channel);
            if (channel == StoreChannel)
                orderManager.CreateOrder(gift.Id, gift.Price, Product);
            else
                orderManager.CreateOrderC(gift.Id, gift.Price, Product, gift);
            return;
        }
        if (eventsManager != null)
            eventsManager.SendAction491();
    }

    public void OnClaimClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        EventCounterState state = PackState();
        if (state.first == 0)
            EventWindows.Tip(NotOwnedText);
        else if (state.third == 1)
            EventWindows.Tip(ClaimedText);
        else if (eventsManager != null)
            eventsManager.SendAction109520();
    }

    // The purchase's answer: a pack that now runs on shows as bought; the
    // message shows in every case.
    public void ShowPurchaseResult()
    {
        EventCounterState state = PackState();
        if (state.first == 1 && state.second > RebuyDays)
        {
            WindowText.SetText(daysLabel, WindowText.Number(state.second));
            if (stateSprite != null)
                AtlasHelper.SetSprite(stateSprite, ownedSpriteName);
            ShowClaimed();
        }
        UIManager.Instance.ShowMessageBox(WindowText.Text(BoughtText));
    }
}
