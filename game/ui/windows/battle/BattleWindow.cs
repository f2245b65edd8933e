using System.Globalization;
using NexilEngine;

// The battle window (type 23), over every battle scene: the speed switch,
// the request to fight the rest automatically, the continue button, the
// head-bar switch, the banner between waves, the round label, the rounds a
// round-limited battle has left, the popup the scene's intro announces and
// the units' head bars. The scene numbers its events its own way; the
// window reads them through one table (SceneEvent).
public class BattleWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window23;
    public const string ContinueNotification = "BattleContinue";
    public const string RoundPrefix = "";
    public const string RoundSeparator = "/";
    public const int AutoRefusedTip = 30076;
    public const int PrivilegeAttribute = 1000127;
    public const int AutoPrivilege = 6;
    public const int AutoLevel = 15;
    // The record text of a fight that may always be fought automatically.
    public const string FreeAutoRecordText = "0";
    public const int SpeedPointerLevel = 5;
    public const int AllSpeedsMode = 10;
    public const int SideViewMode = 11;
    public static readonly Vector3 SideViewRoot = new Vector3(-268f, 0f, 0f);
    public static readonly Vector3 RoundsPanelPosition = new Vector3(0f, 70f, 0f);
    public static readonly Vector3 HeadBarScale = new Vector3(1f, 1.3f, 1f);
    public static readonly Vector3 PopupFrom = new Vector3(400f, 180f, 4f);
    public static readonly Vector3 PopupTo = new Vector3(100f, 45f, 1f);
    public const float PopupMoveSeconds = 0.2f;
    public const float PopupFadeInSeconds = 0.1f;
    public const float PopupFadeInLife = 0.2f;
    public const float PopupFadeOutDelay = 0.5f;
    public const float PopupFadeOutSeconds = 0.1f;

    // The window's reading of the scene's events.
    public enum SceneEvent
    {
        None,
        NextWave,
        PreparedAgain,
        RoundAdvanced,
        UnitAdded,
        Popup,
    }

    public GameObject autoButton;
    public GameObject speedButton;
    public GameObject continueButton;
    public GameObject barsButton;
    public GameObject popup;
    public GameObject hintObject;
    public UIWidget[] speedIndicators = new UIWidget[3];
    public UITextWidget roundLabel;
    // The popup's fade out; its fade in is added when it shows.
    public UIAlphaTween popupFadeOut;
    public BattleScene scene;
    public FeatureManager536 attributeManager;
    public HeroManager heroManager;
    public RoundsPanel roundsPanel;
    public StageBanner stageBanner;
    public bool showBars;
    public bool autoAllowed;
    public readonly BattleSpeedControl speed = new BattleSpeedControl();

    private PulseScaleAnimator m_SpeedPointer;
    private UIAlphaTween m_PopupFadeIn;
    private float m_FadeInLeft;
    private bool m_Left;
    private SceneNotifyHandler m_OnSceneNotify;
    private NotificationHandler m_OnContinue;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public int speedIndex
    {
        get { return speed.speedIndex; }
    }

    public PulseScaleAnimator SpeedPointer
    {
        get { return m_SpeedPointer; }
    }

    // An open list whose first element is a flag (of either value) hides the
    // auto request: the battle is fought automatically anyway.
    public override void SetShown(object data)
    {
        if (OpenData.Get(data, 0) is bool)
            GameUtil.SetActive(autoButton, false);
        base.SetShown(data);
    }

    // The window keeps its layout; only the popups go.
    public override void AdaptScreen()
    {
        HidePopups();
    }

    public void HidePopups()
    {
        GameUtil.SetActive(popup, false);
        GameUtil.SetActive(hintObject, false);
    }

    public void HideHint()
    {
        if (hintObject == null)
            return;
        hintObject.transform.localPosition = Vector3.zero;
        hintObject.SetActive(false);
    }

    public override void Show()
    {
        ManagerRegistry registry = ManagerRegistry.Instance;
        attributeManager = registry.GetManager<FeatureManager536>();
        heroManager = registry.GetManager<HeroManager>();
        UIManager ui = UIManager.Instance;
        if (autoButton != null)
            ui.AddButtonEvent(autoButton, ButtonEvent.Click, OnAutoClick, null, null);
        if (speedButton != null)
            ui.AddButtonEvent(speedButton, ButtonEvent.Click, OnSpeedClick, null, null);
        if (continueButton != null)
            ui.AddButtonEvent(continueButton, ButtonEvent.Click, OnContinueClick, null, null);
        if (barsButton != null)
            ui.AddButtonEvent(barsButton, ButtonEvent.Click, OnBarsClick, null, null);

        m_Left = false;
        Unsubscribe();
        scene = GameMain.Instance != null ? GameMain.Instance.SceneObject as BattleScene : null;
        m_OnSceneNotify = OnSceneNotify;
        if (scene != null)
            scene.SceneNotify += m_OnSceneNotify;
        m_OnContinue = OnContinueNotice;
        NotificationCenter.Instance.AddObserver(ContinueNotification, m_OnContinue);
        GameUtil.SetActive(continueButton, false);
        ShowRoundLimit();

        speed.indicators = speedIndicators;
        speed.Begin();
        showBars = BattleRecordManager.savedToggle;
        Transform root = rootWidget != null ? rootWidget.transform : null;
        if (root != null && Mode() == SideViewMode)
            root.localPosition = SideViewRoot;
        if (scene is DungeonBossBattleScene && roundsPanel == null)
            AddRoundsPanel((DungeonBossBattleScene)scene, root);
        if (stageBanner == null)
            stageBanner = StageBanner.Create(root != null ? root : transform);
        if (BattleSpeedControl.PlayerLevel() == SpeedPointerLevel && speed.speedIndex == 0 && speedButton != null &&
            m_SpeedPointer == null)
        {
            m_SpeedPointer = speedButton.AddComponent<PulseScaleAnimator>();
            m_SpeedPointer.target = speedButton.transform;
        }
        base.Show();
    }

    public override void Hide()
    {
        Leave();
        base.Hide();
    }

    // The scene opens the window beside the others, so closing them all
    // leaves it; it goes when the windows are destroyed with the scene, and
    // must then give the game its real time back as a close does.
    protected override void OnDestroy()
    {
        Leave();
        base.OnDestroy();
    }

    private void Leave()
    {
        if (!m_Left)
            speed.End();
        m_Left = true;
        Unsubscribe();
    }

    private void Unsubscribe()
    {
        if (scene != null && m_OnSceneNotify != null)
            scene.SceneNotify -= m_OnSceneNotify;
        if (m_OnContinue != null && NotificationCenter.Instance != null)
            NotificationCenter.Instance.RemoveObserver(ContinueNotification, m_OnContinue);
        m_OnSceneNotify = null;
        m_OnContinue = null;
    }

    private void AddRoundsPanel(DungeonBossBattleScene boss, Transform root)
    {
        GameObject made = BattleWindowParts.Make(RoundsPanel.PrefabPath);
        roundsPanel = made != null ? made.GetComponent<RoundsPanel>() : null;
        if (roundsPanel == null)
        {
            if (made != null)
                Object.DestroyImmediate(made);
            return;
        }
        boss.roundsPanel = roundsPanel;
        BattleWindowParts.PlaceUnder(made.transform, root != null ? root : transform, RoundsPanelPosition);
    }

    private int Mode()
    {
        return heroManager != null ? heroManager.entryMode : 0;
    }

    private int RoundLimit()
    {
        return scene != null ? scene.GetRoundLimit() : 0;
    }

    private void ShowRoundLimit()
    {
        WindowText.SetText(roundLabel, RoundPrefix + WindowText.Number(RoundLimit()));
    }

    // ---- the buttons ----

    public void OnSpeedClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        speed.Step(Mode() == AllSpeedsMode ? BattleSpeedControl.AllSpeedsLevel + 1 : BattleSpeedControl.PlayerLevel());
        if (m_SpeedPointer != null)
        {
            // The pulse must not leave the button at a pulsed size.
            speedButton.transform.localScale = m_SpeedPointer.savedScale;
            Object.DestroyImmediate(m_SpeedPointer);
            m_SpeedPointer = null;
        }
    }

    public void OnAutoClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!autoAllowed || scene == null)
            return;
        if (Mode() != AllSpeedsMode && IsStrict(scene) && !StrictAutoAllowed())
        {
            UIManager.Instance.ShowTip(WindowText.Text(AutoRefusedTip));
            return;
        }
        if (scene.SkipToEnd())
            autoAllowed = false;
    }

    // The stage and the dungeon boss battles: a fight the record rule does
    // not free needs the privilege and the level; a freed one must not carry
    // another fight's record.
    public static bool IsStrict(BattleScene battle)
    {
        return battle is StageBattleScene || battle is DungeonBossBattleScene;
    }

    private bool StrictAutoAllowed()
    {
        if (!scene.IsSkipAllowed())
        {
            int privilege = attributeManager != null ? attributeManager.GetValue1000127() : 0;
            return privilege >= AutoPrivilege && BattleSpeedControl.PlayerLevel() >= AutoLevel;
        }
        BattleRecordManager record = scene.GetBattleRecord();
        string text = record != null ? record.replayText : null;
        return string.IsNullOrEmpty(text) || text == FreeAutoRecordText;
    }

    public void OnContinueNotice(Notification notification)
    {
        GameUtil.SetActive(continueButton, true);
    }

    public void OnContinueClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        GameUtil.SetActive(continueButton, false);
        if (scene != null)
            scene.Resume();
    }

    public void OnBarsClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        showBars = !showBars;
        if (scene != null)
            scene.ApplyBars(showBars);
        BattleRecordManager.savedToggle = showBars;
    }

    public void ApplyBars()
    {
        if (scene != null)
            scene.ApplyBars(showBars);
    }

    // ---- the scene's events ----

    // The scene's numbering against the window's: a side's defeat in a won
    // wave brings the next wave, the playback's start (its wave index, or a
    // flag) the preparation again; parameters of another type are read as
    // the scene means them, never cast blindly.
    public static SceneEvent Read(EnumSceneNotifyType type, object data)
    {
        switch (type)
        {
            case EnumSceneNotifyType.SideDefeated:
                return data is bool && (bool)data ? SceneEvent.NextWave : SceneEvent.None;
            case EnumSceneNotifyType.PlaybackBegins:
                return SceneEvent.PreparedAgain;
            case EnumSceneNotifyType.RoundBegins:
                return SceneEvent.RoundAdvanced;
            case EnumSceneNotifyType.UnitFlag:
                return data is FightSprite ? SceneEvent.UnitAdded : SceneEvent.None;
            case EnumSceneNotifyType.IntroBegins:
                return SceneEvent.Popup;
            default:
                return SceneEvent.None;
        }
    }

    public void OnSceneNotify(BaseScene from, EnumSceneNotifyType type, object data)
    {
        switch (Read(type, data))
        {
            case SceneEvent.NextWave:
                ShowNextWave();
                break;
            case SceneEvent.PreparedAgain:
                autoAllowed = true;
                ApplyBars();
                if (stageBanner != null)
                    stageBanner.Hide();
                break;
            case SceneEvent.RoundAdvanced:
                ShowRound();
                break;
            case SceneEvent.UnitAdded:
                AdoptHeadBar((FightSprite)data);
                break;
            case SceneEvent.Popup:
                ShowPopup();
                break;
        }
    }

    private void ShowNextWave()
    {
        if (scene == null)
            return;
        int waveIndex = scene.GetWaveNumber() - 1;
        int waveCount = scene.GetWaveCount();
        if (stageBanner != null && waveIndex + 2 <= waveCount)
            stageBanner.ShowWave(waveIndex + 2, waveCount, scene.GetBattleTitle());
        ShowRoundLimit();
    }

    // The label counts to the limit and stays there; the panel counts down
    // to 0 and stays there.
    private void ShowRound()
    {
        BattleRecordManager record = (scene != null ? scene.GetBattleRecord() : null) ?? BattleRecordManager.Find();
        int counter = record != null ? record.RecordIndex : 0;
        int limit = RoundLimit();
        int shown = System.Math.Min(counter + 1, limit);
        WindowText.SetText(roundLabel, WindowText.Number(shown) + RoundSeparator + WindowText.Number(limit));
        if (roundsPanel != null)
            roundsPanel.ShowLeft(counter > limit ? 0 : limit - counter);
    }

    // The unit's head bar lives under the window: a unit the scene gave a
    // bar keeps it, one without gets one.
    private void AdoptHeadBar(FightSprite unit)
    {
        Transform root = rootWidget != null ? rootWidget.transform : transform;
        if (unit.headBar == null)
        {
            Object prefab = ResourceLoader.Instance.Load(SpriteHeadBar.PrefabPath);
            GameObject made = prefab != null ? UITools.AddChild(root.gameObject, prefab as GameObject) : null;
            SpriteHeadBar bar = made != null ? made.GetComponent<SpriteHeadBar>() : null;
            if (bar == null)
            {
                if (made != null)
                    Object.DestroyImmediate(made);
                return;
            }
            unit.AttachHeadBar(bar);
        }
        else
            unit.headBar.transform.parent = root;
        unit.headBar.transform.localScale = HeadBarScale;
    }

    // In from the upper right in the game's time, faded in over a tenth of
    // a second, out after half a second; the end of the fade out hides it.
    private void ShowPopup()
    {
        if (popup == null)
            return;
        popup.SetActive(true);
        UIPositionTween move = popup.GetComponent<UIPositionTween>() ?? popup.AddComponent<UIPositionTween>();
        move.from = PopupFrom;
        move.to = PopupTo;
        move.duration = PopupMoveSeconds;
        move.method = UITweener.UITweenEasing.EaseIn;
        move.ignoreTimeScale = false;
        move.Reset();
        move.Play(true);

        if (m_PopupFadeIn != null)
            Object.DestroyImmediate(m_PopupFadeIn);
        m_PopupFadeIn = popup.AddComponent<UIAlphaTween>();
        m_PopupFadeIn.from = 0f;
        m_PopupFadeIn.to = 1f;
        m_PopupFadeIn.duration = PopupFadeInSeconds;
        m_PopupFadeIn.method = UITweener.UITweenEasing.EaseIn;
        m_PopupFadeIn.Play(true);
        m_FadeInLeft = PopupFadeInLife;

        if (popupFadeOut == null)
            popupFadeOut = popup.AddComponent<UIAlphaTween>();
        popupFadeOut.from = 1f;
        popupFadeOut.to = 0f;
        popupFadeOut.delay = PopupFadeOutDelay;
        popupFadeOut.duration = PopupFadeOutSeconds;
        popupFadeOut.method = UITweener.UITweenEasing.EaseIn;
        popupFadeOut.onFinished = OnPopupFinished;
        popupFadeOut.Reset();
        popupFadeOut.enabled = false;
        popupFadeOut.Play(true);
    }

    public void OnPopupFinished(UITweener tween)
    {
        GameUtil.SetActive(popup, false);
    }

    public override void OnUpdate(float deltaTime)
    {
        if (m_PopupFadeIn == null)
            return;
        m_FadeInLeft -= deltaTime;
        if (m_FadeInLeft <= 0f)
        {
            Object.Destroy(m_PopupFadeIn);
            m_PopupFadeIn = null;
        }
    }
}
