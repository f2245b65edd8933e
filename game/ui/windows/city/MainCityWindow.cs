using System.Collections;
using NexilEngine;

// The hub over the main city (type 8): the player panel, the feature buttons
// and the function menu, the red dots of the notice system, the timed
// activity icons and the level-reward preview. It stays open under the other
// windows for as long as the city scene runs. When the player comes back from
// a battle its five panel groups start off screen and slide into place.
//
// This file holds the window's life: what it observes, the per-frame tap
// effect and challenge notice, the slide-in and the function menu. The
// buttons are in MainCityWindow.Buttons.cs, the panel, dots and activity
// icons in MainCityWindow.Panel.cs.
public partial class MainCityWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window8;
    public const EnumUIType AfterBattlePopupType = EnumUIType.Window155;
    public const string TopStripPath = "UI/MainCity/TopStrip";

    public const float SlideLeftX = -500f;
    public const float SlideRightX = 500f;
    public const float SlideBottomY = -500f;
    public const float SlideTopY = 100f;
    public const float SlideDelay = 0.05f;
    public const float SlideDuration = 1.2f;
    public const float AfterSlideDelay = 1f;
    public const float RefreshInputLock = 0.3f;
    public const float MenuTweenDuration = 0.2f;
    public const Tweener.EaseKind MenuEasing = Tweener.EaseKind.SineIn;
    // A scene kind of 1 keeps the after-battle pop-up back.
    public const int QuietSceneKind = 1;

    // The challenge event's schedule notice, raised once its start has come.
    public const EnumNoticeUI ChallengeNotice = EnumNoticeUI.ChallengeEvent;
    public const long ChallengeNoticeId = ChallengeEventManager.ScheduleNoticeId;

    // Posted by the timed stage activity and the log-in rewards.
    public const string TimedStageRefresh = FeatureManager381.ActivityChanged;
    public const string TimedStageRecordParsed = "TimedStageActivityRecordParsed";
    public const string TimedStageListParsed = "TimedStageActivityListParsed";
    public const string LoginEntriesComplete = LoginManager.EntriesComplete;

    public GameObject playerInfoButton;
    public GameObject cityButton;
    public GameObject window9Button;
    public GameObject window11Button;
    public GameObject window30Button;
    public GameObject window16Button;
    public GameObject window38Button;
    public GameObject window52Button;
    public GameObject window63Button;
    public GameObject window59Button;
    public GameObject legionButton;
    public GameObject window44Button;
    public GameObject window77Button;
    public GameObject functionMenuButton;
    public GameObject functionMenuPanel;
    public GameObject functionMenuBackdrop;
    public GameObject window16TabButton;
    public UITextWidget greatSoldierLabel;
    public GameObject loginRewardButton;
    public GameObject window110Button;
    public GameObject activity5Button;
    public GameObject window104Button;
    public GameObject eventButton;
    public GameObject buyHeroButton;
    public GameObject window112Button;
    public UITextWidget activity4TimeLabel;
    public GameObject activity1Button;
    public GameObject rewardCenterButton;
    public GameObject window181Button;
    public UITextWidget limitLevelsTimeLabel;
    public GameObject firstRechargeButton;
    public GameObject officialEventButton;
    public GameObject limitedEventButton;
    public UITextWidget limitedEventTimeLabel;
    public UISpriteWidget limitedEventIcon;
    public GameObject limitedEventFinishButton;
    public GameObject levelLowMark;
    public GameObject levelHighMark;
    // The shortcut menu's entry: the one way into the pets (and the menu's
    // other windows) from the hub.
    public GameObject shortcutMenuButton;
    public GameObject panelTop;
    public GameObject panelLeft;
    public GameObject panelRight;
    public GameObject panelMiddle;
    public GameObject panelBottom;
    public UISpriteWidget heroPortrait;
    public UISpriteWidget heroFrame;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UISpriteWidget vipDigit1;
    public UISpriteWidget vipDigit2;
    public UITextWidget coinLabel;
    public UITextWidget diamondLabel;
    public UITextWidget fightValueLabel;
    public UITextWidget expLabel;
    public UITextWidget energy1Label;
    public UITextWidget energy2Label;
    public UISliderControl expSlider;
    public UISliderControl energy1Slider;
    public UISliderControl energy2Slider;
    public UIWidget countDot;
    public UITextWidget countLabel;
    public UIWidget dot45;
    public UIWidget dot23;
    public UIWidget dot1415;
    public UIWidget dot12;
    public UIWidget groupDot;
    public UIWidget dot8;
    public UIWidget legionDot;
    public UIWidget dot16;
    public UIWidget dot17;
    public UIWidget dot18;
    public UIWidget dot19;
    public UIWidget dot13;
    public UIWidget dot20;
    public UIWidget rewardDot4;
    public UIWidget rewardDot2;
    public UIWidget dot24;
    public GameObject vipFiveMark;
    public UIWidget dot26;
    public UISpriteWidget eventSprite;
    public UISpriteWidget featureUnlockSprite;
    public UISpriteWidget levelRewardSprite;
    public GameObject nextLevelContainer;
    public UISpriteWidget nextLevelDigit;

    public FeatureManager464 activityManager;
    public FeatureManager446 eventManager;
    public FeatureManager536 vipManager;
    public FeatureManager420 flagManager;
    public ChallengeEventManager timedNoticeManager;
    // The gate asked before most buttons act.
    public HiddenLevelManager windowGate;
    public LimitLevelsRewardManager limitLevelsManager;
    public FeatureManager491 chargeManager;
    public LegionManager legionManager;
    public FeatureManager538 limitedEventManager;
    public RewardCenterManager rewardCenterManager;
    public OfficialEventsManager officialEventsManager;
    public HeroDrawManager heroDrawManager;
    public HeroManager heroManager;

    public bool otherWindowOpen;
    public bool menuExpanded;
    public float slideLeftX;
    public float slideRightX;
    public Vector3 panelTopHome;
    public Vector3 panelMiddleHome;
    public Vector3 panelBottomHome;
    public Vector3 nextLevelDigitHome;
    public Vector3 nextLevelContainerHome;
    public bool touchEffectPlayed;
    // The slide-in holds the main behaviour's input lock until it has ended.
    public bool holdsInputLock;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public MainCityWindow()
    {
        slideLeftX = SlideLeftX;
        slideRightX = SlideRightX;
        panelTopHome = Vector3.zero;
        panelMiddleHome = Vector3.zero;
        panelBottomHome = Vector3.zero;
        nextLevelDigitHome = Vector3.zero;
        nextLevelContainerHome = Vector3.zero;
    }

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The hub stays under every other window: opening and closing it plays
    // no sound.
    protected override void OnBeforeHide()
    {
    }

    protected override void OnBeforeShow()
    {
    }

    public override void Show()
    {
        WireButtons();
        AddTopStrip();
        AddObservers();
        FindManagers();
        if (legionManager != null && HasLegion())
            legionManager.RequestMembers(EnumLegionMemberTab.Refresh);
        if (nextLevelDigit != null)
            nextLevelDigitHome = nextLevelDigit.transform.localPosition;
        if (nextLevelContainer != null)
            nextLevelContainerHome = nextLevelContainer.transform.localPosition;
        MainCityFunctionMenu menu = functionMenuPanel != null ? functionMenuPanel.GetComponent<MainCityFunctionMenu>() : null;
        if (menu != null)
            menu.Init(this);
        GameUtil.SetActive(functionMenuPanel, false);
        GameUtil.SetActive(functionMenuBackdrop, false);
        if (IsBackFromBattle())
            PlacePanelsForSlideIn();
        RefreshGreatSoldierLabel();
        RefreshEventIcon();
        RefreshActivityButtons();
        RefreshNotices();
        if (limitedEventManager != null && limitedEventManager.IsClosed())
            GameUtil.SetActive(limitedEventButton, false);
        if (limitedEventManager != null && limitedEventManager.IsFlagSet())
            GameUtil.SetActive(limitedEventFinishButton, false);
        RefreshLimitedEvent();
        RefreshLimitLevelsButton();
        RefreshLimitLevelsTime();
        base.Show();
    }

    // The arguments are not read.
    public override void SetShown(object data)
    {
        base.SetShown(data);
    }

    // A window closed in the middle of its slide-in would otherwise leave
    // every button of the game locked.
    public override void Hide()
    {
        m_Observers.RemoveAll();
        CancelInvoke();
        ReleaseInputLock();
        base.Hide();
    }

    // A hub that goes with its scene, without being closed, hears no more.
    protected override void OnDestroy()
    {
        m_Observers.RemoveAll();
        base.OnDestroy();
    }

    protected override void OnShowFinished()
    {
        RefreshPlayerInfo();
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.LockInput(RefreshInputLock);
    }

    public override void OnUpdate(float deltaTime)
    {
        touchEffectPlayed = false;
        if (!otherWindowOpen && Input.GetMouseButtonDown(0) && Input.touchCount == 0)
        {
            touchEffectPlayed = true;
            EffectManager.Instance.PlayEffect(EffectManager.TouchEffectId, null);
        }
        UpdateChallengeNotice();
    }

    // Raised while the challenge schedule's start lies behind the server
    // clock, cleared as soon as it lies ahead again.
    public void UpdateChallengeNotice()
    {
        if (timedNoticeManager == null || timedNoticeManager.schedule == null)
            return;
        NoticeManager notices = NoticeManager.Instance;
        if (timedNoticeManager.schedule.time > TimeHelper.Instance.ServerTimeMs)
            notices.RemoveNotice(ChallengeNotice);
        else if (notices.GetNotices(ChallengeNotice) == null)
            notices.AddNotice(ChallengeNotice, ChallengeNoticeId, 1);
    }

    private void AddTopStrip()
    {
        if (panelTop == null)
            return;
        GameObject strip = ResourceLoader.Instance.Load(TopStripPath) as GameObject;
        if (strip != null)
            UITools.AddChild(panelTop, strip);
    }

    private void AddObservers()
    {
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, OnPlayerAttributeChanged);
        m_Observers.Add(UIManager.WindowOpened, OnWindowOpened);
        m_Observers.Add(UIManager.AllWindowsClosed, OnAllWindowsClosed);
        m_Observers.Add(RewardCenterManager.CounterNotifications[2], OnRewardFlag3);
        m_Observers.Add(RewardCenterManager.CounterNotifications[0], OnRewardFlag1);
        m_Observers.Add(RewardCenterManager.CounterNotifications[1], OnRewardFlag2);
        m_Observers.Add(RewardCenterManager.CounterNotifications[3], OnRewardFlag4);
        m_Observers.Add(NoticeManager.NoticeChanged, OnNoticeChanged);
        m_Observers.Add(RewardCenterManager.CounterNotifications[4], OnRewardFlag5);
        m_Observers.Add(TimedStageRefresh, OnTimedStageRefresh);
        m_Observers.Add(TimedStageRecordParsed, OnTimedStageRecordParsed);
        m_Observers.Add(TimedStageListParsed, OnTimedStageListParsed);
        m_Observers.Add(LoginEntriesComplete, OnLoginEntriesComplete);
        m_Observers.Add(TimeHelper.SecondTickNotification, OnSecondTick);
        m_Observers.Add(MainScene.WindowsOpenedNotification, OnTownWindowsOpened);
        m_Observers.Add(OfficialEventsManager.CurrentEventChanged, OnEventIconChanged);
        m_Observers.Add(LegionTraffic.MembersChanged, OnLegionMembersRefreshed);
        m_Observers.Add(OfferKeys.OffersChanged, OnLimitLevelsOffersChanged);
        m_Observers.Add(FeatureManager464.OpenKindsChanged, OnOpenKindsChanged);
        m_Observers.Add(RechargeKeys.ShopChanged, OnRechargeShopChanged);
    }

    private void FindManagers()
    {
        ManagerRegistry registry = ManagerRegistry.Instance;
        activityManager = registry.GetManager<FeatureManager464>();
        eventManager = registry.GetManager<FeatureManager446>();
        vipManager = registry.GetManager<FeatureManager536>();
        flagManager = registry.GetManager<FeatureManager420>();
        timedNoticeManager = registry.GetManager<ChallengeEventManager>();
        windowGate = registry.GetManager<HiddenLevelManager>();
        limitLevelsManager = registry.GetManager<LimitLevelsRewardManager>();
        chargeManager = registry.GetManager<FeatureManager491>();
        legionManager = registry.GetManager<LegionManager>();
        limitedEventManager = registry.GetManager<FeatureManager538>();
        rewardCenterManager = registry.GetManager<RewardCenterManager>();
        officialEventsManager = registry.GetManager<OfficialEventsManager>();
        heroDrawManager = registry.GetManager<HeroDrawManager>();
        heroManager = registry.GetManager<HeroManager>();
    }

    private static bool HasLegion()
    {
        return PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId) != LegionTraffic.NoLegion;
    }

    // The city was entered from a battle scene.
    public static bool IsBackFromBattle()
    {
        IGameHost main = GameHost.Current;
        return (object)main != null && SceneRegistry.Instance.IsBattleScene(main.PreviousSceneId);
    }

    public void OnTownWindowsOpened(Notification notification)
    {
        if (IsBackFromBattle())
            PlaySlideIn();
    }

    public void OnPlayerAttributeChanged(Notification notification)
    {
        RefreshPlayerInfo();
    }

    public void OnWindowOpened(Notification notification)
    {
        otherWindowOpen = true;
    }

    public void OnAllWindowsClosed(Notification notification)
    {
        otherWindowOpen = false;
    }

    // ---- The slide-in after a battle.

    // The side groups wait off screen to the left and right, the middle,
    // bottom and top groups above and below their homes.
    public void PlacePanelsForSlideIn()
    {
        SetX(panelLeft, slideLeftX);
        SetX(panelRight, slideRightX);
        if (panelMiddle != null)
            panelMiddleHome = panelMiddle.transform.localPosition;
        if (panelBottom != null)
            panelBottomHome = panelBottom.transform.localPosition;
        if (panelTop != null)
            panelTopHome = panelTop.transform.localPosition;
        SetY(panelMiddle, 0f);
        SetY(panelBottom, SlideBottomY);
        SetY(panelTop, SlideTopY);
    }

    // The battle's way back into the city: the groups move home, the input
    // stays locked until a second after the top group has arrived.
    public void PlaySlideIn()
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
        {
            main.InputLocked = true;
            holdsInputLock = true;
        }
        SlideTo(panelLeft, WithX(panelLeft, 0f), null);
        SlideTo(panelRight, WithX(panelRight, 0f), null);
        SlideTo(panelMiddle, panelMiddleHome, null);
        SlideTo(panelBottom, panelBottomHome, null);
        SlideTo(panelTop, panelTopHome, (Tweener.DoneCallback)OnTopPanelArrived);
    }

    public void OnTopPanelArrived()
    {
        Invoke("AfterSlideIn", AfterSlideDelay);
    }

    public void AfterSlideIn()
    {
        if (MainCityHooks.PopupPending != null && MainCityHooks.PopupPending() && !OfferSceneBusy() &&
            !OfferTutorialBusy() && SceneKind() != QuietSceneKind)
        {
            if (MainCityHooks.ClearPopup != null)
                MainCityHooks.ClearPopup();
            UIManager.Instance.OpenWindow(true, AfterBattlePopupType, new object[0]);
        }
        ReleaseInputLock();
    }

    private void ReleaseInputLock()
    {
        if (!holdsInputLock)
            return;
        holdsInputLock = false;
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.InputLocked = false;
    }

    private static bool OfferSceneBusy()
    {
        IGameHost main = GameHost.Current;
        return (object)main != null && main.BattleBusy;
    }

    private static bool OfferTutorialBusy()
    {
        return OfferHooks.TutorialBusy != null && OfferHooks.TutorialBusy();
    }

    public static int SceneKind()
    {
        return OfferHooks.SceneKind != null ? OfferHooks.SceneKind() : 0;
    }

    private static void SlideTo(GameObject panel, Vector3 home, Tweener.DoneCallback onArrived)
    {
        if (panel == null)
            return;
        Hashtable args = Tweener.MakeArgs(Tweener.Key.Position, home, Tweener.Key.Local, true, Tweener.Key.Delay,
                                          SlideDelay, Tweener.Key.Duration, SlideDuration);
        if (onArrived != null)
            args[Tweener.Key.Complete] = onArrived;
        Tweener.MoveTo(panel, args);
    }

    private static Vector3 WithX(GameObject panel, float x)
    {
        Vector3 place = panel != null ? panel.transform.localPosition : Vector3.zero;
        return new Vector3(x, place.y, place.z);
    }

    private static void SetX(GameObject panel, float x)
    {
        if (panel != null)
            panel.transform.localPosition = WithX(panel, x);
    }

    private static void SetY(GameObject panel, float y)
    {
        if (panel == null)
            return;
        Vector3 place = panel.transform.localPosition;
        panel.transform.localPosition = new Vector3(place.x, y, place.z);
    }

    // ---- The function menu.

    public void ToggleFunctionMenu()
    {
        if (menuExpanded)
            CollapseFunctionMenu();
        else
            ExpandFunctionMenu();
    }

    // From nothing to full size, with the city's touches off behind it.
    public void ExpandFunctionMenu()
    {
        SceneTouchController.SceneTouchEnabled = false;
        if (functionMenuPanel != null)
        {
            Tweener.Stop(functionMenuPanel, Tweener.Kind.Scale);
            functionMenuPanel.transform.localScale = Vector3.zero;
            GameUtil.SetActive(functionMenuPanel, true);
            Tweener.ScaleTo(functionMenuPanel,
                            Tweener.MakeArgs(Tweener.Key.Scale, Vector3.one, Tweener.Key.Duration, MenuTweenDuration,
                                             Tweener.Key.Easing, MenuEasing));
        }
        GameUtil.SetActive(functionMenuBackdrop, true);
        menuExpanded = true;
    }

    // Down to nothing; the panel hides when it gets there.
    public void CollapseFunctionMenu()
    {
        SceneTouchController.SceneTouchEnabled = true;
        if (functionMenuPanel != null)
        {
            Tweener.Stop(functionMenuPanel, Tweener.Kind.Scale);
            if (functionMenuPanel.activeSelf)
            {
                functionMenuPanel.transform.localScale = Vector3.one;
                Tweener.ScaleTo(functionMenuPanel,
                                Tweener.MakeArgs(Tweener.Key.Scale, Vector3.zero, Tweener.Key.Duration, MenuTweenDuration,
                                                 Tweener.Key.Easing, MenuEasing, Tweener.Key.Complete,
                                                 (Tweener.DoneCallback)OnMenuCollapsed));
            }
        }
        GameUtil.SetActive(functionMenuBackdrop, false);
        menuExpanded = false;
    }

    public void OnMenuCollapsed()
    {
        GameUtil.SetActive(functionMenuPanel, false);
    }

    // The menu's entries close it at once, without the tween.
    public void CloseFunctionMenuAtOnce()
    {
        if (functionMenuPanel != null)
            Tweener.Stop(functionMenuPanel, Tweener.Kind.Scale);
        GameUtil.SetActive(functionMenuPanel, false);
        GameUtil.SetActive(functionMenuBackdrop, false);
        menuExpanded = false;
    }
}
