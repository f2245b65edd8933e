// The texts of the bag's server data and requests. The loopback test server
// speaks the same texts.
public static class BagKeys
{
    // The two sections of the player data.
    public const string TreasureSection = "treasureData";
    public const string PropsSection = "propsData";
    public const string Capacity = "capacity";
    public const string TreasureTable = "table";
    public const string PropsList = "list";

    // One props entry; the count key is the one every counted entry uses,
    // and the config-id key is shared with the treasures.
    public const string Count = PlayerDataKeys.ShardCount;
    public const string ConfigId = "configId";

    // One treasure; the id key is also the id the treasure requests send.
    public const string TreasureId = "treasureId";
    // The wearer key is the hero id key of a unit entry.
    public const string OwnerHeroId = PlayerDataKeys.UnitId;
    public const string Level = PlayerDataKeys.UnitLevel;
    public const string Progress = "progress";
    public const string RefineLevel = "refineLevel";
    public const string ExtraAttributes = "extraAttributes";
    public const string FloatAttributes = "floatAttributes";

    // The answers' parts.
    public const string EquippingHero = "hero";
    public const string OtherHero = "otherHero";
    public const string Treasure = "treasure";
    public const string OtherTreasure = "otherTreasure";

    // Requests and their parameters.
    public const string UsePropsRequest = "BagUseProps";
    public const string PropsBatchRequest = "BagPropsBatch";
    public const string TreasureBatchRequest = "BagTreasureBatch";
    public const string TreasureActionRequest = "BagTreasureAction";
    public const string FeedRequest = "BagTreasureFeed";
    public const string PropsId = ConfigId;
    public const string SelectionList = "ids";
    public const string MaterialList = "materialIds";

    // Posted after a props count changed; the boxed config id is the data.
    public const string PropsChangedNotification = "BagPropsChanged";
}
