using System.Collections;
using System.Collections.Generic;

// The goods lists of the server's answers, read into goods entries
// (GameUtil.GetListParam reads the one under the reward list key).
public static class GoodsLists
{
    // The key of the goods list in a server answer's data.
    public const string RewardListKey = "goodsList";

    // Null without the key, when its value is no list, or for an empty list.
    // An element that is not a dictionary is no goods entry: it is logged and
    // skipped rather than failing the whole answer.
    public static List<GoodsBean> GetListParamByKey(Dictionary<string, object> data, string key)
    {
        object value;
        if (data == null || key == null || !data.TryGetValue(key, out value))
            return null;
        IList elements = value as IList;
        if (elements == null || elements.Count == 0)
            return null;
        List<GoodsBean> goods = new List<GoodsBean>(elements.Count);
        foreach (object element in elements)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            if (entry == null)
            {
                LogUtil.LogError("A goods list entry under " + key + " is not a dictionary");
                continue;
            }
            goods.Add(GoodsBean.Parse(entry));
        }
        return goods;
    }

    public static List<GoodsBean> GetGoodsList(Notification notification)
    {
        object data = notification != null ? notification.Data : null;
        return GameUtil.GetListParam(data as Dictionary<string, object>);
    }
}
