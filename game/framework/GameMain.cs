using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The game's main behaviour: the one script component that lives for the whole
// run, and the process-wide singleton (the first one that wakes) through which
// the game reaches the frame loop. It keeps the per-frame update list of IUpdate
// objects, walked while the game runs, and the switches set on the component
// in the start-up scene. It is also what the UI toolkit and the tweens, which
// sit below the game, read of it: the drag lock, the black texture and the
// logging front. Main thread only.
public class GameMain : MonoBehaviour, IUIKitGame, ITweenGame, IUpdateList, IGameHost
{
    // Game states: from construction, and once the start-up sequence has run.
    public const int StateCreated = GameHost.StateCreated;
    public const int StateRunning = GameHost.StateRunning;

    private const int kTargetFrameRate = 40;
    private const float kReferenceWidth = 360f;
    // The screen sleep time-out that keeps the device awake.
    private const int kNeverSleep = -1;
    private const int kQuitDialog = 143;
    private const KeyCode kBackKey = KeyCode.Escape;

    public const string SecondTickNotification = TimeHelper.SecondTickNotification;
    public const string SecondTickMethod = "OnSecondTick";
    public const string FrameRateLogText = "Target frame rate: ";
    public const string ConfigFolderLogText = "Configuration folder: ";
    public const string ChangeSceneLogText = "Change scene: ";
    public const string SceneReadyLogText = "Scene ready: ";
    public const string UnknownSceneLogText = "The scene registry does not know the scene ";
    public const string PoolHolderName = GameHost.PoolHolderName;
    public const string DefaultPoolName = "Default";
    public const string LoadingScreenName = "LoadingScreen";
    public const string MissingManagerText = "No feature manager class is named ";
    // The store channel whose own back-key handling logs out of it.
    public const string BackKeyLogoutChannel = "partner01";

    // The feature managers StartManagers creates, in their order. The draw
    // manager, which other parts of the game call the buy-hero or the charge
    // manager, stands once, in the buy-hero manager's place. All are made and
    // filed before the first starts, so a look-up at start finds a manager
    // further down the list too, not yet started; a manager whose start
    // reads another's data stands after it (the bonds and the training after
    // the hero manager, the polling after its relay). The features whose
    // managers the game does not have yet are rows of the seam table
    // ("manager <class>"); each joins the list when it lands.
    public static readonly string[] ManagerClassNames =
    {
        "CountDownManager", "ServerManager", "RewardCenterManager", "HeroShardManager", "BattleRecordManager",
        "BattleSkillManager", "HeroDrawManager",
        "FeatureManager518", "FeatureManager519", "LimitLevelsRewardManager", "LimitLevelsVipRewardManager",
        "FeatureManager468", "EquipManager", "BagManager", "FeatureManager513", "HeroManager", "FriendshipManager",
        "FriendManager", "FeatureManager479", "GreatSoldierManager", "FeatureManager503", "FeatureManager534",
        "RankingManager", "LeadHeroTrainingManager", "LegionManager", "FeatureManager322", "FeatureManager373", "FeatureManager347", "FeatureManager516",
        "FeatureManager277", "FeatureManager464", "FeatureManager446", "OfficialEventsManager", "ProgressListManager", "FeatureManager536",
        "FeatureManager420", "HiddenLevelManager", "FeatureManager491", "BattleSoulManager", "ChallengeEventManager", "PlayerEffectManager",
        "HeroSkinManager", "TimedRewardManager", "RewardRecordManager", "FeatureManager530",
        "FeatureManager381", "FeatureManager489", "FeatureManager538", "LoginManager", "FeatureManager504", "RewardRelayManager", "PollingManager",
        "FeatureManager483", "ServerCommandManager",
    };

    private static GameMain s_Instance;
    private static Comparison<IUpdate> s_PriorityOrder;

    // Gates the game's debug log (LogUtil): nothing is logged while it is off.
    public bool debugLog;

    public int gameState = StateCreated;

    // The distribution platform the build was made for (ServerConfig groups
    // the codes), and the number of the server the downloads come from.
    public int platformCode = 1;
    public int serverNumber;

    // While set, buttons ignore clicks (set and cleared by the lock-input routine).
    public bool inputLocked;
    // While set, the UI camera sends no drag messages and a drag does not
    // cost the click (windows set and clear it).
    public bool dragLock;

