using System.Collections.Generic;

// The goods-list part of the game's static helpers, beside the goods lists
// of the server's answers.
public static partial class GameUtil
{
    // The goods list under the reward list key of an answer's data; null
    // without one (GoodsLists.GetListParamByKey).
    public static List<GoodsBean> GetListParam(Dictionary<string, object> data)
    {
        return GoodsLists.GetListParamByKey(data, GoodsLists.RewardListKey);
    }
}
