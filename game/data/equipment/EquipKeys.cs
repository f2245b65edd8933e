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
