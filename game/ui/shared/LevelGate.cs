// The gates of the features that open from a player level or VIP level: one
// check per gated feature, so every window asking gets the same answer and
// the same tip. A check reads the player's level (attribute 100049) or VIP
// level (attribute 1000127) afresh on every call, compares it with the
// feature's minimum and, below it, shows a floating tip and answers false;
// the predicates only compare.
public sealed class LevelGate
{
    public const int LevelRequiredText = 30074;
    public const int AboveEightText = 1000748;
    public const int LevelAndVip1Text = 30176;
    public const int LevelAndVip3Text = 30177;
    public const int Vip2Text = 30178;
    // The tip of a feature this version does not open.
    public const string ClosedText = "Not yet";

    private static LevelGate s_Instance;

    public static LevelGate Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new LevelGate();
            return s_Instance;
        }
    }

    public static void Release()
    {
        s_Instance = null;
    }

    // 0 when the attribute is missing or no number.
    public static int PlayerLevel()
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), 0);
    }

    public static int VipLevel()
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel), 0);
    }

    public static bool IsLevelAtLeast(int level)
    {
        return PlayerLevel() >= level;
    }

    // The level or more; below it the tip names the level needed.
    public static bool Require(int level)
    {
        if (IsLevelAtLeast(level))
            return true;
        Instance.ShowLevelRequired(level);
        return false;
    }

    public void ShowLevelRequired(int level)
    {
        UIManager.Instance.ShowTip(WindowText.FormatText(LevelRequiredText, level));
    }

    private static bool Refuse(string tip)
    {
        UIManager.Instance.ShowTip(tip);
        return false;
    }

    public bool CheckLevel3()
    {
        return Require(3);
    }

    public bool CheckLevel5()
    {
        return Require(5);
    }

    public bool CheckLevel10()
    {
        return Require(10);
    }

    public bool CheckLevel13()
    {
        return Require(13);
    }

    public bool CheckLevel14()
    {
        return Require(14);
    }

    public bool CheckLevel15()
    {
        return Require(15);
    }

    public bool CheckLevel16()
    {
        return Require(16);
    }

    public bool CheckLevel18()
    {
        return Require(18);
    }

    public bool CheckLevel20()
    {
        return Require(20);
    }

    public bool CheckLevel22()
    {
        return Require(22);
    }

    public bool CheckLevel25()
    {
        return Require(25);
    }

    public bool CheckLevel28()
    {
        return Require(28);
    }

    public bool CheckLevel31()
    {
        return Require(31);
    }

    // Level 9 or more, else the gate's own tip.
    public bool CheckLevelAboveEight()
    {
        return IsLevelAtLeast(9) || Refuse(WindowText.Text(AboveEightText));
    }

    // The tip only when asked for.
    public bool CheckLevel20Optional(bool showTip)
    {
        if (IsLevelAtLeast20())
            return true;
        if (showTip)
            ShowLevelRequired(20);
        return false;
    }

    public bool CheckLevelAndVip1()
    {
        return (IsLevelAtLeast15() && VipLevel() >= 1) || Refuse(WindowText.Text(LevelAndVip1Text));
    }

    public bool CheckLevelAndVip3()
    {
        return (IsLevelAtLeast15() && VipLevel() >= 3) || Refuse(WindowText.Text(LevelAndVip3Text));
    }

    public bool CheckVip2()
    {
        return VipLevel() >= 2 || Refuse(WindowText.Text(Vip2Text));
    }

    public bool CheckClosed()
    {
        return Refuse(ClosedText);
    }

    public bool IsLevelAtLeast13()
    {
        return IsLevelAtLeast(13);
    }

    public bool IsLevelAtLeast15()
    {
        return IsLevelAtLeast(15);
    }

    public bool IsLevelAtLeast18()
    {
        return IsLevelAtLeast(18);
    }

    public bool IsLevelAtLeast20()
    {
        return IsLevelAtLeast(20);
    }

    public bool IsLevelAtLeast22()
    {
        return IsLevelAtLeast(22);
    }

    public bool IsLevelAtLeast25()
    {
        return IsLevelAtLeast(25);
    }

    public bool IsLevelAtLeast28()
    {
        return IsLevelAtLeast(28);
    }

    public bool IsLevelAtLeast31()
    {
        return IsLevelAtLeast(31);
    }
}
