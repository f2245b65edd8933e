using System.Collections.Generic;
using NexilEngine;

// The VIP daily reward (type 118, event 10957): the goods today's VIP level
// earns, 50 apart, its claim button (disabled once claimed today) and the
// way to the VIP window. A claim opens the popup (184) with the record.
public class VipDailyRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = ActivityWindows.VipDailyWindow;
    public const string ClaimRequest = "VipDailyClaim";
    public const int RewardTable = 1078;
    // The record of a VIP level the table does not list.
    public const int FallbackRecord = 10781;
    // A name's width apart: closer, the names of two slots run together.
    public const float FirstSlotX = -105f;
    public const float SlotStep = 70f;

    public GameObject vipButton;
    public UIButtonTint claimButton;
    public UIWidget titleWidget;
    public UIWidget footerWidget;
    public GameObject rewardList;
    public GameObject slotPrefab;
    public FeatureManager446 eventsManager;
    public VIPDailyRewardPrototype record;
    private NotificationHandler m_OnClaimResult;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        eventsManager = ActivityWindows.Events();
        slotPrefab = EventWindows.LoadPageCell();
        if (vipButton != null)
            UIManager.Instance.AddButtonEvent(vipButton, 0, OnVipClick, null, null);
        if (claimButton != null)
            UIManager.Instance.AddButtonEvent(claimButton.gameObject, 0, SendClaimRequest, null, null);
        if (m_OnClaimResult == null)
            m_OnClaimResult = OnClaimResult;
        NotificationCenter.Instance.AddObserver(ClaimRequest, m_OnClaimResult);
        record = TodaysRecord();
        base.Show();
    }

    public override void Hide()
    {
        NotificationCenter.Instance.RemoveObserver(ClaimRequest, m_OnClaimResult);
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        UpdateClaimButton();
        ShowRewards();
    }

    // The last record of the player's VIP level in table order.
    public static VIPDailyRewardPrototype TodaysRecord()
    {
        int level = ActivityWindows.Attribute(PlayerAttributeStore.VipLevel);
        VIPDailyRewardPrototype chosen = null;
        foreach (VIPDailyRewardPrototype candidate in
                 PrototypeManager.Instance.GetTable<VIPDailyRewardPrototype>(RewardTable).Values)
        {
            if (candidate.Level == level)
                chosen = candidate;
        }
        return chosen ?? ActivityWindows.Find<VIPDailyRewardPrototype>(FallbackRecord);
    }

    public void UpdateClaimButton()
    {
        EventFlagState state = eventsManager != null ? eventsManager.flagState : null;
        if (state != null && state.flag && claimButton != null)
            claimButton.isEnabled = false;
    }

    public void ShowRewards()
    {
        UIDragScrollPanel drag = rewardList != null ? rewardList.GetComponent<UIDragScrollPanel>() : null;
        if (drag != null)
            drag.SetDragAmount(0f, 0f, false);
        if (record == null || record.Goods == null)
            return;
        float x = FirstSlotX;
        foreach (KeyValuePair<int, int> goods in record.Goods)
        {
            AddSlot(rewardList, slotPrefab, goods.Key, goods.Value, x);
            x += SlotStep;
        }
    }

    public static ItemSlotView AddSlot(GameObject parent, GameObject template, int goodsId, int count, float x)
    {
        return EventWindows.AddSlot(parent, template, goodsId, WindowText.Number(count), string.Empty,
                                    ItemSlotView.ThirdCount, false, x, 0f);
    }

    public void OnVipClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(false, ActivityWindows.VipWindow, new object[0]);
    }

    public void SendClaimRequest(ButtonScript sender, object value, object arg1, object arg2)
    {
        ActivityWindows.NewRequest(ClaimRequest, this).SendWithRetry(true, true, null);
    }

    public void OnClaimResult(Notification notification)
    {
        if (eventsManager != null)
            eventsManager.ParseVipDailyReward(ActivityWindows.Data(notification));
        UpdateClaimButton();
        UIManager.Instance.OpenWindow(false, ActivityWindows.VipDailyPopup, new object[] { record });
    }
}
