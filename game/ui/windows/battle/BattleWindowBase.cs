using NexilEngine;

// What the two battle windows (23 and 24) share: the speed switch, the
// continue button the continue notice shows, the head-bar switch, the round
// label, the banner between waves and the units' head bars under the root.
// The scene numbers its events its own way; both windows read them through
// one table (Read).
public abstract class BattleWindowBase : BaseWindow
{
    public const string ContinueNotification = "BattleContinue";
    // Before a wave's first round advances, and when the next wave comes,
    // the label shows the round the wave starts in: each wave's record
    // counts its rounds from the first again ("-/30" read as no round known).
    public const string RoundPrefix = "1/";
    public const string RoundSeparator = "/";
    public const string MarkerPrefabPath = "Prefabs/Battle/UnitMarker";
    public static readonly Vector3 HeadBarScale = new Vector3(1f, 1.3f, 1f);

    // The windows' reading of the scene's events.
    public enum SceneEvent
    {
        None,
        Ready,
        NextWave,
        PreparedAgain,
        RoundAdvanced,
        UnitAdded,
        Popup,
        MarkedUnitAdded,
    }

    public GameObject speedButton;
    public GameObject continueButton;
    public GameObject barsButton;
    public UIWidget[] speedIndicators = new UIWidget[3];
    public UITextWidget roundLabel;
    public HeroManager heroManager;
    public StageBanner stageBanner;
    public bool showBars;
    public readonly BattleSpeedControl speed = new BattleSpeedControl();

    private SceneNotifyHandler m_OnSceneNotify;
    private NotificationHandler m_OnContinue;
    private bool m_Left;
    private string[] m_RoundTexts = new string[0];
    private int m_TextsLimit = -1;
    private int m_ShownRound = -1;

    public int speedIndex
    {
        get { return speed.speedIndex; }
    }

    public abstract BattleScene CurrentScene { get; }

    protected Transform Root
    {
        get { return rootWidget != null ? rootWidget.transform : transform; }
    }

    // The scene's numbering against the windows': a side's defeat in a won
    // wave brings the next wave, the playback's start (its wave index, or a
    // flag) the preparation again, a placed hero a marked unit; a parameter
    // of another type than the event's is no event.
    public static SceneEvent Read(EnumSceneNotifyType type, object data)
    {
        switch (type)
        {
            case EnumSceneNotifyType.LevelLoaded:
                return SceneEvent.Ready;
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
            case WaveBattleScene.HeroPlaced:
                return data is FightSprite ? SceneEvent.MarkedUnitAdded : SceneEvent.None;
            default:
                return SceneEvent.None;
        }
    }

    // The common part of the show: the buttons, the scene's events and the
    // continue notice, the account's speed, the bar switch and the banner.
    protected void BeginShow(BattleScene battle)
    {
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        UIManager ui = UIManager.Instance;
        if (speedButton != null)
            ui.AddButtonEvent(speedButton, ButtonEvent.Click, OnSpeedClick, null, null);
        if (continueButton != null)
            ui.AddButtonEvent(continueButton, ButtonEvent.Click, OnContinueClick, null, null);
        if (barsButton != null)
            ui.AddButtonEvent(barsButton, ButtonEvent.Click, OnBarsClick, null, null);
        m_Left = false;
        Unsubscribe(battle);
        m_OnSceneNotify = OnSceneNotify;
        if (battle != null)
            battle.SceneNotify += m_OnSceneNotify;
        m_OnContinue = OnContinueNotice;
        NotificationCenter.Instance.AddObserver(ContinueNotification, m_OnContinue);
        GameUtil.SetActive(continueButton, false);
        speed.indicators = speedIndicators;
        speed.Begin();
        showBars = BattleRecordManager.savedToggle;
        ShowRoundLimit();
    }

    protected void AddBanner()
    {
        if (stageBanner == null)
            stageBanner = StageBanner.Create(Root);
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
        Unsubscribe(CurrentScene);
    }

    private void Unsubscribe(BattleScene battle)
    {
        if (battle != null && m_OnSceneNotify != null)
            battle.SceneNotify -= m_OnSceneNotify;
        if (m_OnContinue != null && NotificationCenter.Instance != null)
            NotificationCenter.Instance.RemoveObserver(ContinueNotification, m_OnContinue);
        m_OnSceneNotify = null;
        m_OnContinue = null;
    }

    protected int Mode()
    {
        return heroManager != null ? heroManager.entryMode : 0;
    }

