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

    // The item's kind: the bag lists its items by it.
    public static int Kind(PropsPrototype record)
    {
        return record.PropsParam;
    }

    // Set on items a player may use many of at once.
    public static bool BatchUse(PropsPrototype record)
    {
        return record.Type;
    }

    // The kinds of goods using the item gives (1 items, 2 equipment, 3
    // heroes, 4 treasures): their storages are checked before a use.
    public static List<int> RewardKinds(PropsPrototype record)
    {
        return record.PropsIds;
    }

    // Item id -> what selling one gives of it.
    public static Dictionary<int, int> SaleYield(PropsPrototype record)
    {
        return record.IntAttributes;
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

    // The number the windows show of a treasure: its tier.
    public static int Number(TalismanPrototype record)
    {
        return record.TalismanParam;
    }

    // Unlock level -> the attributes it adds, in the record's order.
    public static Dictionary<int, Dictionary<int, float>> UnlockTable(TalismanPrototype record)
    {
        return record.LevelRateMaps;
    }

    // The attribute a refine star raises and by how much: the first entry of
    // the record's refine table; false, with zeroes, when it has none.
    public static bool FirstRefineAttribute(TalismanPrototype record, out int attribute, out float perStar)
    {
        return record.TryGetFirstMapC(out attribute, out perStar);
    }

    public static int MaxRefineStars(TalismanPrototype record)
    {
        return record.MaxRefineStars;
    }

    // Hero key -> bond record: the heroes the treasure is bonded with; empty
    // for a treasure without bonds.
    public static Dictionary<int, int> Bonds(TalismanPrototype record)
    {
        return record.IdListC;
    }

    // Item id -> what selling the treasure gives of it.
    public static Dictionary<int, int> SaleYield(TalismanPrototype record)
    {
        return record.IntAttributes;
    }

    // Key -> value: the record's further numbers (its material value among them).
    public static Dictionary<int, int> Values(TalismanPrototype record)
    {
        return record.TalismanMap;
    }

    public static bool CanStrengthen(TalismanPrototype record) { return record.FlagC; }
    public static bool CanRefine(TalismanPrototype record) { return record.FlagL; }

    // The six switches, in record order.
    public static bool Listed(TalismanPrototype record) { return record.FlagA; }
    public static bool UsableAsMaterial(TalismanPrototype record) { return record.FlagG; }
    public static bool ModeOne(TalismanPrototype record) { return record.FlagE; }
    public static bool ModeTwo(TalismanPrototype record) { return record.FlagH; }
    public static bool Equippable(TalismanPrototype record) { return record.FlagI; }
    public static bool PreferredMaterial(TalismanPrototype record) { return record.FlagB; }
}
