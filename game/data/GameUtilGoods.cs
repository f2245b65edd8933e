// The player-data part of the game's static helpers, on the data floor whose
// holdings and teams it asks.
public static partial class GameUtil
{
    // By the class of the id's record; any other class, or none, holds 0.
    public static int GetOwnedCount(int id)
    {
        IPlayerHoldings holdings = PlayerGoods.Holdings;
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
        if (holdings == null || record == null)
            return 0;
        if (record is HeroGoodsPrototype)
            return holdings.CountHeroGoods(id);
        if (record is PropsPrototype)
            return holdings.CountProps(id);
        if (record is TalismanPrototype)
            return holdings.CountTalismans(id);
        if (record is TreasureDebrisPrototype)
            return holdings.CountTreasureDebris(id);
        if (record is EquipPrototype)
            return holdings.CountEquips(id);
        return 0;
    }

    // How many kinds of hero shards the player holds (the shard manager's
    // entries); 0 before the manager is made.
    public static int CountShardEntries()
    {
        HeroShardManager shards = ManagerRegistry.Instance.GetManager<HeroShardManager>();
        return shards != null ? shards.GetSortedShards().Count : 0;
    }

    // The first team's fight value (TeamFightValue); 0 with no teams installed.
    public static float ComputeTeamFightValue()
    {
        IFightTeams teams = TeamFightValue.Teams;
        return teams == null ? 0f : TeamFightValue.ComputeFightValue(teams.FirstTeamMembers, teams, false);
    }
}
