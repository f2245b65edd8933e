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

// Each fragment entry replaces the fragment manager's count of that kind.
public class TreasureDebrisUpdateCommand : ServerCommand
{
    public FeatureManager503 manager;

    public override void Execute(object data)
    {
        manager = Manager<FeatureManager503>();
        ForEach(data, item => TreasureDebrisItemData.Parse(AsEntry(item)), fragment =>
        {
            if (manager != null)
                manager.UpdateDebris(fragment);
        });
    }
}