    // The device back key opens the quit dialog while this is set.
    public bool backKeyEnabled = true;
    public int targetFrameRate = kTargetFrameRate;
    // Set for a given time by LockFor.
    public bool timedLock;
    // Adds the native callback receiver to the own game object on wake-up.
    public bool addComponent;

    // The tutorial driver runs the guide steps only while this is set.
    public bool tutorialEnabled = true;

    // The battle object's busy flag (the current scene's): a scripted intro
    // (the feature intro window) sets it, and while it is set the storage
    // check, the offer windows and the hub's after-battle pop-up show nothing.
    // It lasts as long as its scene: leaving the scene clears it.
    public bool battleBusy;

    // The guide the tutorial's guide steps are at.
    public readonly GuideRecord guide = new GuideRecord();
    // False while a loading screen exists: the game is between two scenes.
    public bool ReadyFlag = true;
    // Set while the guide mask shows a step; cleared when it hides.
    public bool guideShown;
    // Set while the guide mask waits for the player's tap on its hole.
    public bool guideWaiting;

    // Min(360 / screen width, 1).
    public float uiScale = 1f;
    // 1: windows move their panels by the offsets configured per screen shape.
    public int panelOffsetFlag;

    private float m_LastRealtime = -1f;
    private Texture2D m_BlackTexture;

    private BaseScene m_SceneObject = new BaseScene();
    // Readies a battle's first start in the loading screen's quiet frames.
    private readonly BattleWarmUp m_BattleWarmUp = new BattleWarmUp();
    private int m_ReadyLevel;
    // The managers' start under way (BeginManagers): the names made up to
    // the one index, the made ones started up to the other.
    private string[] m_ManagerNames;
    private int m_NextManagerToMake;
    private readonly List<ILifecycleObject> m_ManagersToStart = new List<ILifecycleObject>();
    private int m_NextManagerToStart;
    private int m_ReadyLevels;
    // Lives across scene changes, from SetWorldScene to ReleaseWorldScene.
    private BaseScene m_WorldScene;
    // Kept across scene changes and released by a restart, whose new
    // managers the next one binds to.
    private BaseScene m_TutorialDriver;
    // Opened once, when the next scene is ready; -1: none.
    private int m_PendingWindow = -1;
    private object m_PendingWindowData;
    private int m_SceneId;
    private int m_PreviousSceneId;
    private bool m_PendingCloseOthers;

    // Kept sorted by ascending priority; objects of equal priority in the
    // order they were added.
    private readonly List<IUpdate> m_UpdateList = new List<IUpdate>();
    // The object being updated (set before each call).
    private IUpdate m_CurrentUpdate;
    // The update list's walk position during the frame's walk, -1 outside it.
    private int m_UpdateWalk = -1;

    // Compared by reference, so that the logging front may read it from the
    // request worker's thread without reaching the engine.
    public static GameMain Instance
    {
        get { return s_Instance; }
    }

    public IUpdate CurrentUpdate
    {
        get { return m_CurrentUpdate; }
    }

    // Adds the object unless it is listed already, then sorts the list.
    // The sort is stable: objects of equal priority (a battle's actions share
    // one) keep the order in which they were added.
    public void AddUpdate(IUpdate item)
    {
        if (item == null)
            return;
        if (!m_UpdateList.Contains(item))
            m_UpdateList.Add(item);
        if (s_PriorityOrder == null)
            s_PriorityOrder = ComparePriority;
        StableOrder.SortInPlace(m_UpdateList, s_PriorityOrder);
        // An object sorted in front of the walk's position moves the current
        // one back: the walk follows it, so nothing is updated twice.
        if (m_UpdateWalk >= 0 && m_CurrentUpdate != null)
        {
            int current = m_UpdateList.IndexOf(m_CurrentUpdate);
            if (current >= 0)
                m_UpdateWalk = current;
        }
    }

    public void RemoveUpdate(IUpdate item)
    {
        int index = m_UpdateList.IndexOf(item);
        if (index < 0)
            return;
        m_UpdateList.RemoveAt(index);
        // Removing at or before the walk's position moves the later objects
        // down: the walk steps back with them, so none misses its frame.
        if (m_UpdateWalk >= 0 && index <= m_UpdateWalk)
            m_UpdateWalk--;
    }

    public bool IsUpdating(IUpdate item)
    {
        return m_UpdateList.Contains(item);
    }

