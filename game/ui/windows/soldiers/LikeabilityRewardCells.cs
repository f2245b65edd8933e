using System.Collections.Generic;
using NexilEngine;

// The likeability milestones' rows: the reward count of a milestone is its
// last reward's; a milestone without rewards leaves the template's text.
public static class LikeabilityRewardText
{
    public static void Draw(LikeabilitySuccessPrototype record, UITextWidget nameLabel, UITextWidget requirementLabel,
                            UITextWidget rewardCountLabel)
    {
        WindowText.SetText(nameLabel, record.Name);
        WindowText.SetText(requirementLabel, WindowText.Number(record.SuccessParam));
        if (record.SuccessMap == null)
            return;
        foreach (KeyValuePair<int, int> reward in record.SuccessMap)
            WindowText.SetText(rewardCountLabel, WindowText.Number(reward.Value));
    }
}

// A milestone the great soldiers' levels have reached.
public class LikeabilityRewardReachedCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public UITextWidget requirementLabel;
    public UITextWidget noteLabel;
    public UITextWidget rewardCountLabel;
    public LikeabilitySuccessPrototype record;

    public void SetData(LikeabilitySuccessPrototype shown)
    {
        record = shown;
        if (record != null)
            LikeabilityRewardText.Draw(record, nameLabel, requirementLabel, rewardCountLabel);
    }
}

// A milestone still ahead: the levels' sum against its requirement.
public class LikeabilityRewardPendingCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public UITextWidget requirementLabel;
    public UITextWidget targetLabel;
    public UITextWidget totalLabel;
    public UISliderControl progressBar;
    public UIWidget markWidget;
    public UITextWidget rewardCountLabel;
    public LikeabilitySuccessPrototype record;
    public int total;

    public void SetData(LikeabilitySuccessPrototype shown, int sum)
    {
        record = shown;
        total = sum;
        if (record == null)
            return;
        LikeabilityRewardText.Draw(record, nameLabel, requirementLabel, rewardCountLabel);
        WindowText.SetText(totalLabel, WindowText.Number(total));
        WindowText.SetText(targetLabel, WindowText.Number(record.SuccessParam));
        if (progressBar != null)
            progressBar.sliderValue = record.SuccessParam == 0 ? 1f : (float)total / record.SuccessParam;
    }
}
