using System.Globalization;
using NexilEngine;

// The start screen (type 1). It chooses how the player logs in: the store
// channel's own login on the channel platforms, the remembered game account
// or guest account elsewhere; it shows that account, the chosen server with
// its state mark and the client's version, and leads on through its start,
// account and server buttons.
//
// After the first server list of a run it also checks the configuration
// files, one numbered loading step per frame with a bar, a percentage and
// rotating tips. Steps 4 to 6 fetch and compare the version lists; when files
// need downloading, the update prompt (type 172) opens and the steps wait on
// the busy flag until the player accepts, then step 30 downloads and step 100
// finishes. progress and busy are static: they outlive the window, so the
// check runs once per run, and the configuration manager's retry steps them
// back (through the framework hooks this class installs).
public class LoginWindow : BaseWindow, ILoginEntry
{
    public const EnumUIType WindowType = EnumUIType.Window1;
    public const EnumUIType AccountLoginType = EnumUIType.Window2;
    public const EnumUIType GuestAccountType = EnumUIType.Window195;
    public const EnumUIType UpdatePromptType = EnumUIType.Window172;

    public const int EditorPlatform = 7;
    public const int MissingAccountText = 30138;
    public const int FramesPerTip = 10;
    public const int VersionListStep = 4;
    public const int CompareStep = 5;
    public const int UpdateCheckStep = 6;
    public const int DownloadStep = 30;
    public const int LastStep = 100;

    // The window's own literals.
    public static string NoAccountText = "No account";
    public static string GuestPrefix = "Guest ";
    public static string VersionPrefix = "Version ";
    public static string ServerSeparator = " - ";
    public static string PercentSuffix = "%";
    public static string ChannelLoginTip = "Please log in first.";
    public static string ChannelLoginLog = "Logging in through the store channel";
    public static string ChannelLoginAgainLog = "The store channel has no login yet; asking it again";
    public static readonly string[] DefaultTips =
    {
        "Loading...",
        "Heroes grow stronger with every advance.",
        "Join a legion to visit its members for rewards.",
        "Treasures and pets add to a hero's fight value.",
        "Come back every day for the daily rewards.",
    };

    // The number of the last loading step run, which is also the percentage
    // shown; and the flag that holds the next step back.
    public static int progress;
    public static bool busy;

    public GameObject loginPanel;
    public GameObject startButton;
    public GameObject accountButton;
    public GameObject serverButton;
    public UITextWidget accountLabel;
    public UITextWidget serverLabel;
    public UITextWidget versionLabel;
    public GameObject stateMark1;
    public GameObject stateMark2;
    public GameObject stateMark0;
    public GameObject stateMark3;
    public GameObject updateNotice;
    public UITextWidget percentLabel;
    // The start-up screen plays the same bar.
    public const string BarEffectName = "UI/Effects/LoadingBar";
    public const int BarEffectQueueOffset = 10;

    public UISliderControl progressBar;
    public UITextWidget progressTextLabel;
    public GameObject loadingGroup;
    public UITextWidget progressTextLabel2;
    public UITextWidget tipLabel;

    public ServerManager serverManager;
    public ConfigVersionManager configVersion;
    public string[] tips = (string[])DefaultTips.Clone();
    public bool hasAccount;
    public bool loading;
    public int tipFrame;

    private readonly WindowObservers m_Observers = new WindowObservers();

    // The framework's update download reaches the loading steps through these.
    public static void InstallHooks()
    {
        FrameworkHooks.UpdateDownloadsFinished = ClearBusy;
        FrameworkHooks.RepeatUpdateStep = RepeatStep;
        FrameworkHooks.LeaveGame = LeaveGame;
    }

    public static void UninstallHooks()
    {
        if (FrameworkHooks.RepeatUpdateStep == (System.Action)RepeatStep)
        {
            FrameworkHooks.UpdateDownloadsFinished = null;
            FrameworkHooks.RepeatUpdateStep = null;
            FrameworkHooks.LeaveGame = null;
        }
    }

