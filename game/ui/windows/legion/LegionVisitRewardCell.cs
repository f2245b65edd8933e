using System.Collections.Generic;
using NexilEngine;

// One level of the visit building and what a visit pays there, a slot per
// reward. A record with more rewards than the cell has slots shows the
// first ones and logs the rest.
public class LegionVisitRewardCell : MonoBehaviour
{
    public const string NoLevelTitle = "Any level";
    public const string LevelSuffix = " level";

    public UITextWidget titleLabel;
    public UISpriteWidget[] rewardIcons = new UISpriteWidget[0];
    public UISpriteWidget[] rewardFrames = new UISpriteWidget[0];
    public UITextWidget[] rewardNames = new UITextWidget[0];
    public UITextWidget[] rewardCounts = new UITextWidget[0];
    public LegionVisitRewardPrototype record;

    public LegionVisitRewardPrototype GetRecord()
    {
        return record;
    }

    public void SetData(LegionVisitRewardPrototype shown)
    {
        record = shown;
        Redraw();
    }

    // The reward record's parameter names the level record it pays at.
    public void Redraw()
    {
        if (record == null)
            return;
        LegionLevelPrototype level = PrototypeManager.Instance.GetPrototype<LegionLevelPrototype>(record.VisitParam);
        int number = level != null ? level.Level : 0;
        WindowText.SetText(titleLabel, number == 0 ? NoLevelTitle : WindowText.Number(number) + LevelSuffix);
        if (record.Rewards == null)
            return;
        int slot = 0;
        foreach (KeyValuePair<int, int> reward in record.Rewards)
        {
            if (slot >= rewardCounts.Length)
            {
                LogUtil.LogWarning("A visit reward record has more rewards than its row has slots: " + record.Id);
                return;
            }
            BasePrototype item = PrototypeManager.Instance.GetPrototype<BasePrototype>(reward.Key);
            if (item != null)
            {
                if (slot < rewardIcons.Length)
                    AtlasHelper.SetSprite(rewardIcons[slot], item.Icon);
                if (slot < rewardFrames.Length)
                    AtlasHelper.SetSprite(rewardFrames[slot], item.SecondIcon);
            }
            if (slot < rewardNames.Length)
                WindowText.SetText(rewardNames[slot], item != null ? GameUtil.GetGradeString(item.Grade) + item.Name : string.Empty);
            WindowText.SetText(rewardCounts[slot], WindowText.Number(reward.Value));
            slot++;
        }
    }
}
