using System;
using System.Collections.Generic;
using System.Text;

// The shop and package tables. The keys of their goods and reward maps are
// record ids of other tables, their values counts.

// One entry of the item shop.
public class ItemShopPrototype : BasePrototype
{
    public int Goods { get; set; }
    public int ShopParamA { get; set; }
    public int MapB { get; set; }
    public int PriceParam { get; set; }
    public List<int> GrowthParam;
    public int ShopParamB { get; set; }
    public int ShopParamC { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Goods = ReadInt(attributes, ConfigAttributes.Goods, Goods);
        ShopParamA = ReadInt(attributes, ConfigAttributes.ShopParamA, ShopParamA);
        MapB = ReadInt(attributes, ConfigAttributes.MapB, MapB);
        PriceParam = ReadInt(attributes, ConfigAttributes.PriceParam, PriceParam);
        GrowthParam = new List<int>();
        ReadIntList(attributes, ConfigAttributes.GrowthParam, GrowthParam);
        ShopParamB = ReadInt(attributes, ConfigAttributes.ShopParamB, ShopParamB);
        ShopParamC = ReadInt(attributes, ConfigAttributes.ShopParamC, ShopParamC);
    }
}

// A typed map beside the item shop.
public class KindMapPrototype : BasePrototype
{
    public int Type { get; set; }
    public int KindParamA { get; set; }
    public int KindParamB { get; set; }
    public Dictionary<int, int> KindMap;
    public int ParamS { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Type = ReadInt(attributes, ConfigAttributes.Type, Type);
        KindParamA = ReadInt(attributes, ConfigAttributes.KindParamA, KindParamA);
        KindParamB = ReadInt(attributes, ConfigAttributes.KindParamB, KindParamB);
        KindMap = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.KindMap, KindMap);
        ParamS = ReadInt(attributes, ConfigAttributes.ParamS, ParamS);
    }
}

public class DoubleMapPrototype : BasePrototype
{
    public Dictionary<int, int> DoubleMapA;
    public Dictionary<int, int> DoubleMapB;

    public override void Parse(RecordAttributes attributes)
    {
        DoubleMapA = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.DoubleMapA, DoubleMapA);
        DoubleMapB = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.DoubleMapB, DoubleMapB);
    }
}

// One entry of the legion shop.
public class LegionShopPrototype : BasePrototype
{
    // Item id -> count.
    public Dictionary<int, int> Goods;
    public int LegionParamA { get; set; }
    public Dictionary<int, int> MapB;
    public int LegionParamB { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Goods = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Goods, Goods);
        LegionParamA = ReadInt(attributes, ConfigAttributes.LegionParamA, LegionParamA);
        MapB = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.MapB, MapB);
        LegionParamB = ReadInt(attributes, ConfigAttributes.LegionParamB, LegionParamB);
    }
}

// A package offered with a limited dungeon.
public class LimitDungeonPackagePrototype : BasePrototype
{
    public int PackageParamA { get; set; }
    public int PackageParamB { get; set; }
    // The contents: item id -> count.
    public Dictionary<int, int> Rewards;
    public int PackageParamC { get; set; }
    public int PackageParamD { get; set; }
    public Dictionary<int, int> MapB;
    public Dictionary<int, int> PackageMapC;
    public int GrowthParam { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        PackageParamA = ReadInt(attributes, ConfigAttributes.PackageParamA, PackageParamA);
        PackageParamB = ReadInt(attributes, ConfigAttributes.PackageParamB, PackageParamB);
        Rewards = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Rewards, Rewards);
        PackageParamC = ReadInt(attributes, ConfigAttributes.PackageParamC, PackageParamC);
        PackageParamD = ReadInt(attributes, ConfigAttributes.PackageParamD, PackageParamD);
        MapB = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.MapB, MapB);
        PackageMapC = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PackageMapC, PackageMapC);
        GrowthParam = ReadInt(attributes, ConfigAttributes.GrowthParam, GrowthParam);
    }
}

// The VIP variant of the limited dungeon package: its contents depend on a
// group key, such as a VIP level.
public class LimitDungeonVipPackagePrototype : BasePrototype
{
    public int PackageParamA { get; set; }
    public int PackageParamB { get; set; }
    public int PackageParamD { get; set; }
    // Group key -> its contents.
    public Dictionary<int, Dictionary<int, int>> Rewards;
    public Dictionary<int, Dictionary<int, int>> MapB;
    public Dictionary<int, Dictionary<int, int>> PackageMapC;
    // Group key -> one number.
    public Dictionary<int, int> Factor;
    public Dictionary<int, int> VipValueMap;

