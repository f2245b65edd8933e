using System.Collections.Generic;

// Every element is read before the first change, so a broken element
// changes nothing.
public class PropsCountCommand : ServerCommand
{
    public BagManager manager;

    public override void Execute(object data)
    {
        manager = Manager<BagManager>();
        List<KeyValuePair<int, int>> counts = new List<KeyValuePair<int, int>>();
        foreach (object item in AsList(data))
        {
            Dictionary<string, object> entry = AsEntry(item);
            counts.Add(new KeyValuePair<int, int>(PlayerDataKeys.ReadInt(entry, BagKeys.ConfigId),
                                                  PlayerDataKeys.ReadInt(entry, BagKeys.Count)));
        }
        foreach (KeyValuePair<int, int> pair in counts)
            manager.SetPropsCount(pair.Key, pair.Value);
    }
}

public class TreasureRemoveCommand : ServerCommand
{
    public BagManager manager;

    public override void Execute(object data)
    {
        manager = Manager<BagManager>();
        List<long> ids = AsList(data).ConvertAll(AsLong);
        foreach (long id in ids)
            manager.RemoveTreasure(id);
    }
}

public class TreasureUpdateCommand : ServerCommand
{
    public BagManager manager;

    public override void Execute(object data)
    {
        manager = Manager<BagManager>();
        List<TreasureItemData> treasures = AsList(data).ConvertAll(item => TreasureItemData.FromData(AsEntry(item)));
        foreach (TreasureItemData treasure in treasures)
            manager.AddTreasure(treasure.id, treasure);
    }
}
