using System.Collections;
using System.Collections.Generic;

// One hero the player owns, as the hero manager lists it.
public interface IOwnedHero
{
    HeroPrototype Prototype { get; }
    string DisplayText { get; }
}

// What the player holds, as the bag, equipment, hero and shard managers
// answer it; they implement it when they arrive. With none set, the player
// holds nothing and no check answers true.
public interface IPlayerHoldings
{
    int CountHeroGoods(int id);
    // The count of the bag's entry of that props id, 0 without one.
    int CountProps(int id);
    int CountTalismans(int id);
    int CountTreasureDebris(int id);
    int CountEquips(int id);
    bool BagFirstCheck();
    bool BagSecondCheck();
    bool EquipFirstCheck();
    bool EquipSecondCheck();
    bool HeroCheck();
    // The hero manager's heroes, in its order.
    List<IOwnedHero> Heroes { get; }
}

public static partial class GameUtil
{
    // The key of the goods list in a server answer's data.
    public const string RewardListKey = "goodsList";

    public static IPlayerHoldings Holdings { get; set; }

    public static List<GoodsBean> GetListParam(Dictionary<string, object> data)
    {
        return GetListParamByKey(data, RewardListKey);
    }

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
        return GetListParam(data as Dictionary<string, object>);
    }

    // By the class of the id's record; any other class, or none, holds 0.
    public static int GetOwnedCount(int id)
    {
        IPlayerHoldings holdings = Holdings;
        BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
        if (holdings == null || record == null)
            return 0;
        if (record is HeroGoodsPrototype)
            return holdings.CountHeroGoods(id);
        if (record is PropsPrototype)
            return holdings.CountProps(id);
        if (record is TalismanPrototype)
            return holdings.CountTalismans(id);
        if (record is TreasureDebrisPrototype)
            return holdings.CountTreasureDebris(id);
        if (record is EquipPrototype)
            return holdings.CountEquips(id);
        return 0;
    }

    // Kind is left at the entry whose check answered, or at the last entry
    // when none did (0 for no entries).
    public static bool FindFirstAvailable(out int kind, int[] kinds)
    {
        kind = 0;
        if (kinds == null)
            return false;
        IPlayerHoldings holdings = Holdings;
        foreach (int entry in kinds)
        {
            kind = entry;
            if (holdings != null && IsAvailable(holdings, entry))
                return true;
        }
        return false;
    }

    private static bool IsAvailable(IPlayerHoldings holdings, int kind)
    {
        switch (kind)
        {
        case 1: return holdings.BagFirstCheck();
        case 2: return holdings.BagSecondCheck();
        case 3: return holdings.EquipFirstCheck();
        case 4: return holdings.EquipSecondCheck();
        case 5: return holdings.HeroCheck();
        default: return false;
        }
    }

    public static bool FindHeroTextByAltKey(int key, out string text)
    {
        text = string.Empty;
        IPlayerHoldings holdings = Holdings;
        List<IOwnedHero> heroes = holdings != null ? holdings.Heroes : null;
        if (heroes == null)
            return false;
        foreach (IOwnedHero hero in heroes)
        {
            if (hero != null && hero.Prototype != null && hero.Prototype.AltKey == key)
            {
                text = hero.DisplayText;
                return true;
            }
        }
        return false;
    }
}