    // Buttons ignore clicks for the seconds of game time (0: the rest of
    // this frame). Two locks do not nest: whichever ends first clears it.
    public void LockInput(float seconds)
    {
        StartCoroutine(LockInputRoutine(seconds));
    }

    public IEnumerator LockInputRoutine(float seconds)
    {
        inputLocked = true;
        yield return new WaitForSeconds(seconds);
        inputLocked = false;
    }

    public int SceneId
    {
        get { return m_SceneId; }
    }

    public int PreviousSceneId
    {
        get { return m_PreviousSceneId; }
    }

    public int PendingWindow
    {
        get { return m_PendingWindow; }
    }

    // The current scene's object: a plain BaseScene after construction, null
    // for a scene without a scene object.
    public BaseScene SceneObject
    {
        get { return m_SceneObject; }
        set { m_SceneObject = value; }
    }

    public BaseScene TutorialDriver
    {
        get { return m_TutorialDriver; }
    }

    public BaseScene WorldScene
    {
        get { return m_WorldScene; }
    }

    void Awake()
    {
        if ((object)s_Instance == null)
        {
            s_Instance = this;
            ManagerRegistry.Instance.UpdateList = this;
            GameHost.Current = this;
            UIKitGame.Current = this;
            TweenGame.Current = this;
            ScreenAdapter.Install();
            LoginWindow.InstallHooks();
            TalismanComposeWindow.InstallHooks();
            GuideStepFactory.Install();
            TutorialManager.Install();
            FrameworkHooks.SetMainCameraClipPlanes = CameraManager.SetMainClipPlanes;
            SceneHooks.ClearCameras = CameraManager.Clear;
            FrameworkHooks.StopAllEffects = StopAllEffects;
            FrameworkHooks.BeginSceneWarmUp = m_BattleWarmUp.Begin;
            FrameworkHooks.StepSceneWarmUp = m_BattleWarmUp.Step;
            FrameworkHooks.EndSceneWarmUp = m_BattleWarmUp.End;
            FrameworkHooks.SceneStartsLate = SceneEntry.StartsLate;
            UIHooks.GradeText = GameUtil.GetGradeString;
            ScreenHooks.Install(SpriteMountPoints.IsOn);
            SpriteHooks.FindAnimation = SpriteAnimator.FindOn;
            Init();
        }
        Screen.sleepTimeout = kNeverSleep;
        Input.multiTouchEnabled = false;
        Application.targetFrameRate = targetFrameRate;
        LogUtil.Log(FrameRateLogText + Application.targetFrameRate.ToString(CultureInfo.InvariantCulture));
        InvokeRepeating(SecondTickMethod, 0f, 1f);
        if (addComponent)
            gameObject.AddComponent<SdkCallbackReceiver>();
        // It counts only while the debug switch is on, and shows on request.
        if (GetComponent<FrameRateOverlay>() == null)
            gameObject.AddComponent<FrameRateOverlay>().show = FrameRateOverlay.Requested();
        DebugEntries.AttachLogConsole(gameObject);
        DontDestroyOnLoad(gameObject);
    }

    // The start-up: the fixed scenes, the pool holder, the black texture,
    // then the start-up loading scene, whose loader goes on with the start-up
    // (or the level a debug entry names).
    protected virtual void Init()
    {
        ApplyUiScale();
        SceneClasses.FindPlainScenes();
        SceneRegistry.Instance.RegisterFixedScenes();
        MakePoolHolder();
        GetBlackTexture();
        m_SceneId = 0;
        m_PreviousSceneId = 0;
        string debugLevel = DebugEntries.LevelToOpen();
        if (debugLevel != null)
        {
            LogUtil.Log(DebugEntries.OpenLevelText + debugLevel);
            StartCoroutine(LoadLevelRoutine(debugLevel));
        }
        else
        {
            ChangeSceneByState(SceneRegistry.StartupScene);
            StartupWarmUp.RunOnce(StartupWarmUp.SceneScriptClasses());
        }
        LogUtil.Log(ConfigFolderLogText + FileUtil.GetDataFolder() + ConfigVersionManager.ConfigPrefix);
    }

    protected void ApplyUiScale()
    {
        uiScale = UiScaleFor(Screen.width);
    }

    // The object under the main behaviour that carries the default pool group.
    internal void MakePoolHolder()
    {
        GameObject poolHolder = new GameObject(PoolHolderName);
        poolHolder.transform.parent = transform;
        ObjectPoolHelper.Instance.GetDefaultPool(DefaultPoolName, poolHolder);
    }