    // A new run of the check (a test, or a restart that reloads everything).
    public static void ResetLoading()
    {
        progress = 0;
        busy = false;
    }

    public static void ClearBusy()
    {
        busy = false;
    }

    // The failed step runs again.
    public static void RepeatStep()
    {
        if (progress > 0)
            progress--;
        busy = false;
    }

    public static void LeaveGame()
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.QuitGame();
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // Neither opening nor closing plays a sound.
    protected override void OnBeforeHide()
    {
    }

    protected override void OnBeforeShow()
    {
    }

    public override void Show()
    {
        serverManager = ManagerRegistry.Instance.GetManager<ServerManager>();
        UIManager.Instance.AddButtonEvent(startButton, ButtonEvent.Click, OnStartClicked, null, null);
        UIManager.Instance.AddButtonEvent(accountButton, ButtonEvent.Click, OnAccountClicked, null, null);
        UIManager.Instance.AddButtonEvent(serverButton, ButtonEvent.Click, OnServerClicked, null, null);
        m_Observers.Add(LoginKeys.ServerListNotification, OnServerListReceived);
        m_Observers.Add(LoginKeys.GuestLoggedInNotification, OnGuestLoginDone);
        StartLogin(false);
        AttachBarEffect();
        LoginScreens.ShownWindow = this;
        base.Show();
    }

    public override void SetShown(object data)
    {
        versionLabel.text = VersionPrefix + PlatformDevice.Instance.GetAppVersion();
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        if (IsEditor() || ServerConfig.Instance.IsPlatformFive())
            GameUtil.SetActive(accountButton, true);
        else if (IsChannelPlatform())
            GameUtil.SetActive(accountButton, false);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        LeaveLoginScreens();
        base.Hide();
    }

    protected override void OnDestroy()
    {
        LeaveLoginScreens();
        base.OnDestroy();
    }

    private void LeaveLoginScreens()
    {
        if (ReferenceEquals(LoginScreens.ShownWindow, this))
            LoginScreens.ShownWindow = null;
    }

    public override void OnUpdate(float deltaTime)
    {
        if (loading)
            LoadingStep();
    }

    // ---- Logging in.

    public void StartLogin(bool retry)
    {
        hasAccount = false;
        LoginData login = LoginData.Instance;
        ServerConfig config = ServerConfig.Instance;
        if (IsEditor())
        {
            AccountPath();
        }
        else if (config.IsPlatformGroupA())
        {
            LogUtil.Log(ChannelLoginLog);
            if (ChannelLoggedIn())
            {
                int code = PlatformCode();
                if ((code == 3 || code == 6) && serverManager != null)
                    serverManager.SendLoginRequest(ChannelSdk.Instance.LoginUin(), ChannelSdk.Instance.SessionId());
            }
            else
            {
                LogUtil.Log(ChannelLoginAgainLog);
                PlatformDevice.Instance.Login();
            }
        }
        else if (config.IsPlatformGroupB())
        {
            if (!login.channelFlag)
                PlatformDevice.Instance.Init();
            else if (!login.loggedIn && (retry || !ChannelLoggedIn()))
                PlatformDevice.Instance.Login();
        }
        else
        {
            AccountPath();
        }
    }

    private void AccountPath()
    {
        LoginData login = LoginData.Instance;
        if (login.HasGuestId)
        {
            if (string.IsNullOrEmpty(login.guestId))
            {
                ShowNoAccount();
                return;
            }
            hasAccount = true;
            accountLabel.text = GuestPrefix + login.guestId;
            if (serverManager != null)
                serverManager.RequestServerListByDevice(ServerListPurpose.ChooseDefault);
            return;
        }
        if (!string.IsNullOrEmpty(login.accountName) && !string.IsNullOrEmpty(login.password))
        {
            hasAccount = true;
            accountLabel.text = login.accountName;
            if (serverManager != null)
                serverManager.SendAccountRequest(login.accountName, login.password);
            return;
        }
        ShowNoAccount();
    }

