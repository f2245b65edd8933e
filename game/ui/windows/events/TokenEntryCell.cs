using System.Collections.Generic;
using NexilEngine;

// One reward of the token event: the reward with its count, name and kind,
// the cost item with its count, and the redeem button, which gives way to
// the redeemed mark once the reward is taken. A reward the storage cannot
// hold is refused before anything is sent.
public class TokenEntryCell : MonoBehaviour
{
    public GameObject redeemButton;
    public UIWidget redeemedMark;
    public UISpriteWidget rewardIconSprite;
    public UISpriteWidget rewardSecondSprite;
    public UITextWidget rewardCountLabel;
    public UITextWidget rewardNameLabel;
    public UISpriteWidget costIconSprite;
    public UITextWidget costCountLabel;
    public UITextWidget kindLabel;
    public UITextWidget costNameLabel;
    public FeatureManager446 eventsManager;
    public GoodsHelper goodsHelper;
    public EventIntEntry entry;

    // The entry's fields as the event's list carries them.
    public int RewardId { get { return entry != null ? entry.first : 0; } }
    public int RewardCount { get { return entry != null ? entry.second : 0; } }
    public int CostId { get { return entry != null ? entry.third : 0; } }
    public int CostCount { get { return entry != null ? entry.fourth : 0; } }

    public void Awake()
    {
        eventsManager = EventWindows.Events();
        TokenEventWindow window = Window();
        goodsHelper = window != null ? window.GetComponent<GoodsHelper>() : null;
        ButtonEvent.OnClick(redeemButton, OnRedeemClicked);
    }

    private static TokenEventWindow Window()
    {
        return UIManager.Instance.GetWindow<TokenEventWindow>(TokenEventWindow.WindowType);
    }

    public void SetData(EventIntEntry data)
    {
        entry = data;
        Redraw();
    }

    // An id without a record leaves its sprites and name empty (and says so).
    public void Redraw()
    {
        BasePrototype reward = PrototypeManager.Instance.GetPrototype<BasePrototype>(RewardId);
        if (reward == null)
            LogUtil.LogWarning("A token reward names no item: " + WindowText.Number(RewardId));
        SetSprite(rewardIconSprite, reward != null ? reward.Icon : null);
        SetSprite(rewardSecondSprite, reward != null ? reward.SecondIcon : null);
        WindowText.SetText(rewardCountLabel, WindowText.Number(RewardCount));
        WindowText.SetText(rewardNameLabel,
                           reward != null ? WindowText.GradeName(reward.Grade, reward.Name) + EventWindows.NameClosing
                                          : null);
        BasePrototype cost = PrototypeManager.Instance.GetPrototype<BasePrototype>(CostId);
        if (cost == null)
            LogUtil.LogWarning("A token cost names no item: " + WindowText.Number(CostId));
        SetSprite(costIconSprite, cost != null ? cost.Icon : null);
        WindowText.SetText(costCountLabel, WindowText.Number(CostCount));
        WindowText.SetText(costNameLabel, cost != null ? cost.Name : null);
        WindowText.SetText(kindLabel, GameUtil.GetItemKindText(RewardId));
        if (IsRedeemed())
        {
            EventWindows.Show(redeemButton, false);
            EventWindows.Show(redeemedMark, true);
        }
    }

    private bool IsRedeemed()
    {
        EventEntryList record = eventsManager != null ? eventsManager.entryList : null;
        return record != null && entry != null && record.ids.Contains(RewardId);
    }

    private static void SetSprite(UISpriteWidget sprite, string name)
    {
        if (sprite != null)
            sprite.spriteName = name ?? string.Empty;
    }

    public void OnRedeemClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        BasePrototype reward = PrototypeManager.Instance.GetPrototype<BasePrototype>(RewardId);
        if (GoodsHelper.CheckStorageFullFor(goodsHelper, reward))
            return;
        TokenEventWindow window = Window();
        if (window == null)
            return;
        window.SendAction((int)EnumTokenAction.Redeem, WindowText.Number(RewardId));
        window.SaveScroll();
    }
}
