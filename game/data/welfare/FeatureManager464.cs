using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The welfare window's features: the open welfare kinds, three claim
// sections with their red-dot notices, and a timed reward whose countdown
// runs on the device and survives restarts through two preferences. The
// preferences only drive the badge: the server decides every claim.
// Main thread only.
public class FeatureManager464 : BaseObject
{
    // Posted whenever the open kinds may have changed; the hub shows a
    // button per open kind.
    public const string OpenKindsChanged = "WelfareOpenKindsChanged";
    public const int NoticeTimed = 16;
    public const int NoticeA = 17;
    public const int NoticeB = 18;
    public const int NoticeC = 20;
    public const long KeyTimed = -1100;
    public const long KeyA = -1200;
    public const long KeyB = -1300;
    public const long KeyC = -1400;
    public const int FirstTimedReward = 10701;
    public const int SaveEveryTicks = 10;
    public const int ReadyRemaining = -1;

    public List<EnumOfficialWelfareType> openKinds;
    public WelfareProgressData progressA;
    public WelfareClaimedData claimedB;
    public WelfareTimerData timerData;
    public WelfareProgressData2 progressC;
    public string remainingKey = WelfareKeys.RemainingPreference;
    public string dateKey = WelfareKeys.DatePreference;
    public int timedConfigId;
    public int timerId = -1;
    public int spareValue;
    public int tickCount;

    private readonly NotificationHandler m_OnWelfare;
    private readonly NotificationHandler m_OnSecondTick;
    private readonly CountDownTimeHandler m_OnTimerEnded;
    private readonly Action m_Save;

    public FeatureManager464()
    {
        timerId = -1;
        SetEnabled(true);
        m_OnWelfare = OnWelfare;
        m_OnSecondTick = OnSecondTick;
        m_OnTimerEnded = delegate { OnTimerEnded(); };
        m_Save = SaveRemaining;
    }

    protected override void OnStart()
    {
        openKinds = new List<EnumOfficialWelfareType>();
        NotificationCenter.Instance.AddObserver(WelfareKeys.Request, m_OnWelfare);
        NotificationCenter.Instance.AddObserver(TimeHelper.SecondTickNotification, m_OnSecondTick);
        FrameworkHooks.SaveGameState += m_Save;
        base.OnStart();
    }

