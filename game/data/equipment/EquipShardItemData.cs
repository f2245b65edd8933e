using System.Collections.Generic;
using System.Globalization;

// How many shards of one kind the player holds; an unknown kind keeps a
// null record.
public class EquipShardItemData
{
    public EquipGoodsPrototype prototype;
    public int count;
    public int configId;

    public EquipShardItemData(int count, int configId)
    {
        this.count = count;
        this.configId = configId;
        prototype = PrototypeManager.Instance.GetPrototype<EquipGoodsPrototype>(configId);
    }

    public static EquipShardItemData Parse(Dictionary<string, object> data)
    {
        int count = PlayerDataKeys.ReadInt(data, EquipKeys.ShardCount);
        int configId = PlayerDataKeys.ReadInt(data, EquipKeys.ShardId);
        return new EquipShardItemData(count, configId);
    }

    public int Count { get { return count; } set { count = value; } }
    public int ConfigId { get { return configId; } set { configId = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "EquipShard(count {0}, config {1})", count, configId);
    }
}

// One per-piece result line of a batch operation on equipment.
public class EquipResultItemData
{
    public long equipId;
    public int value;

    public EquipResultItemData(long equipId, int value)
    {
        this.equipId = equipId;
        this.value = value;
    }

    public static EquipResultItemData Parse(Dictionary<string, object> data)
    {
        long id = PlayerDataKeys.ReadLong(data, EquipKeys.EquipId);
        int result = PlayerDataKeys.ReadInt(data, EquipKeys.ResultValue);
        return new EquipResultItemData(id, result);
    }

    public long EquipId { get { return equipId; } set { equipId = value; } }
    public int Value { get { return value; } set { this.value = value; } }
}
