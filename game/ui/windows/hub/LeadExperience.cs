using System;

// Where the lead hero stands in its level: the values below it, at it and at
// the next level, as the hero reads them. A player experience that is no
// number leaves the bar empty (logged) instead of stopping the window; at the
// last level, where the two ends meet, the bar is full.
public static class LeadExperience
{
    public const string UnreadableText = "The lead hero's experience does not read: ";

    public static bool TryRead(HeroItemData lead, out float low, out float exp, out float high)
    {
        low = exp = high = 0f;
        if (lead == null)
            return false;
        try
        {
            low = lead.GetPreviousLevelValue();
            exp = lead.GetExpValue();
            high = lead.GetLevelValue();
            return true;
        }
        catch (Exception e)
        {
            if (!(e is FormatException || e is OverflowException || e is ArgumentNullException))
                throw;
            LogUtil.LogWarning(UnreadableText + e.Message);
            low = exp = high = 0f;
            return false;
        }
    }

    public static float Ratio(float low, float exp, float high)
    {
        return high - low > 0f ? (exp - low) / (high - low) : 1f;
    }
}
