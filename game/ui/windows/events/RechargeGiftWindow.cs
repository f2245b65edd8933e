using System.Collections.Generic;
using NexilEngine;

// The recharge gift (type 123): the rewards of gift record 10801 in one row
// of item slots 50 apart from x -105; its button asks the recharge feature
// to open the recharge.
public class RechargeGiftWindow : BaseWindow
{
    public const EnumUIType WindowType = EventWindows.RechargeGiftWindow;
    public const int GiftRecord = 10801;
    // A name's width apart: closer, the names of two slots run together.
    public const float FirstX = -105f;
    public const float Step = 70f;

    public GameObject rechargeButton;
    public UIDragScrollPanel listRoot;
    public GameObject cellPrefab;
    public GiftRewardPrototype giftRecord;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        giftRecord = PrototypeManager.Instance.GetPrototype<GiftRewardPrototype>(GiftRecord);
        cellPrefab = EventWindows.LoadPageCell();
        ButtonEvent.OnClick(rechargeButton, OnRechargeClicked);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        BuildRewards();
    }

    // The slots of an earlier build go first, so that a second build does
    // not stack its row on the first's.
    public void BuildRewards()
    {
        if (listRoot == null)
            return;
        EventWindows.ClearSlots(listRoot.gameObject);
        listRoot.SetDragAmount(0f, 0f, false);
        if (giftRecord == null || giftRecord.Rewards == null)
            return;
        float x = FirstX;
        foreach (KeyValuePair<int, int> reward in giftRecord.Rewards)
        {
            GoodsBean goods = new GoodsBean(reward.Key, reward.Value);
            EventWindows.AddSlot(listRoot.gameObject, cellPrefab, goods.configId, WindowText.Number(goods.count),
                                 string.Empty, ItemSlotView.SecondCount, false, x, 0f);
            x += Step;
        }
    }

    public void OnRechargeClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        FeatureManager491 recharge = FeatureManager491.Registered;
        if (recharge != null)
            recharge.RequestState(new RechargeOpenFlags(true, false));
    }
}