    private void ShowNoAccount()
    {
        accountLabel.text = NoAccountText;
        GameUtil.SetActive(serverButton, false);
        OpenAccountLogin(false);
    }

    public void OnStartClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LoginData login = LoginData.Instance;
        if (IsChannelPlatform())
        {
            if (login.loggedIn)
            {
                RequestList(false, ServerListPurpose.EnterCurrent);
            }
            else
            {
                StartLogin(true);
                UIManager.Instance.ShowTip(ChannelLoginTip);
            }
            return;
        }
        if (!hasAccount)
            OpenAccountLogin(false);
        else
            RequestList(login.HasGuestId, ServerListPurpose.EnterCurrent);
    }

    public void OnServerClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LoginData login = LoginData.Instance;
        if (login.loggedIn)
        {
            RequestList(login.HasGuestId, ServerListPurpose.OpenList);
        }
        else
        {
            StartLogin(true);
            UIManager.Instance.ShowTip(ChannelLoginTip);
        }
    }

    public void OnAccountClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LoginData.Instance.HasGuestId)
            UIManager.Instance.OpenWindow(false, GuestAccountType, new object[0]);
        else
            OpenAccountLogin(hasAccount);
    }

    // The server manager's call once a list asked for by the start button
    // has arrived and the chosen server may be entered.
    public void EnterGame()
    {
        LoginData login = LoginData.Instance;
        if (!IsEditor() && IsChannelPlatform())
        {
            if (!login.loggedIn)
                PlatformDevice.Instance.Login();
            else if (serverManager != null)
                serverManager.SendEnterServer();
            return;
        }
        bool missing = login.HasGuestId
                           ? string.IsNullOrEmpty(login.guestId)
                           : string.IsNullOrEmpty(login.accountName) || string.IsNullOrEmpty(login.password);
        if (missing)
        {
            UIManager.Instance.ShowMessageBox(TextManager.Instance.GetText(MissingAccountText));
            return;
        }
        if (serverManager == null)
            return;
        if (!login.loggedIn)
            serverManager.SendAccountRequest(login.accountName, login.password);
        else
            serverManager.SendEnterServer();
    }

    public void OnServerListReceived(Notification notice)
    {
        DrawSelectedServer();
        BeginLoading();
    }

    public void OnGuestLoginDone(Notification notice)
    {
        StartLogin(false);
    }

    public void DrawSelectedServer()
    {
        LoginData login = LoginData.Instance;
        ServerInfo server = login.GetServerInfo(login.currentServerId);
        if (server == null)
            return;
        hasAccount = true;
        accountLabel.text = login.HasGuestId ? GuestPrefix + login.guestId : login.accountName;
        GameUtil.SetActive(serverButton, true);
        serverLabel.text = server.id.ToString(CultureInfo.InvariantCulture) + ServerSeparator + server.name;
        ShowStateMark(server.state, stateMark0, stateMark1, stateMark2, stateMark3);
    }

    // Hides the four marks, then shows the one of the state.
    public static void ShowStateMark(ServerState state, GameObject mark0, GameObject mark1, GameObject mark2,
                                     GameObject mark3)
    {
        GameUtil.SetActive(mark0, false);
        GameUtil.SetActive(mark1, false);
        GameUtil.SetActive(mark2, false);
        GameUtil.SetActive(mark3, false);
        switch (state)
        {
            case ServerState.Open:
                GameUtil.SetActive(mark0, true);
                break;
            case ServerState.OpenToo:
                GameUtil.SetActive(mark1, true);
                break;
            case ServerState.ClosedToNewRoles:
                GameUtil.SetActive(mark2, true);
                break;
            default:
                GameUtil.SetActive(mark3, true);
                break;
        }
    }

    // ---- The loading steps.

    // Once per run: a later list finds progress above 0.
    public void BeginLoading()
    {
        if (progress != 0)
            return;
        GameUtil.SetActive(loadingGroup, true);
        loading = true;
    }

    public void LoadingStep()
    {
        tipFrame++;
        if (tipFrame >= FramesPerTip * tips.Length)
            tipFrame = 0;
        if (configVersion != null)
            progressTextLabel2.text = configVersion.GetProgressText();
        tipLabel.text = tips[tipFrame / FramesPerTip];
        percentLabel.text = progress.ToString(CultureInfo.InvariantCulture) + PercentSuffix;
        progressBar.sliderValue = progress / 100f;
        if (configVersion != null)
            progressTextLabel.text = configVersion.GetProgressText();
        if (busy)
            return;
        progress++;
        switch (progress)
        {
            case VersionListStep:
                busy = true;
                configVersion = ConfigVersionManager.Instance;
                StartCoroutine(configVersion.DownloadVersionLists(new string[]
                {
                    ConfigVersionManager.VersionListName, ConfigVersionManager.ResourceVersionListName
                }));
                break;
            case CompareStep:
                ConfigVersionManager.Instance.LoadVersionList(true);
                ResourceLoader.Instance.LoadNewResourceVersions();
                ConfigVersionManager.Instance.CollectDownloads();
                break;
            case UpdateCheckStep:
                if (ConfigVersionManager.Instance.PendingIds.Count > 0)
                {
                    GameUtil.SetActive(loginPanel, false);
                    GameUtil.SetActive(loadingGroup, false);
                    GameUtil.SetActive(updateNotice, true);
                    busy = true;
                    UIManager.Instance.OpenWindow(false, UpdatePromptType, new object[0]);
                }
                else
                {
                    FinishLoading();
                }
                break;
            case DownloadStep:
                busy = true;
                StartCoroutine(ConfigVersionManager.Instance.DownloadFiles());
                break;
            case LastStep:
                FinishLoading();
                break;
        }
    }

    public void FinishLoading()
    {
        busy = false;
        loading = false;
        GameUtil.SetActive(loginPanel, true);
        GameUtil.SetActive(updateNotice, false);
        GameUtil.SetActive(loadingGroup, false);
        if (IsChannelPlatform())
            return;
        LoginData login = LoginData.Instance;
        if ((string.IsNullOrEmpty(login.accountName) || string.IsNullOrEmpty(login.password)) &&
            string.IsNullOrEmpty(login.guestId))
            OpenAccountLogin(hasAccount);
    }

    // The bar's travelling effect, the start-up loader's, becomes its thumb.
    private void AttachBarEffect()
    {
        EffectSpawner.Instance.PlayAsSliderThumb(progressBar, BarEffectName, BarEffectQueueOffset);
    }

    private static void OpenAccountLogin(bool known)
    {
        UIManager.Instance.OpenWindow(false, AccountLoginType, new object[] { known });
    }

    private void RequestList(bool guest, ServerListPurpose purpose)
    {
        if (serverManager == null)
            return;
        if (guest)
            serverManager.RequestServerListByDevice(purpose);
        else
            serverManager.RequestServerList(purpose);
    }

    // The store channel's login has given this device an account.
    private static bool ChannelLoggedIn()
    {
        return !string.IsNullOrEmpty(LoginData.Instance.channelAccountId);
    }

    public static bool IsEditor()
    {
        return (int)Application.platform == EditorPlatform;
    }

    public static bool IsChannelPlatform()
    {
        ServerConfig config = ServerConfig.Instance;
        return config.IsPlatformGroupA() || config.IsPlatformGroupB();
    }

    private static int PlatformCode()
    {
        IGameHost main = GameHost.Current;
        return (object)main != null ? main.PlatformCode : 1;
    }
}
