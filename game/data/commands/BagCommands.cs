using System.Collections.Generic;

public class PropsCountCommand : ServerCommand
{
    public BagManager manager;

    public override void Execute(object data)
    {
        manager = Manager<BagManager>();
        ForEach(data, item => new KeyValuePair<int, int>(PlayerDataKeys.ReadInt(AsEntry(item), BagKeys.ConfigId),
                                                         PlayerDataKeys.ReadInt(AsEntry(item), BagKeys.Count)), pair => manager.SetPropsCount(pair.Key, pair.Value));
    }
}

public class TreasureRemoveCommand : ServerCommand
{
    public BagManager manager;

    public override void Execute(object data)
    {
        manager = Manager<BagManager>();
        ForEach(data, AsLong, id => manager.RemoveTreasure(id));
    }
}

public class TreasureUpdateCommand : ServerCommand
{
    public BagManager manager;

    public override void Execute(object data)
    {
        manager = Manager<BagManager>();
        ForEach(data, item => TreasureItemData.FromData(AsEntry(item)), treasure => manager.AddTreasure(treasure.id, treasure));
    }
}

// The debris record and its manager arrive later; until then the entries
// go to their hook, after every element proved to be an entry.
public class TreasureDebrisUpdateCommand : ServerCommand
{
    public override void Execute(object data)
    {
        System.Action<Dictionary<string, object>> update = ServerCommandHooks.UpdateDebris;
        ForEach(data, AsEntry, entry =>
        {
            if (update != null)
                update(entry);
        });
    }
}