    // The game's 1 x 1 black texture (one alpha byte, opaque, no mip levels),
    // made on first use; the screen fade covers the screen with it.
    public Texture2D GetBlackTexture()
    {
        if (m_BlackTexture == null)
        {
            m_BlackTexture = new Texture2D(1, 1, TextureFormat.Alpha8, false);
            m_BlackTexture.SetPixels(new[] { Color.black });
            m_BlackTexture.Apply();
        }
        return m_BlackTexture;
    }

    // 360 / width, at most 1.
    public static float UiScaleFor(int screenWidth)
    {
        float scale = kReferenceWidth / screenWidth;
        return scale > 1f ? 1f : scale;
    }

    public void OnSecondTick()
    {
        TimeHelper.Instance.Tick();
        LocalPushScheduler.Instance.Flush(false);
        LocalPushScheduler.Instance.CheckDayChange();
        NotificationCenter.Instance.PostNotification(SecondTickNotification, this, null, false);
    }

    // Opens the window at once when the scene is current already; otherwise
    // after the scene change, when the new scene is ready.
    public void GoToScene(int sceneId, int windowType, object windowData)
    {
        m_PendingWindow = windowType;
        m_PendingWindowData = windowData;
        if (sceneId != m_SceneId)
        {
            ChangeScene(sceneId);
            return;
        }
        OpenPendingWindow(false);
    }

    public void GoToSceneEx(int sceneId, int windowType, bool closeOthers, object windowData)
    {
        m_PendingWindow = windowType;
        m_PendingWindowData = windowData;
        m_PendingCloseOthers = closeOthers;
        if (sceneId != m_SceneId)
        {
            ChangeSceneByState(sceneId);
            return;
        }
        OpenPendingWindow(closeOthers);
    }

    // Through the loading scene, whose loading screen loads the target level.
    public void ChangeScene(int sceneId)
    {
        LeaveScene();
        LogUtil.Log(ChangeSceneLogText + sceneId.ToString(CultureInfo.InvariantCulture));
        m_PreviousSceneId = m_SceneId;
        m_SceneId = sceneId;
        if (FrameworkHooks.SetTownSceneFlag != null)
            FrameworkHooks.SetTownSceneFlag(false);
        StartTutorialDriver();
        StartCoroutine(ChangeSceneRoutine());
    }

    public void ChangeSceneByState(int sceneId)
    {
        LeaveScene();
        m_PreviousSceneId = m_SceneId;
        m_SceneId = sceneId;
        StartCoroutine(LoadLevelRoutine(SceneRegistry.Instance.GetResourceName(sceneId)));
    }

    // The level made ready last, numbered from 1; 0 while the current level
    // is not ready (left, or still loading). A scene object started after its
    // level was made ready missed the notification and reads this instead.
    public int ReadyLevel
    {
        get { return m_ReadyLevel; }
    }

