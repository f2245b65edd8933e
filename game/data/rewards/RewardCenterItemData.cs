using System.Collections.Generic;

// One entry of the reward centre: its goods, its configuration record and
// the two numbers the reward window shows.
public class RewardCenterItemData
{
    public const string IdKey = "id";
    public const string GoodsKey = "goods";
    public const string SecondValueKey = "time";
    public const string ConfigIdKey = "configId";

    public List<GoodsBean> goods = new List<GoodsBean>();
    public BasePrototype config;
    public long entryId;
    private long m_SecondValue;
    public int configId;

    public RewardCenterItemData(long id, long secondValue, List<GoodsBean> goodsList, int configurationId)
    {
        entryId = id;
        m_SecondValue = secondValue;
        if (goodsList != null)
            goods = goodsList;
        configId = configurationId;
        config = PrototypeManager.Instance.GetPrototype<BasePrototype>(configId);
    }

    public long SecondValue { get { return m_SecondValue; } set { m_SecondValue = value; } }

    public static RewardCenterItemData Parse(Dictionary<string, object> entry)
    {
        List<GoodsBean> list = new List<GoodsBean>();
        foreach (object element in (System.Collections.IList)entry[GoodsKey])
            list.Add(GoodsBean.Parse((Dictionary<string, object>)element));
        return new RewardCenterItemData(PlayerDataKeys.ReadLong(entry, IdKey), PlayerDataKeys.ReadLong(entry, SecondValueKey), list,
                                        PlayerDataKeys.ReadInt(entry, ConfigIdKey));
    }
}
