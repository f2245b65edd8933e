using System.Globalization;
using NexilEngine;

// The battle window (type 23), over every battle scene: the speed switch,
// the request to fight the rest automatically, the continue button, the
// head-bar switch, the banner between waves, the round label, the rounds a
// round-limited battle has left, the popup the scene's intro announces and
// the units' head bars. The scene numbers its events its own way; the
// window reads them through one table (SceneEvent).
public class BattleWindow : BattleWindowBase
{
    public const EnumUIType WindowType = EnumUIType.Window23;
    public const int AutoRefusedTip = 30076;
    public const int AutoPrivilege = 6;
    public const int AutoLevel = 15;
    // The record text of a fight that may always be fought automatically.
    public const string FreeAutoRecordText = "0";
    public const int SpeedPointerLevel = 5;
    public const int AllSpeedsMode = 10;
    public const int SideViewMode = 11;
    public static readonly Vector3 SideViewRoot = new Vector3(-268f, 0f, 0f);
    public static readonly Vector3 RoundsPanelPosition = new Vector3(0f, 70f, 0f);
    public static readonly Vector3 PopupFrom = new Vector3(400f, 180f, 4f);
    public static readonly Vector3 PopupTo = new Vector3(100f, 45f, 1f);
    public const float PopupMoveSeconds = 0.2f;
    public const float PopupFadeInSeconds = 0.1f;
    public const float PopupFadeInLife = 0.2f;
    public const float PopupFadeOutDelay = 0.5f;
    public const float PopupFadeOutSeconds = 0.1f;

    public GameObject autoButton;
    public GameObject popup;
    public GameObject hintObject;
    // The popup's fade out; its fade in is added when it shows.
    public UIAlphaTween popupFadeOut;
    public BattleScene scene;
    public FeatureManager536 attributeManager;
    public RoundsPanel roundsPanel;
    public bool autoAllowed;

    private PulseScaleAnimator m_SpeedPointer;
    private UIAlphaTween m_PopupFadeIn;
    private float m_FadeInLeft;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override BattleScene CurrentScene
    {
        get { return scene; }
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
        attributeManager = ManagerRegistry.Instance.GetManager<FeatureManager536>();
        if (autoButton != null)
            UIManager.Instance.AddButtonEvent(autoButton, ButtonEvent.Click, OnAutoClick, null, null);
        scene = GameHost.Current != null ? GameHost.Current.SceneObject as BattleScene : null;
        BeginShow(scene);
        if (Mode() == SideViewMode && rootWidget != null)
            rootWidget.transform.localPosition = SideViewRoot;
        if (scene is DungeonBossBattleScene && roundsPanel == null)
            AddRoundsPanel((DungeonBossBattleScene)scene);
        AddBanner();
        if (BattleSpeedControl.PlayerLevel() == SpeedPointerLevel && speed.speedIndex == 0 && speedButton != null &&
            m_SpeedPointer == null)
        {
            m_SpeedPointer = speedButton.AddComponent<PulseScaleAnimator>();
            m_SpeedPointer.target = speedButton.transform;
        }
        base.Show();
    }

    private void AddRoundsPanel(DungeonBossBattleScene boss)
    {
        roundsPanel = AddUnder<RoundsPanel>(RoundsPanel.PrefabPath);
        if (roundsPanel == null)
            return;
        boss.roundsPanel = roundsPanel;
        BattleWindowParts.PlaceUnder(roundsPanel.transform, Root, RoundsPanelPosition);
    }

    // ---- the buttons ----

    public override void OnSpeedClick(ButtonScript sender, object value, object arg1, object arg2)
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

    // ---- the scene's events ----

    protected override void OnSceneEvent(SceneEvent happened, object data)
    {
        switch (happened)
        {
            case SceneEvent.NextWave:
                ShowNextWave();
                break;
            case SceneEvent.PreparedAgain:
                autoAllowed = true;
                ApplyBars();
                HideBanner();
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

    // The label counts to the limit and stays there; the panel counts down
    // to 0 and stays there.
    private void ShowRound()
    {
        int counter = RoundCounter();
        int limit = RoundLimit();
        ShowRound(System.Math.Min(counter + 1, limit), limit);
        if (roundsPanel != null)
            roundsPanel.ShowLeft(counter > limit ? 0 : limit - counter);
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