    // Posts the scene-loaded notification, then opens the pending window.
    // The level counts as ready before the notification goes out, so a scene
    // started by one of its observers runs its loaded step only once.
    public void OnSceneReady()
    {
        LogUtil.Log(SceneReadyLogText + Application.loadedLevelName);
        m_ReadyLevel = ++m_ReadyLevels;
        NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null, false);
        OpenPendingWindow(m_PendingCloseOthers);
        if (FrameworkHooks.SetTownSceneFlag != null)
            FrameworkHooks.SetTownSceneFlag(m_SceneId == SceneRegistry.TownScene);
    }

    public void StartManagers()
    {
        StartManagers(ManagerClassNames);
    }

    // Every manager of the list is made and filed in the registry before the
    // first starts, so that a manager's start finds each of the others, also
    // one that starts after it; then they start in the list's order (a
    // manager whose start reads another's data stands after it). A class
    // that is not there is logged and skipped.
    public void StartManagers(string[] names)
    {
        BeginManagers(names);
        ContinueManagers(double.PositiveInfinity);
    }

    // StartManagers spread over calls: BeginManagers takes the list, each
    // ContinueManagers goes on with it until its time is spent (at least
    // one manager made or started): first every manager is made and filed,
    // then they start in the list's order. True once all have started. A
    // start that throws leaves the managers after it unstarted, as a start
    // of them all at once would.
    public void BeginManagers(string[] names)
    {
        m_ManagerNames = names;
        m_NextManagerToMake = 0;
        m_ManagersToStart.Clear();
        m_NextManagerToStart = 0;
    }

    public bool ContinueManagers(double milliseconds)
    {
        long began = System.Diagnostics.Stopwatch.GetTimestamp();
        while (m_ManagerNames != null && m_NextManagerToMake < m_ManagerNames.Length)
        {
            string name = m_ManagerNames[m_NextManagerToMake++];
            Type type = FindManagerClass(name);
            if (type == null)
                LogUtil.LogError(MissingManagerText + name);
            else
                m_ManagersToStart.Add(CreateManager(type));
            if (MillisecondsSince(began) >= milliseconds)
                return false;
        }
        while (m_NextManagerToStart < m_ManagersToStart.Count)
        {
            ILifecycleObject manager = m_ManagersToStart[m_NextManagerToStart++];
            manager.Start();
            if (m_NextManagerToStart < m_ManagersToStart.Count && MillisecondsSince(began) >= milliseconds)
                return false;
        }
        m_ManagerNames = null;
        m_ManagersToStart.Clear();
        m_NextManagerToStart = 0;
        return true;
    }

    private static double MillisecondsSince(long timestamp)
    {
        return (System.Diagnostics.Stopwatch.GetTimestamp() - timestamp) * 1000.0 / System.Diagnostics.Stopwatch.Frequency;
    }

    public void StartManager(Type managerClass)
    {
        CreateManager(managerClass).Start();
    }

    // Made and, when it asks for registration, filed; not started.
    public ILifecycleObject CreateManager(Type managerClass)
    {
        ILifecycleObject manager = (ILifecycleObject)Activator.CreateInstance(managerClass);
        BaseObject filed = manager as BaseObject;
        if (filed != null)
            filed.Register();
        return manager;
    }

    // Only a running game restarts; it stays running.
    public void Restart()
    {
        if (gameState != StateRunning)
            return;
        ReleaseWorldScene();
        if (m_SceneObject != null)
        {
            m_SceneObject.Release();
            m_SceneObject = null;
        }
        battleBusy = false;
        ReleaseTutorialDriver();
        if (FrameworkHooks.ResetGameState != null)
            FrameworkHooks.ResetGameState();
        TimeHelper.Release();
        BattleSettings.ResetInstance();
        LocalPushScheduler.Release();
        NotificationCenter.Instance.RemoveAllObservers();
        NoticeManager.RestoreObservers();
        // The next spawner hands out the same ids again: handles kept from
        // this run would stop the next run's effects.
        EffectManager.Instance.StopAll();
        EffectSpawner.Destroy();
        CameraManager.Clear();
        CameraManager.Instance.Register();
        ManagerRegistry.Instance.RemoveAll();
        CollectUnused();
        StartManagers();
        ChangeSceneByState(SceneRegistry.LoginScene);
    }

    public void QuitGame()
    {
        LocalPushScheduler.Instance.SchedulePushes();
        LocalPushScheduler.Instance.Flush(true);
        PlayerPrefs.Save();
        CollectUnused();
        RequestCommand.StopWorker();
        if ((ServerConfig.Instance.IsPlatformGroupA() || ServerConfig.Instance.IsPlatformGroupB()) && GameUtil.GetChannelCode() != BackKeyLogoutChannel)
            PlatformDevice.Instance.Logout();
        Application.Quit();
    }

    private static void StopAllEffects()
    {
        EffectManager.Instance.StopAll();
    }

    public void CollectUnused()
    {
        Resources.UnloadUnusedAssets();
        GC.Collect();
    }

    public void LockFor(float seconds)
    {
        StartCoroutine(LockForRoutine(seconds));
    }

    public IEnumerator LockForRoutine(float seconds)
    {
        timedLock = true;
        yield return new WaitForSeconds(seconds);
        timedLock = false;
    }

    // The world scene is built with the battle's scene classes.
    public void SetWorldScene()
    {
        if (SceneClasses.WorldScene == null)
            return;
        m_WorldScene = (BaseScene)Activator.CreateInstance(SceneClasses.WorldScene);
        m_WorldScene.Start();
    }

    public void ReleaseWorldScene()
    {
        if (m_WorldScene == null)
            return;
        m_WorldScene.Release();
        m_WorldScene = null;
    }

    public BaseScene CreateSceneObject(int sceneId)
    {
        SceneInfo info = SceneRegistry.Instance.Get(sceneId);
        if (info == null || info.SceneType == null)
            return null;
        return (BaseScene)Activator.CreateInstance(info.SceneType);
    }

    // Made at the first change through the loading scene, which the game
    // makes only once the player is in game (the start-up and the login use
    // the direct change), so that the driver starts on the logged-in
    // tutorial progress.
    public void StartTutorialDriver()
    {
        if (m_TutorialDriver != null || SceneClasses.TutorialDriverType == null)
            return;
        m_TutorialDriver = (BaseScene)Activator.CreateInstance(SceneClasses.TutorialDriverType);
        m_TutorialDriver.Start();
    }

    public void ReleaseTutorialDriver()
    {
        if (m_TutorialDriver == null)
            return;
        m_TutorialDriver.Release();
        m_TutorialDriver = null;
    }

    protected virtual void OnQuit()
    {
        LocalPushScheduler.Instance.Flush(true);
        NoticeManager.SaveInstance();
        if (FrameworkHooks.SaveGameState != null)
            FrameworkHooks.SaveGameState();
        PrototypeManager.Instance.Clear();
        PlayerPrefs.Save();
    }

    // The request worker is a foreground thread: left running, it would keep
    // the process alive after the quit, so it is stopped as QuitGame stops it.
    void OnApplicationQuit()
    {
        CancelInvoke();
        OnQuit();
        RequestCommand.StopWorker();
    }

    // Steps shared by both scene changes: the windows closed, the town's
    // camera planes zeroed and the old scene object released.
    private void LeaveScene()
    {
        m_ReadyLevel = 0;
        battleBusy = false;
        UIManager.Instance.CloseAllWindows();
        if (m_SceneId == SceneRegistry.TownScene && FrameworkHooks.SetMainCameraClipPlanes != null)
            FrameworkHooks.SetMainCameraClipPlanes(0f, 0f);
        if (m_SceneObject != null)
        {
            m_SceneObject.Release();
            m_SceneObject = null;
        }
    }

    private void OpenPendingWindow(bool closeOthers)
    {
        if (m_PendingWindow == -1)
            return;
        EnumUIType type = (EnumUIType)m_PendingWindow;
        m_PendingWindow = -1;
        m_PendingCloseOthers = false;
        UIManager.Instance.OpenWindow(closeOthers, type, m_PendingWindowData);
    }

    // The direct change: the level, then the scene-loaded steps. A level the
    // engine cannot load (it logs why) gives no operation, and the steps run
    // on the next frame.
    public IEnumerator LoadLevelRoutine(string levelName)
    {
        AsyncOperation loading = levelName != null ? Application.LoadLevelAsync(levelName) : null;
        yield return loading;
        OnSceneReady();
    }

    // The change through the loading level: its loading screen loads the
    // target level after its count and then calls OnSceneLoaded. A loading
    // level that is not done when the routine resumes ends it silently.
    public IEnumerator ChangeSceneRoutine()
    {
        AsyncOperation loading =
            Application.LoadLevelAsync(SceneRegistry.Instance.GetResourceName(SceneRegistry.LoadingScene));
        yield return loading;
        if (loading == null || !loading.isDone)
            yield break;
        GameObject screen = GameObject.Find(LoadingScreenName);
        LoadingWindow window = screen != null ? screen.GetComponent<LoadingWindow>() : null;
        if (m_SceneObject != null)
            m_SceneObject.SceneId = m_SceneId;
        if (!SceneRegistry.Instance.Contains(m_SceneId))
            LogUtil.Log(UnknownSceneLogText + m_SceneId.ToString(CultureInfo.InvariantCulture));
        if (window == null)
            yield break;
        window.targetSceneId = m_SceneId;
        window.loadedCallback += OnSceneLoaded;
    }

    // The loading window's callback, with the boxed target scene id.
    public void OnSceneLoaded(object sceneId)
    {
        OnSceneReady();
    }

    public static Type FindManagerClass(string name)
    {
        return LoadedClasses.Find(name, type => typeof(ILifecycleObject).IsAssignableFrom(type));
    }

    // The list is walked by index with its count read before each step, so an
    // object added during the walk is updated in the same frame when it sorts
    // behind the current position; objects removed or sorted in front of it
    // move the position with them.
    // The click throttle's clock runs from the first frame, start-up included.
    void Update()
    {
        float realtime = Time.realtimeSinceStartup;
        float realDelta = m_LastRealtime >= 0f ? realtime - m_LastRealtime : 0f;
        m_LastRealtime = realtime;
        UIManager.Instance.AdvanceClickClock(Time.deltaTime, Time.timeScale, realDelta);
        if (gameState == StateRunning)
        {
            float deltaTime = Time.deltaTime;
            try
            {
                for (m_UpdateWalk = 0; m_UpdateWalk < m_UpdateList.Count; m_UpdateWalk++)
                {
                    m_CurrentUpdate = m_UpdateList[m_UpdateWalk];
                    m_CurrentUpdate.OnUpdate(deltaTime);
                }
            }
            finally
            {
                m_UpdateWalk = -1;
            }
            if (m_SceneObject != null && !m_SceneObject.StartPending)
                m_SceneObject.UpdateScene(deltaTime);
            if (m_TutorialDriver != null)
                m_TutorialDriver.UpdateScene(deltaTime);
        }
        if (backKeyEnabled && Input.GetKeyUp(kBackKey))
            OnBackKey();
    }

    private void OnBackKey()
    {
        if (GameUtil.GetChannelCode() == BackKeyLogoutChannel)
            PlatformDevice.Instance.Logout();
        else
            UIManager.Instance.OpenWindow(false, (EnumUIType)kQuitDialog, new List<object>());
    }

    // A main behaviour that is gone no longer answers for the game.
    void OnDestroy()
    {
        if (!ReferenceEquals(s_Instance, this))
            return;
        ReleaseTutorialDriver();
        s_Instance = null;
        if (ReferenceEquals(ManagerRegistry.Instance.UpdateList, this))
            ManagerRegistry.Instance.UpdateList = null;
        if (ReferenceEquals(GameHost.Current, this))
            GameHost.Current = null;
        if (ReferenceEquals(UIKitGame.Current, this))
            UIKitGame.Current = null;
        if (ReferenceEquals(TweenGame.Current, this))
            TweenGame.Current = null;
        ScreenAdapter.Uninstall();
        LoginWindow.UninstallHooks();
    }

    GameObject IGameHost.HostObject
    {
        get { return gameObject; }
    }

    bool IGameHost.DebugLog
    {
        get { return debugLog; }
    }

    bool IGameHost.InputLocked
    {
        get { return inputLocked; }
        set { inputLocked = value; }
    }

    bool IGameHost.BackKeyEnabled
    {
        get { return backKeyEnabled; }
    }

    bool IGameHost.Running
    {
        get { return gameState == StateRunning; }
    }

    int IGameHost.GameState
    {
        get { return gameState; }
    }

    bool IGameHost.Ready
    {
        get { return ReadyFlag; }
        set { ReadyFlag = value; }
    }

    BaseScene IGameHost.TutorialScene
    {
        get { return m_TutorialDriver; }
    }

    GuideRecord IGameHost.Guide
    {
        get { return guide; }
    }

    bool IGameHost.TutorialEnabled
    {
        get { return tutorialEnabled; }
    }

    bool IGameHost.BattleBusy
    {
        get { return battleBusy; }
        set { battleBusy = value; }
    }

    bool IGameHost.GuideShown
    {
        get { return guideShown; }
        set { guideShown = value; }
    }

    bool IGameHost.GuideWaiting
    {
        get { return guideWaiting; }
        set { guideWaiting = value; }
    }

    float IGameHost.UiScale
    {
        get { return uiScale; }
    }

    int IGameHost.PanelOffsetFlag
    {
        get { return panelOffsetFlag; }
    }

    int IGameHost.PlatformCode
    {
        get { return platformCode; }
    }

    int IGameHost.ServerNumber
    {
        get { return serverNumber; }
    }

    bool IUIKitGame.DragLocked
    {
        get { return dragLock; }
    }

    Texture ITweenGame.BlackTexture
    {
        get { return GetBlackTexture(); }
    }

    void ITweenGame.LogError(object message)
    {
        LogUtil.LogError(message);
    }

    void ITweenGame.LogWarning(object message)
    {
        LogUtil.LogWarning(message);
    }

    // Compared, not subtracted, so that extreme priorities cannot wrap around.
    private static int ComparePriority(IUpdate a, IUpdate b)
    {
        return a.GetPriority().CompareTo(b.GetPriority());
    }
}
