using NexilEngine;

// The VIP header the recharge and privilege windows share: the level badge,
// the recharged amount against the next level's threshold and what is still
// missing; at the top level the bar is full.
public static class VipProgressHeader
{
    public const string Separator = "/";
    public const string TopLevelText = "Top level";

    // The recharged amount, the threshold it is measured against.
    public static void Show(FeatureManager536 vip, FeatureManager491 recharge, UISpriteWidget badge,
                            UISpriteWidget nextBadge, UISliderControl slider, UITextWidget progressLabel,
                            UITextWidget remainingLabel)
    {
        if (vip == null)
            return;
        string current = vip.GetValue1000127Text();
        AtlasHelper.SetSprite(badge, current);
        int amount = recharge != null ? recharge.stateCounter : 0;
        VIPPrototype next = vip.GetNextLevelRecord();
        if (next != null)
        {
            int threshold = next.IntAttributes;
            WindowText.SetText(progressLabel, WindowText.Number(amount) + Separator + WindowText.Number(threshold));
            // A threshold of 0 is reached already: no division by it.
            if (slider != null)
                slider.sliderValue = threshold > 0 ? System.Math.Min(1f, System.Math.Max(0f, (float)amount / threshold))
                                                   : 1f;
            WindowText.SetText(remainingLabel, WindowText.Number((long)threshold - amount));
            AtlasHelper.SetSprite(nextBadge, vip.GetDisplayNextLevelText());
            return;
        }
        VIPPrototype top = vip.GetCurrentLevelRecord();
        int topThreshold = top != null ? top.IntAttributes : 0;
        WindowText.SetText(progressLabel, WindowText.Number(topThreshold) + Separator + WindowText.Number(topThreshold));
        if (slider != null)
            slider.sliderValue = 1f;
        WindowText.SetText(remainingLabel, TopLevelText);
        AtlasHelper.SetSprite(nextBadge, current);
    }
}
