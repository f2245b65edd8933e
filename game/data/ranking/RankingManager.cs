using System;
using System.Collections;
using System.Collections.Generic;

// The player's ranking data: two ranking lists ordered by rank, two lucky
// lists, the exchange-shop purchase counts and the player's own rank, and
// the ranking requests. It handles the challenge result and the opponent
// view itself; the windows hand it the other answers.
public class RankingManager : BaseObject, ILoginDataHook
{
    // Where the exchange tips go. Null: the UIManager's tip.
    public static Action<string> Tips;
    // Where the opponent view opens its window. Null: the UIManager, closing
    // the other windows.
    public static Action<int, object[]> OpenWindowHook;
    // Where an opponent's line-up goes. Null: the held line-up below.
    public static IOpponentLineupStore OpponentStore;
    public static readonly HeldOpponentLineup HeldOpponent = new HeldOpponentLineup();

    public const string ChallengeChangedNotification = "RankingChallengeChanged";
    public const int OpponentWindow = 178;
    public const string DrawList = "draws";

    public List<LuckRankingItemData> luckListB = new List<LuckRankingItemData>();
    public List<LuckRankingItemData> luckListA = new List<LuckRankingItemData>();
    public SortedDictionary<long, RankingItemData> rankingListB = new SortedDictionary<long, RankingItemData>();
    public SortedDictionary<long, RankingItemData> rankingListA = new SortedDictionary<long, RankingItemData>();
    public Dictionary<int, ExchangeShopItemData> exchangeCounts = new Dictionary<int, ExchangeShopItemData>();
    public List<GoodsBean> rewardGoods = new List<GoodsBean>();
    public List<DrawInfoItemData> rewardDraws = new List<DrawInfoItemData>();
    public string currentKey;
    public long ownRank;

    private readonly NotificationHandler m_OnChallengeResult;
    private readonly NotificationHandler m_OnOpponentView;

    public RankingManager()
    {
        SetEnabled(true);
        m_OnChallengeResult = OnChallengeResult;
        m_OnOpponentView = OnOpponentView;
    }

    protected override void OnStart()
    {
        NotificationCenter.Instance.AddObserver(RankingTraffic.ChallengeRequest, m_OnChallengeResult);
        NotificationCenter.Instance.AddObserver(RankingTraffic.OpponentRequest, m_OnOpponentView);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(RankingTraffic.ChallengeRequest, m_OnChallengeResult);
        NotificationCenter.Instance.RemoveObserver(RankingTraffic.OpponentRequest, m_OnOpponentView);
    }

    // The result code is not looked at: any answer for a listed player
    // rebuilds both reward lists before the change is posted.
    public void OnChallengeResult(Notification notification)
    {
        if (CurrentPlayer() == null)
            return;
        Dictionary<string, object> data = notification.Data as Dictionary<string, object>;
        List<GoodsBean> goods = new List<GoodsBean>();
        List<DrawInfoItemData> draws = new List<DrawInfoItemData>();
        object list;
        if (data != null && data.TryGetValue(RankingTraffic.GoodsList, out list) && list != null)
            foreach (object element in (IEnumerable)list)
                goods.Add(GoodsBean.Parse((Dictionary<string, object>)element));
        if (data != null && data.TryGetValue(DrawList, out list) && list != null)
            foreach (object element in (IEnumerable)list)
                draws.Add(DrawInfoItemData.Parse((Dictionary<string, object>)element));
        rewardGoods.Clear();
        rewardGoods.AddRange(goods);
        rewardDraws.Clear();
        rewardDraws.AddRange(draws);
        NotificationCenter.Instance.PostNotification(ChallengeChangedNotification, this, null, false);
    }

    // The window opens whatever the answer said, also for code 20113.
    public void OnOpponentView(Notification notification)
    {
        ReadOpponent(notification.Data as Dictionary<string, object> ?? new Dictionary<string, object>());
        if (OpenWindowHook != null)
            OpenWindowHook(OpponentWindow, new object[0]);
        else
            UIManager.Instance.OpenWindow(true, (EnumUIType)OpponentWindow, new object[0]);
    }

    // False for result code 20113 (the answer is still read), true otherwise.
    public bool ReadOpponent(Dictionary<string, object> data)
    {
        Dictionary<int, int> table = OpponentLineupReader.ReadTable(data);
        OpponentLineup lineup = OpponentLineupReader.ReadPlayer(data);
        IOpponentLineupStore store = OpponentStore ?? (IOpponentLineupStore)ViewedLineup() ?? HeldOpponent;
        store.ReplaceTable(table);
        if (lineup != null)
            store.Store(lineup);
        return RankingText.Text(data, NetProtocol.ResultKey) !=
               NetResultHandler.ResultShownAndDelivered.ToString(System.Globalization.CultureInfo.InvariantCulture);
    }

    // The viewed-lineup manager takes the line-up once it runs.
    private static FeatureManager519 ViewedLineup()
    {
        return ManagerRegistry.Instance.GetManager<FeatureManager519>();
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

    // The exchange record the answer carried, after the counts took it;
    // null when it carried none.
    public ExchangeShopItemData ApplyExchangeResult(Dictionary<string, object> data)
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
        if (!data.TryGetValue(RankingTraffic.ExchangeRecord, out record))
            return null;
        ExchangeShopItemData exchanged = ExchangeShopItemData.FromData((Dictionary<string, object>)record);
        UpdateExchangeCount(exchanged);
        return exchanged;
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
