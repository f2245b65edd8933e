using System.Collections.Generic;

// One kind of hero shard the player owns: which shard and how many. The
// shard's record and the hero it belongs to are resolved once, when the
// record is built; changing the shard id later keeps them.
public class HeroShardItemData
{
    // The shard's record: the hero it belongs to, and how many shards summon it.
    public HeroGoodsPrototype config;
    public HeroPrototype hero;
    private int m_Count;
    private int m_ShardId;

    // A shard id without a record leaves config and hero null.
    public HeroShardItemData(int count, int shardId)
    {
        m_Count = count;
        m_ShardId = shardId;
        config = PrototypeManager.Instance.GetPrototype<HeroGoodsPrototype>(shardId);
        if (config != null)
            hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(HeroIdOf(config));
    }

    // A missing key or a text that is no int raises: no record is built.
    public static HeroShardItemData Create(Dictionary<string, object> entry)
    {
        int count = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.ShardCount);
        int shardId = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.ShardId);
        return new HeroShardItemData(count, shardId);
    }

    public int count
    {
        get { return m_Count; }
        set { m_Count = value; }
    }

    public int shardId
    {
        get { return m_ShardId; }
        set { m_ShardId = value; }
    }

    // How many shards summon the hero; 0 without a record.
    public int SummonAmount
    {
        get { return config != null ? config.ParamB : 0; }
    }

    public static int HeroIdOf(HeroGoodsPrototype shard)
    {
        return shard.ParamA;
    }
}
