using System.Collections.Generic;

public class EquipUpdateCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        List<EquipItemData> pieces = AsList(data).ConvertAll(item => EquipItemData.Parse(AsEntry(item)));
        foreach (EquipItemData piece in pieces)
            manager.AddEquip(piece.id, piece);
    }
}

public class EquipRemoveCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        List<long> ids = AsList(data).ConvertAll(AsLong);
        foreach (long id in ids)
            manager.RemoveEquip(id);
    }
}

public class EquipShardRemoveCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        List<int> ids = AsList(data).ConvertAll(AsInt);
        foreach (int id in ids)
            manager.RemoveShard(id);
    }
}

public class EquipShardUpdateCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        List<EquipShardItemData> shards = AsList(data).ConvertAll(item => EquipShardItemData.Parse(AsEntry(item)));
        foreach (EquipShardItemData shard in shards)
            manager.UpdateShard(shard.configId, shard);
    }
}