    protected int RoundLimit()
    {
        BattleScene battle = CurrentScene;
        return battle != null ? battle.GetRoundLimit() : 0;
    }

    protected void ShowRoundLimit()
    {
        m_ShownRound = -1;
        WindowText.SetText(roundLabel, RoundPrefix + WindowText.Number(RoundLimit()));
    }

    // "round/limit". Rounds advance all through every battle: the texts of
    // a limit are made once and the label is written only when its round
    // changes, so a round costs no allocation.
    protected void ShowRound(int shown, int limit)
    {
        if (shown == m_ShownRound && limit == m_TextsLimit)
            return;
        if (limit != m_TextsLimit)
        {
            m_RoundTexts = new string[System.Math.Max(limit, 0) + 1];
            m_TextsLimit = limit;
        }
        m_ShownRound = shown;
        if (shown < 0 || shown >= m_RoundTexts.Length)
        {
            WindowText.SetText(roundLabel, RoundText(shown, limit));
            return;
        }
        if (m_RoundTexts[shown] == null)
            m_RoundTexts[shown] = RoundText(shown, limit);
        WindowText.SetText(roundLabel, m_RoundTexts[shown]);
    }

    private static string RoundText(int shown, int limit)
    {
        return WindowText.Number(shown) + RoundSeparator + WindowText.Number(limit);
    }

    // The round the battle record plays back, counted from 0.
    protected int RoundCounter()
    {
        BattleScene battle = CurrentScene;
        BattleRecordManager record = (battle != null ? battle.GetBattleRecord() : null) ?? BattleRecordManager.Find();
        return record != null ? record.RecordIndex : 0;
    }

    // ---- the buttons ----

    public virtual void OnSpeedClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        speed.Step(BattleSpeedControl.PlayerLevel());
    }

    public void OnContinueNotice(Notification notification)
    {
        GameUtil.SetActive(continueButton, true);
    }

    public void OnContinueClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        GameUtil.SetActive(continueButton, false);
        if (CurrentScene != null)
            CurrentScene.Resume();
    }

    public void OnBarsClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        showBars = !showBars;
        ApplyBars();
        BattleRecordManager.savedToggle = showBars;
    }

    public void ApplyBars()
    {
        if (CurrentScene != null)
            CurrentScene.ApplyBars(showBars);
    }

    // ---- the scene's events ----

    public void OnSceneNotify(BaseScene from, EnumSceneNotifyType type, object data)
    {
        OnSceneEvent(Read(type, data), data);
    }

    protected abstract void OnSceneEvent(SceneEvent happened, object data);

    // The banner of the wave to come, when there is one; the label shows the
    // limit again.
    protected void ShowNextWave()
    {
        BattleScene battle = CurrentScene;
        if (battle == null)
            return;
        int waveIndex = battle.GetWaveNumber() - 1;
        int waveCount = battle.GetWaveCount();
        if (stageBanner != null && waveIndex + 2 <= waveCount)
            stageBanner.ShowWave(waveIndex + 2, waveCount, battle.GetBattleTitle());
        ShowRoundLimit();
    }

    protected void HideBanner()
    {
        if (stageBanner != null)
            stageBanner.Hide();
    }

    // The unit's head bar lives under the window: a unit the scene gave a
    // bar keeps it, one without gets one.
    protected void AdoptHeadBar(FightSprite unit)
    {
        if (unit.headBar == null)
        {
            SpriteHeadBar bar = AddUnder<SpriteHeadBar>(SpriteHeadBar.PrefabPath);
            if (bar == null)
                return;
            unit.AttachHeadBar(bar);
        }
        else
            unit.headBar.transform.parent = Root;
        unit.headBar.transform.localScale = HeadBarScale;
    }

    // The marker of a unit the scene announces apart, hidden until used.
    protected void AddMarker(FightSprite unit)
    {
        if (unit.markerWidget != null)
            return;
        unit.AttachMarkerWidget(AddUnder<HudFollower>(MarkerPrefabPath));
    }

    // A copy of the prefab under the root; null (and nothing left behind)
    // when the prefab is missing or lacks the component.
    protected T AddUnder<T>(string path) where T : Component
    {
        GameObject prefab = ResourceLoader.Instance.Load(path) as GameObject;
        GameObject made = prefab != null ? UITools.AddChild(Root.gameObject, prefab) : null;
        T part = made != null ? made.GetComponent<T>() : null;
        if (part == null && made != null)
            Object.DestroyImmediate(made);
        return part;
    }
}
