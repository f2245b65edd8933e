public class EquipUpdateCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        ForEach(data, item => EquipItemData.Parse(AsEntry(item)), piece => manager.AddEquip(piece.id, piece));
    }
}

public class EquipRemoveCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        ForEach(data, AsLong, id => manager.RemoveEquip(id));
    }
}

public class EquipShardRemoveCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        ForEach(data, AsInt, id => manager.RemoveShard(id));
    }
}

public class EquipShardUpdateCommand : ServerCommand
{
    public EquipManager manager;

    public override void Execute(object data)
    {
        manager = Manager<EquipManager>();
        ForEach(data, item => EquipShardItemData.Parse(AsEntry(item)), shard => manager.UpdateShard(shard.configId, shard));
    }
}
