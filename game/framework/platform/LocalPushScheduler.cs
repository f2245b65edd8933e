using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The application's life on the device: the usage statistics reported to the
// game server, the device report, the reminders scheduled as local pushes
// while the game is in the background, and what to do when it comes back (log
// in again, or restart after more than three minutes away), with a new login
// once per day shortly after local midnight. Main thread only.
public class LocalPushScheduler
{
    public const string DayKey = "LastLoginDayOfMonth";
    public const string PauseTimeKey = "ApplicationEnterBackgroundTime";
    public const string StatisticsName = "Statistics";
    public const string DeviceReportName = "DeviceReport";
    public const string TypeKey = "type";
    public const string DataKey = "data";
    public const string CountersType = "counters";
    public const string WindowsKey = "windows";
    public const string RecruitsKey = "recruits";
    public const string CostsKey = "costs";
    // Also the events report's type value.
    public const string EventsKey = "events";
    public const string DeviceIdKey = "deviceId";
    public const string SystemModelKey = "systemModel";
    public const string DeviceModelKey = "deviceModel";
    public const string ChannelKey = "channel";

    // The login data's connection mode before any login answer.
    public const string NoLoginConnectionMode = "0";
    public const int FlushesPerReport = 20;
    // Seconds in the background after which the game restarts.
    public const long RestartAfterSeconds = 180;
    public const int RewardCentreText = 30217;
    public const int RechargeText = 30218;
    public const int DailyActivityText = 30220;
    // The daily activity opens at 10:00.
    private const int kActivityHour = 10;
    private const long kActivityNextDaySeconds = 36000;

    private static LocalPushScheduler s_Instance;

    private Dictionary<int, int> m_WindowOpens = new Dictionary<int, int>();
    private Dictionary<int, int> m_RecruitCounts = new Dictionary<int, int>();
    private Dictionary<int, int> m_CostCounts = new Dictionary<int, int>();
    private Dictionary<string, object> m_CounterReport = new Dictionary<string, object>();
    private Dictionary<int, string> m_Events = new Dictionary<int, string>();
    private Dictionary<string, object> m_EventReport = new Dictionary<string, object>();
    private int m_FlushCounter;
    private int m_NextEventNumber;

