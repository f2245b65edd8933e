using System.Collections.Generic;

// Which fields of the props and treasure records hold the values the bag
// reads. The records name most fields by position, so this is the one place
// that says which is which.
public static class ItemRecordTraits
{
    public static int Quality(BasePrototype record)
    {
        return record != null ? record.Grade : 0;
    }

    public static int SortValue(PropsPrototype record)
    {
        return record.PropsParam;
    }

    public static bool ListFlag(PropsPrototype record)
    {
        return record.FlagA;
    }

    // Set on items the player can use from the bag: their cells show a use button.
    public static bool UseFlag(PropsPrototype record)
    {
        return record.PropsFlag;
    }

    // The first key of the record's use table, 10398 when it has none.
    public static int FirstKind(PropsPrototype record)
    {
        return record.GetFirstUseItemId();
    }

    public static int Kind(TalismanPrototype record)
    {
        return record.ParamC;
    }

    public static int Tier(TalismanPrototype record)
    {
        return record.TalismanParam;
    }

    public static Dictionary<int, float> BaseAttributes(TalismanPrototype record)
    {
        return record.FloatAttributes;
    }

    public static Dictionary<int, float> GrowthPerLevel(TalismanPrototype record)
    {
        return record.ValueB;
    }

    public static List<Dictionary<int, float>> UnlockedBonuses(TalismanPrototype record, int level)
    {
        return record.GetRateMapsUpTo(level);
    }

    // The six switches, in record order.
    public static bool Listed(TalismanPrototype record) { return record.FlagA; }
    public static bool UsableAsMaterial(TalismanPrototype record) { return record.FlagG; }
    public static bool ModeOne(TalismanPrototype record) { return record.FlagE; }
    public static bool ModeTwo(TalismanPrototype record) { return record.FlagH; }
    public static bool Equippable(TalismanPrototype record) { return record.FlagI; }
    public static bool PreferredMaterial(TalismanPrototype record) { return record.FlagB; }
}
