public class HeroRemoveCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        ForEach(data, AsLong, id => manager.RemoveHero(id));
    }
}

public class HeroUpdateCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        ForEach(data, item => HeroItemData.Parse(AsEntry(item)), hero => manager.AddOrUpdateHero(hero.id, hero));
    }
}

public class HeroShardUpdateCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        ForEach(data, item => HeroShardItemData.Create(AsEntry(item)), shard => manager.UpdateHeroShard(shard.shardId, shard));
    }
}

// The server's second name for the same change.
public class HeroShardSyncCommand : ServerCommand
{
    public HeroManager manager;

    public override void Execute(object data)
    {
        manager = Manager<HeroManager>();
        ForEach(data, item => HeroShardItemData.Create(AsEntry(item)), shard => manager.UpdateHeroShard(shard.shardId, shard));
    }
}
