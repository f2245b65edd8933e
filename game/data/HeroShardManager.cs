using System.Collections.Generic;

// The hero shards as the hero windows list them. The shards themselves are
// the hero manager's (its login data and answers keep them); this manager
// hands out their ordered list, so that a list is never built from a table
// that is not the current one. Main thread only.
public class HeroShardManager : BaseObject
{
    public HeroShardManager()
    {
        SetEnabled(true);
    }

    // A new list each time, in the hero manager's shard order; empty while
    // no hero manager runs.
    public List<HeroShardItemData> GetSortedShards()
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        return heroes != null && heroes.shards != null ? heroes.GetSortedShardList() : new List<HeroShardItemData>();
    }
}
