using System.Globalization;

// What the windows around a fight share: the names of a stage's three
// tiers, and the "id=count" texts of the single configuration records that
// name an item and an amount.
public static class FightTexts
{
    // Tier 1 to 3, by index.
    public static readonly string[] TierNames = { "Normal", "Hard", "Heroic" };
    public const char PairSeparator = '=';
    public const string BadPairText = "A configuration record names no item and amount: ";

    // The tier's name; null outside 1 to 3.
    public static string TierName(int tier)
    {
        return tier >= 1 && tier <= TierNames.Length ? TierNames[tier - 1] : null;
    }

    // The item id and the amount of the record's text; false (logged) when
    // the record is missing or its text is not two whole numbers.
    public static bool TryReadPair(int recordId, out int itemId, out int amount)
    {
        itemId = 0;
        amount = 0;
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(recordId);
        string text = record != null ? record.ExtraText : null;
        System.Collections.Generic.List<string> parts = GameUtil.Split(text, PairSeparator);
        if (parts.Count >= 2 &&
            int.TryParse(parts[0].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out itemId) &&
            int.TryParse(parts[1].Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out amount))
            return true;
        LogUtil.LogWarning(BadPairText + recordId.ToString(CultureInfo.InvariantCulture));
        itemId = 0;
        amount = 0;
        return false;
    }
}
