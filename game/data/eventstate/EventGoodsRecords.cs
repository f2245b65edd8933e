using System.Collections;
using System.Collections.Generic;

// The event records of goods on offer.

public class EventGoodsEntry
{
    public readonly List<GoodsBean> goodsList = new List<GoodsBean>();
    public GoodsBean goods;
    public int first;
    public int second;
    public int third;
    public int fourth;
    public int fifth;

    // The goods key is required; the rest are optional.
    public EventGoodsEntry(Dictionary<string, object> data)
    {
        first = EventFields.OptionalInt(data, EventKeys.First, first);
        second = EventFields.OptionalInt(data, EventKeys.Second, second);
        third = EventFields.OptionalInt(data, EventKeys.Third, third);
        fourth = EventFields.OptionalInt(data, EventKeys.Fourth, fourth);
        fifth = EventFields.OptionalInt(data, EventKeys.Fifth, fifth);
        goods = new GoodsBean((Dictionary<string, object>)data[EventKeys.Goods]);
        object value;
        if (!data.TryGetValue(EventKeys.GoodsList, out value))
            return;
        goodsList.Clear();
        IList list = value as IList;
        if (list == null)
            return;
        foreach (object element in list)
            goodsList.Add(new GoodsBean((Dictionary<string, object>)element));
    }
}

public class EventGoodsList
{
    public readonly List<EventGoodsEntry> entries = new List<EventGoodsEntry>();
    public long begin;
    public long end;

    public void Parse(Dictionary<string, object> data)
    {
        begin = EventFields.OptionalLong(data, EventKeys.Begin, begin);
        end = EventFields.OptionalLong(data, EventKeys.End, end);
        object value;
        if (!data.TryGetValue(EventKeys.Entries, out value))
            return;
        entries.Clear();
        IList list = value as IList;
        if (list == null || list.Count == 0)
            return;
        foreach (object element in list)
            entries.Add(new EventGoodsEntry((Dictionary<string, object>)element));
    }
}