    public override void Parse(RecordAttributes attributes)
    {
        PackageParamA = ReadInt(attributes, ConfigAttributes.PackageParamA, PackageParamA);
        PackageParamB = ReadInt(attributes, ConfigAttributes.PackageParamB, PackageParamB);
        PackageParamD = ReadInt(attributes, ConfigAttributes.PackageParamD, PackageParamD);
        Rewards = GroupedMapRules.ReadGroupedMap(attributes, ConfigAttributes.Rewards);
        MapB = GroupedMapRules.ReadGroupedMap(attributes, ConfigAttributes.MapB);
        PackageMapC = GroupedMapRules.ReadGroupedMap(attributes, ConfigAttributes.PackageMapC);
        Factor = GroupedMapRules.ReadGroupValues(attributes, ConfigAttributes.Factor);
        VipValueMap = GroupedMapRules.ReadGroupValues(attributes, ConfigAttributes.VipValueMap);
    }
}

// Contents given as maps of record ids, with their names for display.
public class ContentListPrototype : BasePrototype
{
    public int SettingT { get; set; }
    public int ContentParamA { get; set; }
    public List<int> ContentIds = new List<int>();
    public Dictionary<int, int> ContentMapA = new Dictionary<int, int>();
    public Dictionary<int, int> ContentMapB = new Dictionary<int, int>();
    public Dictionary<int, int> ContentMapC = new Dictionary<int, int>();
    public Dictionary<int, int> ContentMapD = new Dictionary<int, int>();

    public override void Parse(RecordAttributes attributes)
    {
        SettingT = ReadInt(attributes, ConfigAttributes.SettingT, SettingT);
        ContentParamA = ReadInt(attributes, ConfigAttributes.ContentParamA, ContentParamA);
        ReadIntList(attributes, ConfigAttributes.ContentIds, ContentIds);
        ReadIntDictionary(attributes, ConfigAttributes.ContentMapA, ContentMapA);
        ReadIntDictionary(attributes, ConfigAttributes.ContentMapB, ContentMapB);
        ReadIntDictionary(attributes, ConfigAttributes.ContentMapC, ContentMapC);
        ReadIntDictionary(attributes, ConfigAttributes.ContentMapD, ContentMapD);
    }

    public string NamesOfMapA()
    {
        return NamesOf(ContentMapA);
    }

    public string NamesOfMapB()
    {
        return NamesOf(ContentMapB);
    }

    public string NamesOfMapC()
    {
        return NamesOf(ContentMapC);
    }

    public string NamesOfMapD()
    {
        return NamesOf(ContentMapD);
    }

    // The names of the records the keys name, in the map's order and joined
    // with ','; a key with no record (which the store logs) is left out.
    private static string NamesOf(Dictionary<int, int> map)
    {
        if (map == null || map.Count == 0)
            return "";
        StringBuilder names = new StringBuilder();
        bool first = true;
        foreach (int id in map.Keys)
        {
            BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
            if (record == null)
                continue;
            if (!first)
                names.Append(',');
            names.Append(record.Name);
            first = false;
        }
        return names.ToString();
    }
}

// The strict group readers of the VIP package. Unlike the pair reader they
// skip nothing: a group without '|', an entry without '=', an empty group or
// entry, a text that is not a number or a key given twice fails the record.
internal static class GroupedMapRules
{
    // "key|id=n,id=n;key|id=n": group key -> its map. Always created.
    public static Dictionary<int, Dictionary<int, int>> ReadGroupedMap(RecordAttributes attributes, string attributeName)
    {
        Dictionary<int, Dictionary<int, int>> groups = new Dictionary<int, Dictionary<int, int>>();
        string value = BasePrototype.GetAttribute(attributes, attributeName) ?? "";
        foreach (string group in GameUtil.Split(value, ';'))
        {
            List<string> pieces = GroupPieces(group);
            Dictionary<int, int> entries = new Dictionary<int, int>();
            string text = pieces[1];
            if (text.Contains(","))
            {
                foreach (string entry in GameUtil.Split(text, ','))
                    AddEntry(entry, entries);
            }
            else if (text.Length > 0)
            {
                AddEntry(text, entries);
            }
            groups.Add(BasePrototype.ParseInt(pieces[0]), entries);
        }
        return groups;
    }

    // "key|n;key|n": group key -> one number. Always created.
    public static Dictionary<int, int> ReadGroupValues(RecordAttributes attributes, string attributeName)
    {
        Dictionary<int, int> values = new Dictionary<int, int>();
        string value = BasePrototype.GetAttribute(attributes, attributeName) ?? "";
        foreach (string group in GameUtil.Split(value, ';'))
        {
            List<string> pieces = GroupPieces(group);
            values.Add(BasePrototype.ParseInt(pieces[0]), BasePrototype.ParseInt(pieces[1]));
        }
        return values;
    }

    private static List<string> GroupPieces(string group)
    {
        List<string> pieces = GameUtil.Split(group, '|');
        if (pieces.Count < 2)
            throw new FormatException("A group needs a key and '|': \"" + group + "\"");
        return pieces;
    }

    private static void AddEntry(string entry, Dictionary<int, int> entries)
    {
        List<string> pieces = GameUtil.Split(entry, '=');
        if (pieces.Count < 2)
            throw new FormatException("A group entry needs an id and '=': \"" + entry + "\"");
        entries.Add(BasePrototype.ParseInt(pieces[0]), BasePrototype.ParseInt(pieces[1]));
    }
}
