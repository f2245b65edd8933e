using System;
using System.Collections.Generic;

// What the selection windows read alike from their answers.
public static class SelectViews
{
    public const string BadGoodsText = "An answer's goods list does not read: ";

    // The goods under the key, or null when there are none; a list with an
    // entry that does not read is logged and taken as none, so that a
    // broken answer still refreshes the window.
    public static List<GoodsBean> ReadGoods(Dictionary<string, object> data, string key)
    {
        try
        {
            return GoodsLists.GetListParamByKey(data, key);
        }
        catch (Exception e)
        {
            if (!(e is FormatException || e is OverflowException || e is KeyNotFoundException ||
                  e is NullReferenceException))
                throw;
            LogUtil.LogWarning(BadGoodsText + key + " " + e.Message);
            return null;
        }
    }
}
