using System;
using System.Collections.Generic;

// The hero shards as the hero list's shards tab shows them: their order for
// the list. The shards themselves are the hero manager's, which its login
// data and answers keep current. Main thread only.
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

    // The first shard, in the list's order, that the filter takes; null for
    // none or no filter.
    public HeroShardItemData ForEachShard(Predicate<HeroShardItemData> filter)
    {
        if (filter == null)
            return null;
        foreach (HeroShardItemData shard in GetSortedShards())
            if (shard != null && filter(shard))
                return shard;
        return null;
    }
}
