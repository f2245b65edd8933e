using System.Collections.Generic;

// The arena's reward, lucky reward and shop records (tables 1054, 1055 and
// 1056). Their maps are null when the attribute is absent; "first" is the
// order of the pairs in the attribute text.
public class ArenaLuckyRewardPrototype : BasePrototype
{
    public const int TableNumber = 1055;

    public int ParamR { get; set; }
    // Item id -> count.
    public Dictionary<int, int> Rewards { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamR = ReadInt(attributes, ConfigAttributes.ParamR, ParamR);
        Rewards = ArenaMaps.ReadIfPresent(this, attributes, ConfigAttributes.Rewards);
    }

    // Two records of one ParamR fail the index with the duplicate-key error;
    // the records themselves stay loaded.
    public static Dictionary<int, ArenaLuckyRewardPrototype> BuildIndexByParamR()
    {
        Dictionary<int, ArenaLuckyRewardPrototype> index = new Dictionary<int, ArenaLuckyRewardPrototype>();
        foreach (ArenaLuckyRewardPrototype record in PrototypeManager.Instance.GetTable<ArenaLuckyRewardPrototype>(TableNumber).Values)
            index.Add(record.ParamR, record);
        return index;
    }

    public int GetFirstRewardValue()
    {
        int key, value;
        return ArenaMaps.TryGetFirst(Rewards, out key, out value) ? value : 0;
    }
}

public class ArenaRewardPrototype : BasePrototype
{
    public const int TableNumber = 1054;

    public int ParamR { get; set; }
    public int SettingL { get; set; }
    public int SettingM { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        ParamR = ReadInt(attributes, ConfigAttributes.ParamR, ParamR);
        SettingL = ReadInt(attributes, ConfigAttributes.SettingL, SettingL);
        SettingM = ReadInt(attributes, ConfigAttributes.SettingM, SettingM);
    }

    public static Dictionary<int, ArenaRewardPrototype> BuildIndexByParamR()
    {
        Dictionary<int, ArenaRewardPrototype> index = new Dictionary<int, ArenaRewardPrototype>();
        foreach (ArenaRewardPrototype record in PrototypeManager.Instance.GetTable<ArenaRewardPrototype>(TableNumber).Values)
            index.Add(record.ParamR, record);
        return index;
    }
}

// One of the arena shop's goods.
public class ArenaShopPrototype : BasePrototype
{
    public const int TableNumber = 1056;

    // Item id -> count offered.
    public Dictionary<int, int> Goods { get; set; }
    public Dictionary<int, int> MapB { get; set; }
    // Currency item id -> amount.
    public Dictionary<int, int> Price { get; set; }
    public int SettingN { get; set; }
    public int SettingO { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Goods = ArenaMaps.ReadIfPresent(this, attributes, ConfigAttributes.Goods);
        MapB = ArenaMaps.ReadIfPresent(this, attributes, ConfigAttributes.MapB);
        Price = ArenaMaps.ReadIfPresent(this, attributes, ConfigAttributes.Price);
        SettingN = ReadInt(attributes, ConfigAttributes.SettingN, SettingN);
        SettingO = ReadInt(attributes, ConfigAttributes.SettingO, SettingO);
    }

    public static List<ArenaShopPrototype> GetAll()
    {
        return PrototypeManager.Instance.GetList<ArenaShopPrototype>(TableNumber);
    }

    public bool TryGetFirstGoods(out int itemId, out int count)
    {
        return ArenaMaps.TryGetFirst(Goods, out itemId, out count);
    }

    public bool TryGetFirstMapBValue(out int value)
    {
        int key;
        return ArenaMaps.TryGetFirst(MapB, out key, out value);
    }

    public bool TryGetFirstPrice(out int currencyId, out int amount)
    {
        return ArenaMaps.TryGetFirst(Price, out currencyId, out amount);
    }
}

// The map rules the arena records share.
internal static class ArenaMaps
{
    // Null when the record lacks the attribute.
    public static Dictionary<int, int> ReadIfPresent(BasePrototype record, RecordAttributes attributes, string attributeName)
    {
        if (BasePrototype.GetAttribute(attributes, attributeName) == null)
            return null;
        Dictionary<int, int> map = new Dictionary<int, int>();
        foreach (KeyValuePair<string, string> entry in record.ReadStringDictionary(attributes, attributeName))
            map.Add(BasePrototype.ParseInt(entry.Key), BasePrototype.ParseInt(entry.Value));
        return map;
    }

    // Both 0 and false for a null or empty map.
    public static bool TryGetFirst(Dictionary<int, int> map, out int key, out int value)
    {
        key = 0;
        value = 0;
        if (map == null)
            return false;
        foreach (KeyValuePair<int, int> entry in map)
        {
            key = entry.Key;
            value = entry.Value;
            return true;
        }
        return false;
    }
}
