using System.Collections.Generic;
using NexilEngine;

// The next milestone of a group of the level rewards (table 1069, type 197):
// how far off it is, and its reward items in a row. Milestones the player
// has claimed are passed over.
public class MilestoneRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window197;
    public const int RewardTable = WelfareRecordTraits.LevelRewardTable;
    public const float SlotStep = 70f;
    public const float FirstSlotX = -108f;

    public GameObject slotGrid;
    public GameObject closeButton;
    public GameObject secondCloseButton;
    public UITextWidget distanceLabel;
    public GameObject slotPrefab;
    public FeatureManager464 featureManager;
    public int groupValue;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager464>();
        slotPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, null, null);
        if (secondCloseButton != null)
            UIManager.Instance.AddButtonEvent(secondCloseButton, ButtonEvent.Click, OnClose, null, null);
        base.Show();
    }

    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
        {
            OpenData.TryInt(data, 0, out groupValue);
            Fill();
        }
        base.SetShown(data);
    }

    // The group's first unclaimed record gives the target and the rewards;
    // claimed ones of the group before it only move the target.
    public void Fill()
    {
        List<int> claimed = featureManager != null && featureManager.claimedB != null
                                ? featureManager.claimedB.claimedIds
                                : null;
        bool found = false;
        int target = 0;
        Dictionary<int, int> rewards = null;
        foreach (LevelRewardPrototype record in PrototypeManager.Instance.GetList<LevelRewardPrototype>(RewardTable))
        {
            if (record.LevelRewardParam != groupValue)
                continue;
            found = true;
            target = WelfareRecordTraits.RequiredLevel(record);
            if (claimed == null || !claimed.Contains(WelfareRecordTraits.ClaimValue(record)))
            {
                rewards = record.Rewards;
                break;
            }
        }
        if (found && distanceLabel != null)
            distanceLabel.text = WindowText.Number(target - groupValue);
        if (rewards == null || slotGrid == null || slotPrefab == null)
            return;
        int placed = 0;
        foreach (KeyValuePair<int, int> reward in rewards)
        {
            BasePrototype item = PrototypeManager.Instance.GetPrototype<BasePrototype>(reward.Key);
            if (item == null)
                continue;
            GameObject slot = UITools.AddChild(slotGrid, slotPrefab);
            ItemSlotView view = slot.GetComponent<ItemSlotView>();
            if (view != null)
                view.SetItem(reward.Key, item.SecondIcon, item.Icon, WindowText.Number(reward.Value),
                             WindowText.GradeName(item.Grade, item.Name), ItemSlotView.SecondCount, false, false, -1,
                             true);
            slot.transform.localPosition = new Vector3(SlotStep * placed + FirstSlotX, 0f, 0f);
            placed++;
        }
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
