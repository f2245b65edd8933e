// The fixed texts the activity windows show.
public static class ActivityTexts
{
    public const string ItemKind = "Item";
    public const string TreasureKind = "Treasure";
    public const string EquipmentKind = "Equipment";
    public const string ShardKind = "Shard";
    public const string HeroKind = "Hero";

    // The kind of goods as its storage names it; empty for goods no storage
    // takes (currencies) or no record.
    public static string GoodsKindText(BasePrototype record)
    {
        EnumGoodsStorage storage;
        if (record == null || !GoodsHelper.TryStorageOf(record, out storage))
            return string.Empty;
        switch (storage)
        {
            case EnumGoodsStorage.BagItems: return ItemKind;
            case EnumGoodsStorage.BagTreasures: return TreasureKind;
            case EnumGoodsStorage.Equipment: return EquipmentKind;
            case EnumGoodsStorage.EquipmentShards: return ShardKind;
            case EnumGoodsStorage.Heroes: return HeroKind;
            default: return string.Empty;
        }
    }
}
