// The texts of the equipment's server data. Keys shared with the bag and
// the unit entries use the same texts.
public static class EquipKeys
{
    public const string EquipId = "equipId";
    public const string Level = BagKeys.Level;
    public const string Equipped = "equipped";
    public const string ConfigId = BagKeys.ConfigId;
    public const string ExtraValue = "extraValue";
    public const string BonusAttributes = "bonusAttributes";
    public const string OtherAttributes = "otherAttributes";
    public const string BaseAttributes = BagKeys.FloatAttributes;
    public const string OwnerHeroId = BagKeys.OwnerHeroId;

    // A shard entry shares its count and id keys with the hero shards.
    public const string ShardCount = PlayerDataKeys.ShardCount;
    public const string ShardId = PlayerDataKeys.ShardId;

    public const string ResultValue = "result";
}

// The equipment section of the player data.
public static class EquipLoginKeys
{
    public const string Section = "equipData";
    public const string EquipTable = "table";
    public const string ShardList = "shards";
    public const string EquipCapacity = "equipCapacity";
    public const string ShardCapacity = "shardCapacity";
}

// The equipment requests and the members of their answers.
public static class EquipAnswerKeys
{
    public const string EquipBatchRequest = "EquipBatch";
    public const string ShardBatchRequest = "EquipShardBatch";
    public const string EquipList = "equipIds";
    public const string ShardList = BagKeys.SelectionList;

    public const string Hero = BagKeys.EquippingHero;
    public const string OtherHero = BagKeys.OtherHero;
    public const string Piece = "equip";
    public const string OtherPiece = "otherEquip";
    public const string PieceList = "equips";
    public const string TreasureList = BagKeys.MaterialList;
    public const string ResultList = "results";
    public const string ValueList = "values";
    public const string Shard = "shard";
}
