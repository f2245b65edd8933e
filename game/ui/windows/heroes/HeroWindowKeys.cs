// The texts the hero windows speak with the game server: each request's name
// (its answer comes back under the same name) and the keys of its parameters
// and of its answer's entries. The loopback test server speaks the same texts.
public static class HeroWindowKeys
{
    public const string CapacityExpandRequest = "HeroCapacityExpand";
    public const string CapacityKey = "capacity";

    public const string ShardSummonRequest = "HeroShardSummon";
    public const string ShardKey = "shardId";

    public const string LevelUpRequest = "HeroLevelUp";
    // The kind goes under both keys: the server reads one, the answer brings
    // the other back.
    public const string LevelUpKindKey = "kind";
    // Not "mode": every request already carries the session under that key.
    public const string LevelUpModeKey = "levelUpMode";
    public const string FeedListKey = "materialIds";

    public const string AdvanceRequest = "HeroAdvance";

    public const string LineupSetRequest = "LineupSetHero";
    public const string SlotKey = "slot";
    // The answer's entries besides the lineup sections: the hero put in, the
    // one it replaced, and the equipment and treasures that changed hands.
    public const string SecondHeroEntry = "replacedHero";
    public const string EquipmentList = "equips";
    public const string TreasureList = "treasures";

    public const string LineupUpdateRequest = "LineupHeroUpdate";

    // Every request that names one hero.
    public const string HeroIdKey = "heroId";
}
