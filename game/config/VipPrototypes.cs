using System.Collections.Generic;

// The VIP tables. Every map exists, empty when its attribute is absent; a
// key number given twice fails the record.

// The daily reward of a VIP level (table 1078).
public class VIPDailyRewardPrototype : BasePrototype
{
    public int Level { get; set; }
    // Item id -> count.
    public Dictionary<int, int> Goods;

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        Goods = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Goods, Goods);
    }
}

public class VIPGrowthPrototype : BasePrototype
{
    public int Level { get; set; }
    public int GrowthParam { get; set; }
    public Dictionary<int, int> Goods;

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        GrowthParam = ReadInt(attributes, ConfigAttributes.GrowthParam, GrowthParam);
        Goods = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Goods, Goods);
    }
}

// A VIP package for sale.
public class VIPPackagePrototype : BasePrototype
{
    // The item records' attribute map name, here one number.
    public int IntAttributes { get; set; }
    public int PackageParam { get; set; }
    // The contents of the package.
    public Dictionary<int, int> Goods;

    public override void Parse(RecordAttributes attributes)
    {
        IntAttributes = ReadInt(attributes, ConfigAttributes.IntAttributes, IntAttributes);
        PackageParam = ReadInt(attributes, ConfigAttributes.PackageParam, PackageParam);
        Goods = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.Goods, Goods);
    }
}

public class VIPPricePrototype : BasePrototype
{
    // The skill records' list name, here one number.
    public int Times { get; set; }
    public int IntAttributes { get; set; }
    public int PriceParam { get; set; }

    public override void Parse(RecordAttributes attributes)
    {
        Times = ReadInt(attributes, ConfigAttributes.Times, Times);
        IntAttributes = ReadInt(attributes, ConfigAttributes.IntAttributes, IntAttributes);
        PriceParam = ReadInt(attributes, ConfigAttributes.PriceParam, PriceParam);
    }
}

// A VIP level.
public class VIPPrototype : BasePrototype
{
    public int Level { get; set; }
    public int IntAttributes { get; set; }
    public Dictionary<int, int> PrivilegeMapA;
    public Dictionary<int, int> PrivilegeMapB;

    public override void Parse(RecordAttributes attributes)
    {
        Level = ReadInt(attributes, ConfigAttributes.Level, Level);
        IntAttributes = ReadInt(attributes, ConfigAttributes.IntAttributes, IntAttributes);
        PrivilegeMapA = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PrivilegeMapA, PrivilegeMapA);
        PrivilegeMapB = new Dictionary<int, int>();
        ReadIntDictionary(attributes, ConfigAttributes.PrivilegeMapB, PrivilegeMapB);
    }
}