    public static LocalPushScheduler Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new LocalPushScheduler();
            return s_Instance;
        }
    }

    public static void Release()
    {
        if (s_Instance == null)
            return;
        s_Instance.m_WindowOpens = null;
        s_Instance.m_RecruitCounts = null;
        s_Instance.m_CostCounts = null;
        s_Instance.m_Events = null;
        s_Instance.m_CounterReport = null;
        s_Instance.m_EventReport = null;
        s_Instance = null;
    }

    public int FlushCounter
    {
        get { return m_FlushCounter; }
    }

    // The labels waiting for the next events report, by running number.
    public List<string> EventLabels()
    {
        List<int> numbers = new List<int>(m_Events.Keys);
        numbers.Sort();
        List<string> labels = new List<string>();
        foreach (int number in numbers)
            labels.Add(m_Events[number]);
        return labels;
    }

    public void CountWindowOpen(int windowType)
    {
        int count = Count(m_WindowOpens, windowType);
        LogUtil.Log("Window " + ((EnumUIType)windowType).ToString() + " opened " + Text(count));
    }

    public void CountRecruit(int buyType)
    {
        int count = Count(m_RecruitCounts, buyType);
        LogUtil.Log("Recruit " + Text(buyType) + " counted " + Text(count));
    }

    public void CountCost(int number)
    {
        int count = Count(m_CostCounts, number);
        LogUtil.Log("Cost " + Text(number) + " counted " + Text(count));
    }

    public void Register(string label)
    {
        if (m_Events.ContainsKey(m_NextEventNumber))
            return;
        m_Events.Add(m_NextEventNumber, label);
        m_NextEventNumber++;
    }

    // Nothing is reported before a login answer. Unforced, the statistics go
    // out every 20th call spent in the town scene.
    public void Flush(bool force)
    {
        if (NetworkHooks.Game.ConnectionMode == NoLoginConnectionMode)
            return;
        if (force)
        {
            ReportCounters();
            ReportEvents();
            return;
        }
        if (CurrentSceneId() != SceneRegistry.TownScene)
            return;
        m_FlushCounter++;
        if (m_FlushCounter < FlushesPerReport)
            return;
        m_FlushCounter = 0;
        ReportCounters();
        ReportEvents();
    }

    // The request renders its text while it is sent, so the tables can be
    // emptied afterwards.
    public void ReportCounters()
    {
        if (m_WindowOpens.Count > 0)
            m_CounterReport[WindowsKey] = m_WindowOpens;
        if (m_RecruitCounts.Count > 0)
            m_CounterReport[RecruitsKey] = m_RecruitCounts;
        if (m_CostCounts.Count > 0)
            m_CounterReport[CostsKey] = m_CostCounts;
        if (m_CounterReport.Count == 0)
            return;
        Notification request = new Notification(StatisticsName, this, null);
        request.SetParam(TypeKey, CountersType);
        request.SetParam(DataKey, m_CounterReport);
        request.Send(true);
        m_CounterReport.Clear();
        m_WindowOpens.Clear();
        m_RecruitCounts.Clear();
        m_CostCounts.Clear();
    }

    // The next event number runs on after a report.
    public void ReportEvents()
    {
        if (m_Events.Count == 0)
            return;
        m_EventReport[EventsKey] = m_Events;
        Notification request = new Notification(StatisticsName, this, null);
        request.SetParam(TypeKey, EventsKey);
        request.SetParam(DataKey, m_EventReport);
        request.Send(true);
        m_Events.Clear();
        m_EventReport.Clear();
    }

    public void ReportDevice()
    {
        Notification request = new Notification(DeviceReportName, this, null);
        request.SetParam(DeviceIdKey, SystemInfo.deviceUniqueIdentifier);
        request.SetParam(SystemModelKey, PlatformDevice.Instance.GetIOSModel());
        request.SetParam(DeviceModelKey, SystemInfo.deviceModel);
        request.SetParam(ChannelKey, GameUtil.GetChannelCode());
        request.Send(true);
    }

    // From 00:01 to 00:59 in the town, a login again when the stored login
    // day is not today's; the login stores the new day.
    public void CheckDayChange()
    {
        if (CurrentSceneId() != SceneRegistry.TownScene)
            return;
        TimeHelper clock = TimeHelper.Instance;
        DateTime now = clock.ToDateTime(clock.ServerTimeMs);
        if (now.Hour != 0 || now.Minute < 1)
            return;
        int day = PlayerPrefs.GetInt(DayKey, 0);
        LogUtil.Log("Login day " + Text(day) + " now " + Text(now.Day) + " " + Text(now.Hour) + ":" +
                    Text(now.Minute));
        if (day == 0 || day != now.Day)
            PlatformHooks.Game.SelectServer(true);
    }

    public void SchedulePushes()
    {
        IPlatformGame game = PlatformHooks.Game;
        long rewardSeconds = game.RewardCentreSeconds;
        if (rewardSeconds > 0)
            Push(rewardSeconds, RewardCentreText);
        long rechargeSeconds = game.RechargeCountdownSeconds;
        if (rechargeSeconds > 0)
            Push(rechargeSeconds, RechargeText);
        if (!game.DailyActivityOffered)
            return;
        TimeHelper clock = TimeHelper.Instance;
        DateTime now = clock.ToDateTime(clock.ServerTimeMs);
        long activitySeconds = 0;
        if (game.DailyActivityActive)
        {
            if (game.DailyActivityHasEntry)
                activitySeconds = clock.SecondsUntilMidnight() + kActivityNextDaySeconds;
        }
        else if (now.Hour < kActivityHour)
        {
            activitySeconds = clock.SecondsBetween(now, now.Date.AddHours(kActivityHour));
        }
        if (activitySeconds > 0)
        {
            LogUtil.Log("Activity reminder at " + now.ToString(CultureInfo.InvariantCulture));
            Push(activitySeconds, DailyActivityText);
        }
    }

    public void ClearPushes()
    {
        PlatformDevice.Instance.ClearLocalNotifications();
    }

    public void OnEnterBackground()
    {
        if (!InGame())
            return;
        SchedulePushes();
        PlayerPrefs.Save();
        Flush(true);
        long now = TimeHelper.Instance.LocalTimeSeconds;
        PlayerPrefs.SetString(PauseTimeKey, now.ToString(CultureInfo.InvariantCulture));
        LogUtil.Log("Entered the background at " + now.ToString(CultureInfo.InvariantCulture));
    }

    // Away for more than three minutes: a restart; otherwise a new login.
    public void OnEnterForeground()
    {
        if (!InGame())
            return;
        int scene = CurrentSceneId();
        if (scene == 1 || scene == SceneRegistry.LoginScene || scene == 9 || scene == SceneRegistry.StartupScene)
            return;
        IGameHost main = GameHost.Current;
        if (!main.BackKeyEnabled || !PlatformHooks.Game.HasServerManager)
            return;
        ClearPushes();
        long now = TimeHelper.Instance.LocalTimeSeconds;
        long paused;
        if (!long.TryParse(PlayerPrefs.GetString(PauseTimeKey, string.Empty), NumberStyles.Integer,
                           CultureInfo.InvariantCulture, out paused))
            paused = 0;
        LogUtil.Log("Paused at " + paused.ToString(CultureInfo.InvariantCulture) + " away " +
                    (now - paused).ToString(CultureInfo.InvariantCulture));
        if (paused != 0 && now - paused > RestartAfterSeconds)
            main.Restart();
        else
            PlatformHooks.Game.SelectServer(true);
    }

    private void Push(long seconds, int textId)
    {
        PlatformDevice.Instance.PushLocalNotification(seconds, TextManager.Instance.GetText(textId));
        LogUtil.Log("Reminder in " + seconds.ToString(CultureInfo.InvariantCulture) + " " +
                    TimeHelper.Instance.FormatCountdown(seconds));
    }

    private static bool InGame()
    {
        IGameHost main = GameHost.Current;
        return main != null && main.Running;
    }

    private static int CurrentSceneId()
    {
        IGameHost main = GameHost.Current;
        return main != null ? main.SceneId : 0;
    }

    private static int Count(Dictionary<int, int> table, int key)
    {
        int count;
        table.TryGetValue(key, out count);
        table[key] = count + 1;
        return count + 1;
    }

    private static string Text(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
