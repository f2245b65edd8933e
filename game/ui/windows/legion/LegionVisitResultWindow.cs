using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// What a visit paid (type 93, opened half a second after a visit's answer):
// the building level's rewards, the gold in the first slot, item 100056 in
// the second, and what attribute 100051 holds now and held before.
public class LegionVisitResultWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionVisitWindow.ResultWindow;
    public const int ShownAttribute = 100051;
    public const int FirstSlotItem = PlayerAttributeStore.Coins;
    public const int SecondSlotItem = 100056;

    public GameObject closeButton;
    public GameObject closeButton2;
    public UITextWidget remainingLabel;
    public UITextWidget currentLabel;
    public GameObject[] slotRoots = new GameObject[0];
    public UISpriteWidget[] slotIcons = new UISpriteWidget[0];
    public UISpriteWidget[] slotFrames = new UISpriteWidget[0];
    public UITextWidget[] slotNames = new UITextWidget[0];
    public UITextWidget[] slotCounts = new UITextWidget[0];
    public LegionManager legionManager;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(closeButton2, OnCloseClicked);
        base.Show();
    }

    protected override void OnShowFinished()
    {
        DrawRewards();
    }

    public LegionVisitRewardPrototype Rewards()
    {
        return legionManager != null && legionManager.progressFacility != null
                   ? legionManager.progressFacility.linkedConfig as LegionVisitRewardPrototype : null;
    }

    // The attribute is read as a number of the invariant culture; an empty
    // or broken one counts as 0.
    public void DrawRewards()
    {
        LegionVisitRewardPrototype rewards = Rewards();
        if (rewards != null && rewards.Rewards != null)
        {
            foreach (KeyValuePair<int, int> reward in rewards.Rewards)
            {
                GoodsBean goods = new GoodsBean(reward.Key, reward.Value);
                if (reward.Key == ShownAttribute)
                {
                    string held = PlayerAttributeStore.Instance.GetValue(ShownAttribute);
                    float now;
                    if (!float.TryParse(held, NumberStyles.Float, CultureInfo.InvariantCulture, out now))
                        now = 0f;
                    WindowText.SetText(remainingLabel, WindowText.Number(now - reward.Value));
                    WindowText.SetText(currentLabel, held);
                }
                else if (reward.Key == FirstSlotItem)
                    DrawSlot(0, goods);
                else if (reward.Key == SecondSlotItem)
                    DrawSlot(1, goods);
            }
        }
        if (slotRoots.Length > 3)
        {
            GameUtil.SetActive(slotRoots[2], false);
            GameUtil.SetActive(slotRoots[3], false);
        }
    }

    private void DrawSlot(int slot, GoodsBean goods)
    {
        BasePrototype record = goods.prototype;
        if (slot < slotIcons.Length && record != null)
            AtlasHelper.SetSprite(slotIcons[slot], record.Icon);
        if (slot < slotFrames.Length && record != null)
            AtlasHelper.SetSprite(slotFrames[slot], record.SecondIcon);
        if (slot < slotNames.Length)
            WindowText.SetText(slotNames[slot], record != null ? record.Name : string.Empty);
        if (slot < slotCounts.Length)
            WindowText.SetText(slotCounts[slot], WindowText.Number(goods.count));
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
    }
}
