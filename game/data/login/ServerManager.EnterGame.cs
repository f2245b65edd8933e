using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using NexilEngine;

// The enter-game sequence: once the player has a role on the chosen server,
// twelve requests load the player's state, each started when the answer of
// the one before has arrived; then the first scene opens.
public partial class ServerManager
{
    public const string PlayerDataName = LoginKeys.PlayerDataRequest;
    // The first scene: the main city, or the tutorial scene while the
    // tutorial progress is below TutorialDoneProgress.
    public const int MainCityScene = 3;
    public const int TutorialScene = 10101;
    public const int TutorialDoneProgress = 10102;
    public const string ProgressManagerName = "FeatureManager420";

    // Platform texts of the device report.
    public const string IPhonePrefix = "ios_";
    public const string AndroidPrefix = "android_";
    public const string OtherPrefix = "other_";
    public const string IPhoneName = "iPhone";
    public const string AndroidName = "Android";
    public const string OtherName = "Other";
    public const int ReportKindValue = -1;

    // The twelve steps, in queue order: class, method and answer name. The
    // draw manager (known elsewhere as the charge manager) asks for the pack
    // state.
    public static readonly string[,] EnterGameSteps =
    {
        { "HeroSkinManager", "RequestSkins", "HeroSkinData" },
        { "ServerManager", "RequestPlayerData", PlayerDataName },
        { "FeatureManager536", "SendLoginStepRequest", "FeatureData536" },
        { "FeatureManager464", "SendLoginStepRequest", "FeatureData464" },
        { "FeatureManager534", "SendLoginStepRequest", "FeatureData534" },
        { "ChallengeEventManager", "RequestInfoQuietly", "ChallengeInfo" },
        { "ServerManager", "SendDeviceReport", NetProtocol.DeviceReportName },
        { "FeatureManager491", "SendLoginStepRequest", "FeatureData491" },
        { "OfficialEventsManager", "SendLoginStepRequest", "OfficialEvents" },
        { "LegionManager", "RefreshLegion", "LegionId" },
        { "HeroDrawManager", "SendLoginStepRequest", HeroDrawManager.PackRequest },
        { "LoginManager", "SendLoginStepRequest", "LoginRewards" },
    };

    // The managers that read the player data, in the order they read it;
    // the login data's own part comes after the first fourteen.
    public static readonly string[] LoginDataReaders =
    {
        "RewardCenterManager", "HeroManager", "FeatureManager518", "FeatureManager468", "EquipManager", "BagManager",
        "FeatureManager479", "GreatSoldierManager", "BattleSoulManager", "FeatureManager503", "RankingManager",
        "LeadHeroTrainingManager", "HeroDrawManager", "FeatureManager420",
    };

    // The level packages' offers come in the same section as their VIP
    // counterparts': both managers read it, or the plain offers stay
    // unknown and the city's package button opens an empty window.
    public static readonly string[] LateLoginDataReaders =
    {
        "PlayerEffectManager", "TimedRewardManager", "LimitLevelsRewardManager", "LimitLevelsVipRewardManager",
    };

    // Told of the role once the first scene opens (level, account id, name,
    // server); nothing on iOS, so null until a platform needs it.
    public static Action<int, string, string, int> RoleReport;

    // One entry for every answer name OnStepResponse observes right now, so
    // that a new sequence starts without the old one's observers (also the
    // one of the step that was waiting).
    private readonly List<string> m_StepObservers = new List<string>();
    private LoginDataWarmUp m_WarmUp;

    public void SelectServer(bool refresh)
    {
        if (!canSelect)
            return;
        canSelect = false;
        refreshAfterEnter = refresh;
        LoginData.Instance.sessionKey = LoginData.DefaultSessionKey;
        RemoveStepObservers();
        steps.Clear();
        for (int i = 0; i < EnterGameSteps.GetLength(0); i++)
            AddStep(new EnterGameStep(EnterGameSteps[i, 0], EnterGameSteps[i, 1], EnterGameSteps[i, 2]));
        RunNextStep();
    }

    public void AddStep(EnterGameStep step)
    {
        steps.Enqueue(step);
        NotificationCenter.Instance.AddObserver(step.responseName, OnStepResponse);
        m_StepObservers.Add(step.responseName);
    }

    // A step whose class or method is missing, or whose method fails, is
    // skipped at once, and its observer goes with it: a late answer of a
    // skipped step must not advance the queue a second time.
    public void RunNextStep()
    {
        while (steps.Count > 0)
        {
            EnterGameStep step = steps.Dequeue();
            if (RunStep(step))
                return;
            StopObservingStep(step.responseName);
        }
        FinishEnterGame();
    }

