using System;
using System.Collections;
using System.Collections.Generic;

// The player's ranking data: two ranking lists ordered by rank, two lucky
// lists, the exchange-shop purchase counts and the player's own rank, and
// the ranking requests. The challenge-result and opponent-view answers are
// not handled here yet.
public class RankingManager : BaseObject, ILoginDataHook
{
    // Where the exchange tips go. Null: the UIManager's tip.
    public static Action<string> Tips;

    public List<LuckRankingItemData> luckListB = new List<LuckRankingItemData>();
    public List<LuckRankingItemData> luckListA = new List<LuckRankingItemData>();
    public SortedDictionary<long, RankingItemData> rankingListB = new SortedDictionary<long, RankingItemData>();
    public SortedDictionary<long, RankingItemData> rankingListA = new SortedDictionary<long, RankingItemData>();
    public Dictionary<int, ExchangeShopItemData> exchangeCounts = new Dictionary<int, ExchangeShopItemData>();
    public List<GoodsBean> rewardGoods = new List<GoodsBean>();
    public string currentKey;
    public long ownRank;

    public RankingManager()
    {
        SetEnabled(true);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        object section;
        if (data.TryGetValue(RankingTraffic.LuckSection, out section))
            ReadLuckLists((Dictionary<string, object>)section);
        if (data.TryGetValue(RankingTraffic.ExchangeSection, out section))
            ReadExchangeCounts((Dictionary<string, object>)section);
    }

    public void ReadLuckLists(Dictionary<string, object> section)
    {
        luckListA.Clear();
        ReadLuck(section, RankingTraffic.LuckListA, luckListA);
        luckListB.Clear();
        ReadLuck(section, RankingTraffic.LuckListB, luckListB);
    }

    private static void ReadLuck(Dictionary<string, object> section, string key, List<LuckRankingItemData> into)
    {
        object list;
        if (section.TryGetValue(key, out list))
            foreach (object element in (IEnumerable)list)
                into.Add(LuckRankingItemData.FromData((Dictionary<string, object>)element));
    }

    public void ReadExchangeCounts(Dictionary<string, object> section)
    {
        object list;
        if (!section.TryGetValue(RankingTraffic.ExchangeList, out list))
            return;
        exchangeCounts.Clear();
        foreach (object element in (IEnumerable)list)
        {
            ExchangeShopItemData item = ExchangeShopItemData.FromData((Dictionary<string, object>)element);
            exchangeCounts[item.id] = item;
        }
    }

    public void ReadRankingWithOwnRank(Dictionary<string, object> data)
    {
        ReadRanking(data, rankingListA);
        if (data.ContainsKey(RankingKeys.Rank))
            ownRank = RankingText.Long(data, RankingKeys.Rank);
    }

    public void ReadRankingList(Dictionary<string, object> data)
    {
        ReadRanking(data, rankingListB);
    }

    // A repeated rank keeps the later entry.
    private static void ReadRanking(Dictionary<string, object> data, SortedDictionary<long, RankingItemData> into)
    {
        into.Clear();
        object list;
        if (!data.TryGetValue(RankingTraffic.RankingList, out list))
            return;
        foreach (object element in (IEnumerable)list)
        {
            RankingItemData player = RankingItemData.FromData((Dictionary<string, object>)element);
            into[player.rank] = player;
        }
    }

    public ExchangeShopItemData GetExchangeItem(int id)
    {
        ExchangeShopItemData item;
        return exchangeCounts.TryGetValue(id, out item) ? item : null;
    }

    public void UpdateExchangeCount(ExchangeShopItemData record)
    {
        if (record.count == 0)
        {
            exchangeCounts.Remove(record.id);
            return;
        }
        ExchangeShopItemData known;
        if (exchangeCounts.TryGetValue(record.id, out known))
            known.count = record.count;
    }

    public void ApplyExchangeResult(Dictionary<string, object> data)
    {
        object list;
        if (data.TryGetValue(RankingTraffic.GoodsList, out list))
        {
            List<GoodsBean> kept = new List<GoodsBean>();
            HashSet<int> seen = new HashSet<int>();
            foreach (object element in (IEnumerable)list)
            {
                GoodsBean goods = GoodsBean.Parse((Dictionary<string, object>)element);
                if (seen.Add(goods.configId))
                    kept.Add(goods);
            }
            foreach (GoodsBean goods in kept)
                ShowTip(TipOf(goods));
        }
        object record;
        if (data.TryGetValue(RankingTraffic.ExchangeRecord, out record))
            UpdateExchangeCount(ExchangeShopItemData.FromData((Dictionary<string, object>)record));
    }

    private static string TipOf(GoodsBean goods)
    {
        string name = goods.prototype != null ? goods.prototype.Name : string.Empty;
        if (goods.count == 1)
            return RankingTraffic.TipPrefix + name;
        return RankingTraffic.TipPrefix + name + goods.count.ToString(System.Globalization.CultureInfo.InvariantCulture) +
               RankingTraffic.TipSuffix;
    }

    private static void ShowTip(string text)
    {
        if (Tips != null)
            Tips(text);
        else
            UIManager.Instance.ShowTip(text);
    }

    public bool TryGetCurrentName(out string name)
    {
        RankingItemData player = CurrentPlayer();
        name = player != null ? player.name : string.Empty;
        return player != null;
    }

    public bool TryGetCurrentValue(out int value)
    {
        RankingItemData player = CurrentPlayer();
        value = player != null ? player.valueC : 0;
        return player != null;
    }

    private RankingItemData CurrentPlayer()
    {
        foreach (RankingItemData player in rankingListA.Values)
            if (player.playerKey == currentKey)
                return player;
        return null;
    }

    public void SetCurrentKey(string key) { currentKey = key; }

    public void RequestRanking()
    {
        NewRequest(RankingTraffic.RankingRequest).SendWithRetry(true, true, null);
    }

    public void RequestRankingOf(string key)
    {
        Notification request = NewRequest(RankingTraffic.RankingOfRequest);
        request.SetParam(RankingKeys.PlayerKey, key);
        currentKey = key;
        request.SendWithRetry(true, true, null);
    }

    // The flag is what the client's battle reports: the server must not
    // take it as proof of a win.
    public void RequestChallenge(bool flag, object extra)
    {
        Notification request = NewRequest(RankingTraffic.ChallengeRequest);
        request.SetParam(RankingKeys.PlayerKey, currentKey);
        request.SetParam(RankingTraffic.FlagParam, flag);
        if (currentKey == null || !currentKey.Contains(RankingTraffic.NoExtraMarker))
            request.SetParam(RankingTraffic.ExtraParam, extra);
        request.SendWithRetry(true, true, null);
    }

    public void SendPlainRequest()
    {
        NewRequest(RankingTraffic.PlainRequest).SendWithRetry(true, true, null);
    }

    public void RequestExchange(int id, int count)
    {
        Notification request = NewRequest(RankingTraffic.ExchangeRequest);
        request.SetParam(RankingKeys.Id, id);
        request.SetParam(RankingTraffic.CountParam, count);
        request.SendWithRetry(true, true, null);
    }

    public void RequestOpponent(string key)
    {
        Notification request = NewRequest(RankingTraffic.OpponentRequest);
        request.SetParam(RankingKeys.PlayerKey, key);
        currentKey = key;
        request.SendWithRetry(true, true, null);
    }

    private Notification NewRequest(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }
}