    // The countdown stops with the manager; its remaining time is kept first.
    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(WelfareKeys.Request, m_OnWelfare);
        NotificationCenter.Instance.RemoveObserver(TimeHelper.SecondTickNotification, m_OnSecondTick);
        FrameworkHooks.SaveGameState -= m_Save;
        SaveRemaining();
        StopTimer();
        openKinds = null;
    }

    // The enter-game sequence's step.
    private void SendLoginStepRequest()
    {
        RefreshWelfare();
    }

    public void RequestWelfare(EnumWelfareRefreshAction action)
    {
        Notification request = new Notification(WelfareKeys.Request, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(Notification.ContextKey, (int)action);
        request.SendWithRetry(true, true, null);
    }

    public void RefreshWelfare()
    {
        RequestWelfare(EnumWelfareRefreshAction.RefreshOnly);
    }

    public void OnWelfare(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        if (data != null && data.ContainsKey(NetProtocol.ResultKey) && WelfareKeys.Int(data[NetProtocol.ResultKey]) != 0)
            return;
        try
        {
            LoadAll(data);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("A malformed welfare answer: " + exception.Message);
        }
        PostOpenKindsChanged();
        object context = response.GetParam(Notification.ContextKey);
        int action = context is int ? (int)context : 0;
        if (action == (int)EnumWelfareRefreshAction.OpenWindow114)
            GameWindows.Current.OpenWindow(114, true, new object[0]);
        else if (action == (int)EnumWelfareRefreshAction.OpenWindow111)
            GameWindows.Current.OpenWindow(111, true, new object[0]);
    }

    public void LoadAll(Dictionary<string, object> data)
    {
        if (data == null)
            throw new ArgumentException("the welfare data is no dictionary");
        LoadOpenKinds(data);
        LoadSectionA(data);
        LoadSectionB(data);
        LoadTimedReward(data);
        LoadSectionC(data);
        LoadTimedOffer(data);
    }

    // Unknown kind names are skipped; kinds are never removed here.
    public void LoadOpenKinds(Dictionary<string, object> data)
    {
        object list;
        if (!data.TryGetValue(WelfareKeys.OpenKinds, out list) || !(list is IEnumerable))
            return;
        foreach (object element in (IEnumerable)list)
        {
            EnumOfficialWelfareType kind;
            string text = Convert.ToString(element, CultureInfo.InvariantCulture);
            if (!Enum.TryParse(text, true, out kind))
            {
                LogUtil.LogWarning("An unknown welfare kind: " + text);
                continue;
            }
            if (!openKinds.Contains(kind))
                openKinds.Add(kind);
        }
    }

    public void LoadSectionA(Dictionary<string, object> data)
    {
        object entry;
        if (data.TryGetValue(WelfareKeys.SectionA, out entry))
            progressA = WelfareProgressData.Parse((Dictionary<string, object>)entry);
        if (progressA == null)
        {
            AddNotice(NoticeA, KeyA);
            return;
        }
        if (progressA.claimedIds.Count >= progressA.requiredCount)
        {
            RemoveNotices(NoticeA);
            return;
        }
        foreach (BasePrototype record in PrototypeManager.Instance.GetList<BasePrototype>(WelfareRecordTraits.ClaimTableA))
        {
            if (!progressA.claimedIds.Contains(record.Id))
            {
                AddNotice(NoticeA, KeyA);
                return;
            }
        }
        openKinds.Remove(EnumOfficialWelfareType.FirstClaims);
        PostOpenKindsChanged();
    }

    // A count reward of table 1067 is in reach once the count the server
    // keeps reaches what it needs; before the server sent a count only a
    // reward needing one is. The count window and the hub's preview both
    // read it here.
    public bool CountRewardReached(BasePrototype record)
    {
        int need = WelfareRecordTraits.UnlockCount(record);
        return progressA != null ? progressA.requiredCount >= need : need == 1;
    }

    public bool CountRewardClaimed(BasePrototype record)
    {
        return progressA != null && progressA.claimedIds.Contains(record.Id);
    }

    public void LoadSectionB(Dictionary<string, object> data)
    {
        object entry;
        if (data.TryGetValue(WelfareKeys.SectionB, out entry))
            claimedB = WelfareClaimedData.Parse((Dictionary<string, object>)entry);
        int level;
        int.TryParse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level), NumberStyles.Integer,
                     CultureInfo.InvariantCulture, out level);
        bool pending = false;
        foreach (LevelRewardPrototype record in
                 PrototypeManager.Instance.GetList<LevelRewardPrototype>(WelfareRecordTraits.LevelRewardTable))
        {
            if (WelfareRecordTraits.RequiredLevel(record) <= level &&
                (claimedB == null || !claimedB.claimedIds.Contains(WelfareRecordTraits.ClaimValue(record))))
            {
                pending = true;
                break;
            }
        }
        if (pending)
            AddNotice(NoticeB, KeyB);
        else
            RemoveNotices(NoticeB);
    }

    public void LoadSectionC(Dictionary<string, object> data)
    {
        object entry;
        if (data.TryGetValue(WelfareKeys.SectionC, out entry))
            progressC = WelfareProgressData2.Parse((Dictionary<string, object>)entry);
        if (progressC == null)
        {
            AddNotice(NoticeA, KeyA);
            return;
        }
        if (progressC.claimedIds.Count >= progressC.requiredCount)
            RemoveNotices(NoticeC);
        else
            AddNotice(NoticeC, KeyC);
    }

    public void LoadTimedReward(Dictionary<string, object> data)
    {
        object entry;
        if (data.TryGetValue(WelfareKeys.Timer, out entry))
        {
            timerData = WelfareTimerData.Parse((Dictionary<string, object>)entry);
            LogUtil.Log(timerData);
        }
        if (timerData != null && timerData.configId != 0)
        {
            WelfareTimedRewardPrototype current = FindTimedReward(timerData.configId);
            if (current != null && current.NextId != 0)
            {
                timedConfigId = current.NextId;
            }
            else
            {
                timedConfigId = 0;
                PlayerPrefs.DeleteKey(remainingKey);
            }
        }
        else
        {
            string stored = PlayerPrefs.GetString(dateKey, string.Empty);
            string today = TodayText();
            if (string.IsNullOrEmpty(stored) || stored != today)
            {
                PlayerPrefs.SetString(dateKey, today);
                PlayerPrefs.SetInt(remainingKey, 0);
            }
            timedConfigId = FirstTimedReward;
        }
        RemoveNotices(NoticeTimed);
        if (timedConfigId == 0)
            return;
        WelfareTimedRewardPrototype record = FindTimedReward(timedConfigId);
        if (record == null)
        {
            timedConfigId = 0;
            return;
        }
        int remaining = PlayerPrefs.GetInt(remainingKey, 0);
        if (remaining == ReadyRemaining)
        {
            StopTimer();
            AddNotice(NoticeTimed, KeyTimed);
            return;
        }
        if (remaining == 0)
        {
            remaining = record.Duration;
        }
        else if (remaining >= record.Duration || remaining < 0)
        {
            LogUtil.Log("The stored welfare countdown is beyond its duration: " + remaining);
            remaining = record.Duration;
        }
        StopTimer();
        timerId = CountDownManager.Instance.StartTimer(0, remaining, m_OnTimerEnded, 0);
    }

    // A claimed gift's answer: the gift was ready, and the next one counts
    // its whole duration rather than inheriting the spent one's readiness.
    // A malformed timer entry throws before anything changed.
    public void OnGiftClaimed(Dictionary<string, object> data)
    {
        object entry;
        if (data.TryGetValue(WelfareKeys.Timer, out entry))
            WelfareTimerData.Parse((Dictionary<string, object>)entry);
        PlayerPrefs.SetInt(remainingKey, 0);
        LoadTimedReward(data);
    }

    public void LoadTimedOffer(Dictionary<string, object> data)
    {
        object entry;
        FeatureManager538 offer = ManagerRegistry.Instance.GetManager<FeatureManager538>();
        if (offer != null && data.TryGetValue(WelfareKeys.TimedOffer, out entry) && entry is Dictionary<string, object>)
            offer.ParseState((Dictionary<string, object>)entry);
    }

    public void OnSecondTick(Notification notification)
    {
        if (timerId == -1)
            return;
        tickCount++;
        if (tickCount < SaveEveryTicks)
            return;
        tickCount = 0;
        SaveRemaining();
    }

    public void SaveRemaining()
    {
        if (timerId == -1)
            return;
        PlayerPrefs.SetInt(remainingKey, (int)CountDownManager.Instance.GetRemaining(timerId));
    }

    public void OnTimerEnded()
    {
        AddNotice(NoticeTimed, KeyTimed);
        timerId = -1;
        PlayerPrefs.SetInt(remainingKey, ReadyRemaining);
    }

    // Today in the server's own zone, so the reset day does not move with
    // the device's zone.
    public static string TodayText()
    {
        DateTime today = TimeHelper.Instance.ToServerDateTime(TimeHelper.Instance.ServerTimeMs);
        return today.ToString("yyyy-MM-dd", CultureInfo.InvariantCulture);
    }

    private static WelfareTimedRewardPrototype FindTimedReward(int id)
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(id, out record) ? record as WelfareTimedRewardPrototype : null;
    }

    private void StopTimer()
    {
        if (timerId != -1)
            CountDownManager.Instance.RemoveTimer(timerId);
        timerId = -1;
    }

    private void PostOpenKindsChanged()
    {
        NotificationCenter.Instance.PostNotification(OpenKindsChanged, this, null, false);
    }

    private static void AddNotice(int kind, long key)
    {
        NoticeManager.Instance.AddNotice((EnumNoticeUI)kind, key, 1);
    }

    private static void RemoveNotices(int kind)
    {
        NoticeManager.Instance.RemoveNotice((EnumNoticeUI)kind);
    }
}
