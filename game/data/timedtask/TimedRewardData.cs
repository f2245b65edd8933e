using System.Collections;
using System.Collections.Generic;

// The server's record of the timed task: its goods (both lists, the first
// one's first; null when neither came), when it ends and its type.
public class TimedRewardData
{
    public const string RecordKey = "timedTask";
    public const string GoodsKey = "goods";
    public const string ExtraGoodsKey = "extraGoods";
    public const string EndTimeKey = "endTime";
    public const string OffsetKey = "offset";
    public const string RewardValueKey = "rewardValue";
    public const string TaskTypeKey = "taskType";

    public List<GoodsBean> goods;
    public long endTime;
    public long offset;
    public long rewardValue;
    public int taskType;

    // Without the record every field keeps its default.
    public TimedRewardData(Dictionary<string, object> data)
    {
        object value;
        if (data == null || !data.TryGetValue(RecordKey, out value))
            return;
        Dictionary<string, object> record = (Dictionary<string, object>)value;
        if (record.TryGetValue(GoodsKey, out value))
            goods = ReadGoods((IList)value, new List<GoodsBean>());
        if (record.TryGetValue(ExtraGoodsKey, out value))
            goods = ReadGoods((IList)value, goods ?? new List<GoodsBean>());
        endTime = PlayerDataKeys.ReadLong(record, EndTimeKey);
        offset = PlayerDataKeys.ReadLong(record, OffsetKey);
        rewardValue = PlayerDataKeys.ReadLong(record, RewardValueKey);
        taskType = PlayerDataKeys.ReadInt(record, TaskTypeKey);
    }

    private static List<GoodsBean> ReadGoods(IList entries, List<GoodsBean> into)
    {
        foreach (object entry in entries)
            into.Add(GoodsBean.Parse((Dictionary<string, object>)entry));
        return into;
    }
}
