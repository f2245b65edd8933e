using System;
using System.Collections;
using System.Collections.Generic;

// The ranking window's kinds, the argument it opens with.
public enum RankingListKind
{
    First = 1,
    Second = 2,
    Fourth = 4,
    FightValue = 5,
}

// The four ranking lists the ranking window shows. The window sends the
// requests and hands each answer back here; the list is rebuilt and the
// window opened for its kind.
public class FeatureManager489 : BaseObject
{
    public const int RankingWindowId = 130;

    public const string Ranking1Request = "Ranking1";
    public const string Ranking2Request = "Ranking2";
    public const string Ranking4Request = "Ranking4";
    public const string Ranking5Request = "Ranking5";

    // The first two kinds share one list key.
    public const string ListKey = "rankList";
    public const string Kind4ListKey = "scoreList";
    public const string FightValueOuterKey = "fightValueTop";
    public const string FightValueListKey = "list";

    // Null: the UIManager opens the window without closing the others.
    public static Action<int, object[]> OpenWindowHook;

    private readonly List<RankingEntryKind1> m_Kind1 = new List<RankingEntryKind1>();
    private readonly List<RankingEntryKind2> m_Kind2 = new List<RankingEntryKind2>();
    private readonly List<RankingEntryKind4> m_Kind4 = new List<RankingEntryKind4>();
    private readonly List<FightValueTopInfo> m_Kind5 = new List<FightValueTopInfo>();

    public FeatureManager489()
    {
        SetEnabled(true);
    }

    public List<RankingEntryKind1> Ranking1 { get { return m_Kind1; } }
    public List<RankingEntryKind2> Ranking2 { get { return m_Kind2; } }
    public List<RankingEntryKind4> Ranking4 { get { return m_Kind4; } }
    public List<FightValueTopInfo> Ranking5 { get { return m_Kind5; } }

    public void RequestRanking1() { Send(Ranking1Request); }
    public void RequestRanking2() { Send(Ranking2Request); }
    public void RequestRanking4() { Send(Ranking4Request); }
    public void RequestRanking5() { Send(Ranking5Request); }

    public void ApplyRanking1(Dictionary<string, object> data)
    {
        Rebuild(m_Kind1, data, ListKey, e => new RankingEntryKind1(e));
        Open(RankingListKind.First);
    }

    public void ApplyRanking2(Dictionary<string, object> data)
    {
        Rebuild(m_Kind2, data, ListKey, e => new RankingEntryKind2(e));
        Open(RankingListKind.Second);
    }

    public void ApplyRanking4(Dictionary<string, object> data)
    {
        Rebuild(m_Kind4, data, Kind4ListKey, e => new RankingEntryKind4(e));
        Open(RankingListKind.Fourth);
    }

    public void ApplyRanking5(Dictionary<string, object> data)
    {
        object outer;
        Dictionary<string, object> inner = null;
        if (data != null && data.TryGetValue(FightValueOuterKey, out outer))
            inner = outer as Dictionary<string, object>;
        Rebuild(m_Kind5, inner, FightValueListKey, e => new FightValueTopInfo(e));
        Open(RankingListKind.FightValue);
    }

    // A new list in ascending ranking value; equal values keep their order.
    public List<FightValueTopInfo> GetFightValueRanking()
    {
        List<FightValueTopInfo> sorted = new List<FightValueTopInfo>(m_Kind5.Count);
        for (int i = 0; i < m_Kind5.Count; i++)
            sorted.Add(m_Kind5[i]);
        int[] order = new int[sorted.Count];
        for (int i = 0; i < order.Length; i++)
            order[i] = i;
        FightValueTopInfo[] items = sorted.ToArray();
        Array.Sort(order, (a, b) =>
        {
            int c = items[a].RankingValue.CompareTo(items[b].RankingValue);
            return c != 0 ? c : a.CompareTo(b);
        });
        sorted.Clear();
        for (int i = 0; i < order.Length; i++)
            sorted.Add(items[order[i]]);
        return sorted;
    }

    private static void Rebuild<T>(List<T> list, Dictionary<string, object> data, string key,
                                   Func<Dictionary<string, object>, T> make)
    {
        list.Clear();
        object value;
        if (data == null || !data.TryGetValue(key, out value) || !(value is IList))
            return;
        foreach (object element in (IList)value)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            if (entry != null)
                list.Add(make(entry));
        }
    }

    private static void Open(RankingListKind kind)
    {
        object[] arguments = { kind };
        if (OpenWindowHook != null)
            OpenWindowHook(RankingWindowId, arguments);
        else
            UIManager.Instance.OpenWindow(false, (EnumUIType)RankingWindowId, arguments);
    }

    private void Send(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }
}
