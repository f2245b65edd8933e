using System.Collections.Generic;

public class HeroRemoveCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        List<long> ids = AsList(data).ConvertAll(AsLong);
        foreach (long id in ids)
            manager.RemoveHero(id);
    }
}

public class HeroUpdateCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        List<HeroItemData> heroes = AsList(data).ConvertAll(item => HeroItemData.Parse(AsEntry(item)));
        foreach (HeroItemData hero in heroes)
            manager.AddOrUpdateHero(hero.id, hero);
    }
}

public class HeroShardUpdateCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        Apply(manager, data);
    }

    internal static void Apply(HeroManager manager, object data)
    {
        List<HeroShardItemData> shards = AsList(data).ConvertAll(item => HeroShardItemData.Create(AsEntry(item)));
        foreach (HeroShardItemData shard in shards)
            manager.UpdateHeroShard(shard.shardId, shard);
    }
}

// The server's second name for the same change.
public class HeroShardSyncCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        HeroShardUpdateCommand.Apply(manager, data);
    }
}