    public void OnStepResponse(Notification answer)
    {
        LogUtil.Log("Enter-game step done: " + answer.Name);
        StopObservingStep(answer.Name);
        if (steps.Count > 0)
            RunNextStep();
        else
            FinishEnterGame();
    }

    public void RequestPlayerData()
    {
        LoginData login = LoginData.Instance;
        login.reloginShown = false;
        Notification request = NewRequest(LoginKeys.PlayerDataRequest);
        request.SetParam(LoginKeys.ServerIdKey, login.currentServerId);
        SendRequest(request);
    }

    public void OnPlayerDataResponse(Notification answer)
    {
        LoginData login = LoginData.Instance;
        login.reloginShown = false;
        LogUtil.Log("Player data");
        Dictionary<string, object> data = Data(answer);
        if (data.ContainsKey(LoginKeys.SessionKey))
            login.sessionKey = LoginValues.Text(data, LoginKeys.SessionKey);
        else
            LogUtil.LogError("The player data carries no session key");
        DistributeLoginData(data);
    }

    // Every reader is looked up by name and runs on its own: an absent
    // manager is skipped, and one that fails is logged and does not keep
    // the later ones from their part.
    public void DistributeLoginData(Dictionary<string, object> data)
    {
        StopLoginDataWarmUp();
        long serverTime;
        if (LoginValues.TryLong(data, LoginKeys.ServerTimeKey, out serverTime))
            TimeHelper.Instance.SetServerTime(serverTime);
        else
            LogUtil.LogError("The player data carries no server time");
        foreach (string name in LoginDataReaders)
            HandTo(name, data);
        try
        {
            LoginData.Instance.ParseLoginResult(data);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("The login data's part of the player data failed: " + exception.Message);
        }
        foreach (string name in LateLoginDataReaders)
            HandTo(name, data);
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null)
            heroes.RefreshTotals();
    }

    // The readers' code readied over the log-in screens' frames (started
    // with the manager), so that their first run in the answer's frame does
    // not compile it. Without a per-frame list (no main behaviour) nothing
    // is readied.
    public void StartLoginDataWarmUp(IUpdateList list)
    {
        StopLoginDataWarmUp();
        if (list == null)
            return;
        List<MethodBase> roots = LoginDataWarmUp.ReaderRoots(LoginDataReaders);
        roots.AddRange(LoginDataWarmUp.ReaderRoots(LateLoginDataReaders));
        roots.Add(typeof(ServerManager).GetMethod("DistributeLoginData"));
        m_WarmUp = new LoginDataWarmUp(roots);
        m_WarmUp.Begin(list);
    }

    public LoginDataWarmUp WarmUp
    {
        get { return m_WarmUp; }
    }

    private void StopLoginDataWarmUp()
    {
        if (m_WarmUp != null)
            m_WarmUp.Stop();
    }

    // The only request of the sequence without the waiting window.
    public void SendDeviceReport()
    {
        LoginData login = LoginData.Instance;
        IPlatformDevice device = PlatformDevice.Current;
        Notification request = new Notification(LoginKeys.DeviceReportRequest, this, null);
        request.SetParam(LoginKeys.ReportAccountParam,
                         !string.IsNullOrEmpty(login.channelAccountId) ? login.channelAccountId : login.accountId);
        request.SetParam(LoginKeys.ReportKindParam, ReportKindValue);
        request.SetParam(LoginKeys.ReportDeviceParam, SystemInfo.deviceUniqueIdentifier);
        request.SetParam(LoginKeys.ReportOsParam, device.GetIOSVersion());
        request.SetParam(LoginKeys.ReportModelParam, device.GetIOSModel());
        request.SetParam(LoginKeys.ReportExtraAParam, device.GetDeviceExtraA());
        request.SetParam(LoginKeys.ReportExtraBParam, device.GetDeviceExtraB());
        request.SetParam(LoginKeys.ReportChannelParam, GameUtil.GetChannelCode());
        ServerInfo server = login.GetCurrentServer();
        string serverText = server != null ? server.id.ToString(CultureInfo.InvariantCulture) : string.Empty;
        request.SetParam(LoginKeys.ReportServerParam, PlatformPrefix() + serverText);
        request.SetParam(LoginKeys.ReportPlatformParam, PlatformName());
        request.SetParam(LoginKeys.ReportTagParam, LoginKeys.ReportTagValue);
        SendRequest(request);
    }

    public void FinishEnterGame()
    {
        TimeHelper clock = TimeHelper.Instance;
        PlayerPrefs.SetInt(LocalPushScheduler.DayKey, clock.ToDateTime(clock.ServerTimeMs).Day);
        canSelect = true;
        LocalPushScheduler.Instance.ReportDevice();
        IGameHost main = GameHost.Current;
        // Every entry polls, the first as well as a refreshing one: the
        // server's news and its clock reach the game only through the polls.
        PollingManager polling = ManagerRegistry.Instance.GetManager<PollingManager>();
        if (polling != null)
            polling.StartPolling();
        else
            LogUtil.LogError("No polling manager to start");
        if (refreshAfterEnter)
        {
            refreshAfterEnter = false;
            if ((object)main != null)
                main.SetWorldScene();
        }
        if ((object)main != null)
            main.ChangeScene(FirstScene());
        ReportRoleToPlatform();
    }

    public void ReportRoleToPlatform()
    {
        IGameHost main = GameHost.Current;
        if ((object)main == null || (main.GameState != GameHost.StateCreated && main.GameState != GameHost.StateRunning))
            return;
        int level;
        int.TryParse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstAccountNumber),
                     NumberStyles.Integer, CultureInfo.InvariantCulture, out level);
        LoginData login = LoginData.Instance;
        if (RoleReport != null)
            RoleReport(level + 1, login.accountId,
                       PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName), login.currentServerId);
    }

    // Without the progress manager the tutorial is taken as done.
    private static int FirstScene()
    {
        IGameProgress progress = ManagerRegistry.Instance.GetManager(ProgressManagerName) as IGameProgress;
        if (progress == null)
        {
            LogUtil.Log("No tutorial progress: the main city opens");
            return MainCityScene;
        }
        return progress.Progress < TutorialDoneProgress ? TutorialScene : MainCityScene;
    }

    private static void HandTo(string managerName, Dictionary<string, object> data)
    {
        ILoginDataHook reader = ManagerRegistry.Instance.GetManager(managerName) as ILoginDataHook;
        if (reader == null)
            return;
        try
        {
            reader.OnLoginData(data);
        }
        catch (Exception exception)
        {
            LogUtil.LogError(managerName + " failed to read the player data: " + exception.Message);
        }
    }

    // A new object of the step's class runs the step's method: not the
    // registered manager, only a sender of its request.
    private static bool RunStep(EnterGameStep step)
    {
        Type type = LoadedClasses.Find(step.className, null);
        if (type == null)
        {
            LogUtil.LogError("Enter-game step skipped: no class " + step.className);
            return false;
        }
        const BindingFlags kFlags = BindingFlags.DeclaredOnly | BindingFlags.Public | BindingFlags.NonPublic |
                                    BindingFlags.Instance | BindingFlags.Static;
        MethodInfo method = type.GetMethod(step.methodName, kFlags, null, Type.EmptyTypes, null);
        if (method == null)
        {
            LogUtil.LogError("Enter-game step skipped: no method " + step.className + "." + step.methodName);
            return false;
        }
        try
        {
            object target = Activator.CreateInstance(type);
            method.Invoke(method.IsStatic ? null : target, null);
            return true;
        }
        catch (Exception exception)
        {
            Exception cause = exception is TargetInvocationException && exception.InnerException != null
                                  ? exception.InnerException
                                  : exception;
            LogUtil.LogError("Enter-game step skipped: " + step.className + "." + step.methodName + " failed: " +
                             cause.Message);
            return false;
        }
    }

    private void StopObservingStep(string name)
    {
        if (m_StepObservers.Remove(name))
            NotificationCenter.Instance.RemoveObserver(name, OnStepResponse);
    }

    private void RemoveStepObservers()
    {
        foreach (string name in m_StepObservers)
            NotificationCenter.Instance.RemoveObserver(name, OnStepResponse);
        m_StepObservers.Clear();
    }

    private static string PlatformPrefix()
    {
        if (Application.platform == RuntimePlatform.IPhonePlayer)
            return IPhonePrefix;
        return IsAndroid() ? AndroidPrefix : OtherPrefix;
    }

    private static string PlatformName()
    {
        if (Application.platform == RuntimePlatform.IPhonePlayer)
            return IPhoneName;
        return IsAndroid() ? AndroidName : OtherName;
    }

    // The engine's platform list names no Android build; the name is kept
    // for a port that adds one.
    private static bool IsAndroid()
    {
        return Application.platform.ToString() == AndroidName;
    }
}
