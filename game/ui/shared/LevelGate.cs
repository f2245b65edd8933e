// The player-level gates of the windows: the player's level (attribute
// 100049, a number) against a feature's level, with the tip that names the
// level needed when the check fails.
public static class LevelGate
{
    public const int LevelRequiredText = 30074;
    public const int AboveEightText = 1000748;

    // 0 when the attribute is missing or no number.
    public static int PlayerLevel()
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), 0);
    }

    public static bool IsLevelAbove14()
    {
        return PlayerLevel() > 14;
    }

    public static bool IsLevelAbove24()
    {
        return PlayerLevel() > 24;
    }

    public static bool CheckLevel15()
    {
        return Check(14, 15);
    }

    public static bool CheckLevel20()
    {
        return Check(19, 20);
    }

    public static bool CheckLevel25()
    {
        return Check(24, 25);
    }

    public const int SweepLockedText = 30176;

    // Above level 14 with a VIP level of at least 1 (the sweep's gate); the
    // tip otherwise.
    public static bool CheckLevelAndAttribute()
    {
        int vip = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0);
        if (PlayerLevel() > 14 && vip >= 1)
            return true;
        UIManager.Instance.ShowTip(WindowText.Text(SweepLockedText));
        return false;
    }

    public static bool CheckLevelAboveSeventeen()
    {
        return Check(17, 18);
    }

    public static bool IsLevelAtLeast(int level)
    {
        return PlayerLevel() >= level;
    }

    // The level or more; below it the tip names the level needed.
    public static bool Require(int level)
    {
        return Check(level - 1, level);
    }

    // Above level 8, else the gate's own tip.
    public static bool CheckLevelAboveEight()
    {
        if (PlayerLevel() > 8)
            return true;
        UIManager.Instance.ShowTip(WindowText.Text(AboveEightText));
        return false;
    }

    public const int VipTwoText = 30178;

    // The player's VIP level (attribute 1000127) at 2 or more, else the tip.
    public static bool CheckAttribute1000127AtLeast2()
    {
        if (WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0) >= 2)
            return true;
        UIManager.Instance.ShowTip(WindowText.Text(VipTwoText));
        return false;
    }

    public const string ClosedFeatureTip = "This feature is not open yet";

    // Always refuses, with its tip: the gate of a feature that is closed.
    public static bool RefuseClosedFeature()
    {
        UIManager.Instance.ShowTip(ClosedFeatureTip);
        return false;
    }

    public static void ShowLevelRequired(int level)
    {
        UIManager.Instance.ShowTip(WindowText.FormatText(LevelRequiredText, level));
    }

    private static bool Check(int above, int required)
    {
        if (PlayerLevel() > above)
            return true;
        ShowLevelRequired(required);
        return false;
    }
}
