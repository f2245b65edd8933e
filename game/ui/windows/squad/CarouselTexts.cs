// The fixed texts and sprite names that the squad's and the lineup view's
// carousels share: the names their prefabs give slot buttons and labels,
// the bond and level texts, the quality frames and the tabs' own sprites.
public static class CarouselTexts
{
    // A slot button's and a slot name label's object name: the prefix, then
    // the slot key ("Slot1000101", "SlotName1000105").
    public const string SlotButtonPrefix = "Slot";
    public const string SlotNamePrefix = "SlotName";
    public const string ActiveBondPrefix = "[00ff00]";
    public const string InactiveBondPrefix = "[808080]";
    public const string BondSuffix = "[-]";
    public const string BondNameSuffix = ": ";
    public const string NoBondSuffix = "[-]";
    public const string ReserveSuffix = "";
    public const string LevelSeparator = "/";
    public const string AdvancePrefix = "+";
    public const string UnlockPrefix = "Lv.";
    public const string UnlockSuffix = "";
    public const string LockedSprite = "slot_locked";
    public const string FreePositionSprite = "slot_free";
    // What the free position's marker says: a tap picks a hero for it.
    public const string FreePositionCaption = "Add a hero";
    public const string LastPageSprite = "tab_bonds";
    public const string EmptyReserveSprite = "slot_empty";
    // The frames of grades 1 to 5.
    public static readonly string[] QualityFrames = { "quality_1", "quality_2", "quality_3", "quality_4", "quality_5" };

    public const int FirstTreasureSlot = 1000105;
    public const int SecondTreasureSlot = 1000106;

    public static bool IsTreasureSlot(int key)
    {
        return key == FirstTreasureSlot || key == SecondTreasureSlot;
    }

    // A grade above 5 takes the highest frame, one below 1 the lowest: the
    // frames cover five grades and the tables have six.
    public static string QualityFrame(int grade)
    {
        int index = System.Math.Max(1, System.Math.Min(grade, QualityFrames.Length)) - 1;
        return QualityFrames[index];
    }

    public static string BondText(FriendshipFlag bond)
    {
        string name = bond != null && bond.bond != null ? bond.bond.Name : string.Empty;
        return (bond != null && bond.active ? ActiveBondPrefix : InactiveBondPrefix) + name + BondSuffix;
    }

    // The slot key at the end of an object's name after the prefix; false
    // for a name that does not end in one.
    public static bool TryKey(string objectName, string prefix, out int key)
    {
        key = 0;
        if (objectName == null || !objectName.StartsWith(prefix, System.StringComparison.Ordinal))
            return false;
        return int.TryParse(objectName.Substring(prefix.Length), System.Globalization.NumberStyles.Integer,
                            System.Globalization.CultureInfo.InvariantCulture, out key);
    }

    // A derived value cut toward zero; one that is no number shows 0.
    public static int Whole(float value)
    {
        if (float.IsNaN(value) || float.IsInfinity(value) || value >= int.MaxValue || value <= int.MinValue)
            return 0;
        return (int)value;
    }
}
