using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The configuration records a legion section names by id.
internal static class LegionConfig
{
    public const int LinkTable = 1061;

    // Null when no record has the id.
    public static BasePrototype Find(int id)
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(id, out record) ? record : null;
    }

    // The last record of the link table whose link value is the facility's;
    // 0 when none is.
    public static int LinkedId(int facilityId)
    {
        int found = 0;
        foreach (KeyValuePair<int, LegionVisitRewardPrototype> entry in
                 PrototypeManager.Instance.GetTable<LegionVisitRewardPrototype>(LinkTable))
        {
            if (entry.Value.VisitParam == facilityId)
                found = entry.Key;
        }
        return found;
    }
}

// The legion's first facility section.
public class LegionFacilityItemData
{
    public string facilityId;
    public BasePrototype config;

    public LegionFacilityItemData(string facilityId)
    {
        this.facilityId = facilityId;
        config = LegionConfig.Find(int.Parse(facilityId, NumberStyles.Integer, CultureInfo.InvariantCulture));
    }

    public static LegionFacilityItemData Parse(Dictionary<string, object> data)
    {
        return new LegionFacilityItemData(LegionRead.Text(data, LegionKeys.FacilityId));
    }

    public string FacilityId { get { return facilityId; } set { facilityId = value; } }

    public override string ToString()
    {
        return "LegionFacility(id " + facilityId + ")";
    }
}

// The second facility section, with the link-table record that names it.
public class LegionProgressItemData
{
    public string facilityId;
    public int value1;
    public int value2;
    public BasePrototype config;
    public BasePrototype linkedConfig;

    public LegionProgressItemData(string facilityId, int value1, int value2)
    {
        this.facilityId = facilityId;
        this.value1 = value1;
        this.value2 = value2;
        int id = int.Parse(facilityId, NumberStyles.Integer, CultureInfo.InvariantCulture);
        config = LegionConfig.Find(id);
        linkedConfig = LegionConfig.Find(LegionConfig.LinkedId(id));
    }

    public static LegionProgressItemData Parse(Dictionary<string, object> data)
    {
        string id = LegionRead.Text(data, LegionKeys.FacilityId);
        int first = LegionRead.Int(data, LegionKeys.ProgressValue1);
        return new LegionProgressItemData(id, first, LegionRead.Int(data, LegionKeys.ProgressValue2));
    }

    public string FacilityId { get { return facilityId; } set { facilityId = value; } }
    public int Value1 { get { return value1; } set { value1 = value; } }
    public int Value2 { get { return value2; } set { value2 = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LegionProgress(id {0}, {1}, {2})", facilityId, value1, value2);
    }
}

// The legion shop: its refresh time in seconds and its goods by slot.
public class LegionShopInfoItemData
{
    public string facilityId;
    public long refreshTime;
    public Dictionary<int, LegionShopItemData> goods = new Dictionary<int, LegionShopItemData>();
    public BasePrototype config;

    public LegionShopInfoItemData(string facilityId, long refreshTime, Dictionary<int, LegionShopItemData> goods)
    {
        this.facilityId = facilityId;
        this.refreshTime = refreshTime;
        if (goods != null)
            this.goods = goods;
        config = LegionConfig.Find(int.Parse(facilityId, NumberStyles.Integer, CultureInfo.InvariantCulture));
    }

    // The time arrives in milliseconds and is kept in whole seconds, cut
    // toward zero. A slot listed twice keeps its first goods.
    public static LegionShopInfoItemData Parse(Dictionary<string, object> data)
    {
        string id = LegionRead.Text(data, LegionKeys.FacilityId);
        long time = LegionRead.Long(data, LegionKeys.Time) / 1000;
        Dictionary<int, LegionShopItemData> goods = new Dictionary<int, LegionShopItemData>();
        foreach (object element in LegionRead.List(data, LegionKeys.ShopGoods))
        {
            LegionShopItemData item = LegionShopItemData.Parse(LegionRead.Map(element));
            if (!goods.ContainsKey(item.slotId))
                goods.Add(item.slotId, item);
        }
        return new LegionShopInfoItemData(id, time, goods);
    }

    public string FacilityId { get { return facilityId; } set { facilityId = value; } }
    public long RefreshTime { get { return refreshTime; } set { refreshTime = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LegionShop(id {0}, refresh {1}, goods {2})", facilityId,
                             refreshTime, goods.Count);
    }
}

// One goods slot of the legion shop.
public class LegionShopItemData
{
    public int slotId;
    public int goodsValue1;
    public int goodsValue2;
    public int goodsValue3;
    public int goodsValue4;
    public int goodsValue5;

    public LegionShopItemData(int slotId, int goodsValue1, int goodsValue2, int goodsValue3, int goodsValue4,
                              int goodsValue5)
    {
        this.slotId = slotId;
        this.goodsValue1 = goodsValue1;
        this.goodsValue2 = goodsValue2;
        this.goodsValue3 = goodsValue3;
        this.goodsValue4 = goodsValue4;
        this.goodsValue5 = goodsValue5;
    }

    public static LegionShopItemData Parse(Dictionary<string, object> data)
    {
        int slot = LegionRead.Int(data, LegionKeys.GoodsSlot);
        int first = LegionRead.Int(data, LegionKeys.GoodsKey1);
        int second = LegionRead.Int(data, LegionKeys.GoodsKey2);
        int third = LegionRead.Int(data, LegionKeys.GoodsKey3);
        return new LegionShopItemData(slot, first, second, third, LegionRead.Int(data, LegionKeys.GoodsKey4), 0);
    }

    public int SlotId { get { return slotId; } set { slotId = value; } }
    public int GoodsValue1 { get { return goodsValue1; } set { goodsValue1 = value; } }
    public int GoodsValue2 { get { return goodsValue2; } set { goodsValue2 = value; } }
    public int GoodsValue3 { get { return goodsValue3; } set { goodsValue3 = value; } }
    public int GoodsValue4 { get { return goodsValue4; } set { goodsValue4 = value; } }
    public int GoodsValue5 { get { return goodsValue5; } set { goodsValue5 = value; } }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "LegionGoods(slot {0}: {1}, {2}, {3}, {4}, {5})", slotId,
                             goodsValue1, goodsValue2, goodsValue3, goodsValue4, goodsValue5);
    }
}
