using System.Collections.Generic;

// One stat bonus of the sample inventory's loot: its kind, whether it is
// flat or a percentage, and its amount.
[System.Serializable]
public class InvStat
{
    // The kinds sorted first and second.
    private const int kFirstWeight = 10000;
    private const int kSecondWeight = 5000;
    private const int kNegativeWeight = 1000;
    private const int kPercentWeight = 100;

    private static readonly string[] s_Descriptions =
    {
        "Strength raises the melee damage", "Constitution raises the health", "Agility raises the chance to dodge",
        "Intelligence raises the mana", "Damage dealt by every hit", "Chance of a critical hit",
        "Armor against every hit", "Health points", "Mana points",
    };

    public InvStatKind statKind;
    public InvStatBonus bonusKind;
    public int amount;

    public static string KindName(InvStatKind kind)
    {
        return kind.ToString();
    }

    // None for a kind outside the table.
    public static string Describe(InvStatKind kind)
    {
        int k = (int)kind;
        return k >= 0 && k < s_Descriptions.Length ? s_Descriptions[k] : null;
    }

    // Armor first, then damage, then the rest by kind; losses after gains,
    // percentages after flat amounts.
    public static int CompareKind6First(InvStat a, InvStat b)
    {
        return Compare(a, b, InvStatKind.Armor, InvStatKind.Damage);
    }

    // Damage first, then armor, then as above.
    public static int CompareKind4First(InvStat a, InvStat b)
    {
        return Compare(a, b, InvStatKind.Damage, InvStatKind.Armor);
    }

    private static int Compare(InvStat a, InvStat b, InvStatKind first, InvStatKind second)
    {
        int wa = Weight(a, first, second);
        int wb = Weight(b, first, second);
        return wa < wb ? -1 : wa > wb ? 1 : 0;
    }

    private static int Weight(InvStat s, InvStatKind first, InvStatKind second)
    {
        int w = (int)s.statKind;
        if (s.statKind == first)
            w -= kFirstWeight;
        else if (s.statKind == second)
            w -= kSecondWeight;
        if (s.amount < 0)
            w += kNegativeWeight;
        if (s.bonusKind == InvStatBonus.Percent)
            w += kPercentWeight;
        return w;
    }

    // The ordering as a comparison for List.Sort.
    public static readonly System.Comparison<InvStat> Kind6First = CompareKind6First;
}
