using System.Collections.Generic;

// Which fields of the equipment records hold the values the equipment
// records and manager read; the records name most fields by position.
public static class EquipRecordTraits
{
    // The attribute whose record value every piece starts from.
    public const int ValueAttribute = 100053;

    public static Dictionary<int, int> AttributeValues(EquipPrototype record) { return record.IntAttributes; }
    public static Dictionary<int, float> BaseAttributes(EquipPrototype record) { return record.FloatAttributes; }
    public static int SlotId(EquipPrototype record) { return record.ParamC; }
    public static int SetId(EquipPrototype record) { return record.ParamD; }
    public static bool Listed(EquipPrototype record) { return record.FlagA; }
    public static bool ModeOne(EquipPrototype record) { return record.FlagB; }
    public static bool ModeTwo(EquipPrototype record) { return record.FlagC; }
    // Not 0 on pieces that item slots mark.
    public static int MarkFlag(EquipPrototype record) { return record.Growth; }
    // What each strengthening level adds to each base attribute.
    public static Dictionary<int, float> LevelGains(EquipPrototype record) { return record.ValueB; }
    public static string GreyedIcon(EquipPrototype record) { return record.LabelA; }
    public static int DisplayNumber(EquipPrototype record) { return record.DisplayNumber; }

    // A shard kind's record: the piece its shards make, how many make one,
    // and what one shard sells for (item id -> amount).
    public static int ComposedEquipId(EquipGoodsPrototype record) { return record.ParamA; }
    public static int ComposeCount(EquipGoodsPrototype record) { return record.ParamB; }
    public static Dictionary<int, int> SaleYield(EquipGoodsPrototype record) { return record.IntAttributes; }
}
