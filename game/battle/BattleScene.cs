using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The base of every battle scene. It runs one battle as a sequence of waves:
// for each it builds both sides, computes the whole wave at once with
// invisible units while the battle record writes every turn, hands the
// outcome to its variant, and once the go-ahead comes replays the record on
// the visible units; after a won wave with waves left it starts the next one
// 0.5 s later. Side 0 is the opposing team (new every wave), side 1 the
// player's. Main thread only.
public partial class BattleScene : BaseScene
{
    // Between the numbers of the round and step notifications: the battle
    // scripts and guide conditions read them as comma-separated integers.
    public const string StepSeparator = ",";
    public const string BattlePrefabPath = "Prefabs/Battle/BattleOverlay";
    public const string InvalidPlacementText = "A placement outside the battle's positions was refused: ";
    public const string InvalidActionText = "A recorded action names no unit: ";
    public const float StepDelay = 0.05f;
    public const float IntroDelay = 1.0f;
    public const float NextWaveDelay = 0.5f;
    public const int PauseProperty = 0;
    public const int MusicId = 103188;

    protected SpriteBattleData[][] simGrid;
    protected readonly List<SpriteBattleData> fallenUnits = new List<SpriteBattleData>();
    protected int[] nextPosition;
    protected SpriteBattleData simActor;
    // The unit whose turn dealt the deciding blow of the wave.
    protected SpriteBattleData finalBlow;
    protected BattleRecordManager battleRecord;
    protected FightSprite[][] units;
    protected FightSprite currentActor;
    protected ISideBonus[] simSideControllers;
    protected ISideBonus[] sideControllers;
    protected readonly List<IBattleTrigger> triggers = new List<IBattleTrigger>();
    // The units a guide step brought in front of its mask.
    public readonly List<FightSprite> highlightedUnits = new List<FightSprite>();
    protected readonly List<BattleTimer> stepTimers = new List<BattleTimer>();
    protected readonly List<int> stepTimerIds = new List<int>();
    protected string battleLog;
    protected IBattleCutIn overlay;
    protected GameObject overlayObject;
    // Every unit's head bar is a copy; null: the units show no bars.
    protected GameObject headBarPrefab;
    protected IBattleDataSource dataSource;
    protected int waveIndex;
    protected float nextWaveDelay;
    protected bool nextWavePending;
    protected bool paused;
    protected bool decided;
    protected int maxRounds;
    protected int roundsSimulated;
    protected bool actorDone;
    // The current actor is playing its recorded action (from its start to
    // its turn-over or fall).
    protected bool actorPlaying;
    protected bool sideDefeated;
    protected bool stepReady;
    protected bool playing;
    protected bool waveAdvancing;
    protected bool victory;
    public bool resultForced;
    public bool forcedVictory;
    // Set by the battle scripts together with the forced outcome; the guide
    // steps' conditions read it.
    public bool scriptFlag;
    protected bool skipped;
    protected int stepTimerCount;
    private NotificationHandler m_GoAhead;
    private System.Action m_Arrived;
    private bool m_SpreadStart;
    private bool m_RestPending;

    public BattleScene()
    {
        waveIndex = -1;
        nextWaveDelay = NextWaveDelay;
        maxRounds = 30;
        simGrid = new SpriteBattleData[2][];
        units = new FightSprite[2][];
        simSideControllers = new ISideBonus[2];
        sideControllers = new ISideBonus[2];
    }

    // ---- start and release ----

    protected static BattleSceneOutput Output
    {
        get { return BattleSceneHooks.Output ?? new BattleSceneOutput(); }
    }

    // The scene view with the battle's anchors and wave change, or null.
    public IBattleStageView StageView
    {
        get { return View as IBattleStageView; }
    }

    // The scene view's dressing that the close-ups change, or null.
    public IBattleDressing Dressing
    {
        get { return View as IBattleDressing; }
    }

    public IBattleCutIn Overlay
    {
        get { return overlay; }
    }

    // A level's entry may spread the start over frames: the first part (the
    // overlay, the camera, the battle's setup) runs in the start, the rest
    // (the window, the script, the first wave built and computed) when
    // FinishStart is called, frames later. Start alone does both at once.
    // The order is the same either way.
    public void SpreadStart()
    {
        if (State == EnumObjectState.Initialized)
            m_SpreadStart = true;
    }

    // The rest of a spread start; nothing when none is waiting.
    public void FinishStart()
    {
        if (!m_RestPending)
            return;
        m_RestPending = false;
        StartTheFight();
    }

    public override bool StartPending
    {
        get { return m_RestPending; }
    }

    protected override void OnStart()
    {
        StartTheGround();
        if (m_SpreadStart)
        {
            m_SpreadStart = false;
            m_RestPending = true;
            return;
        }
        StartTheFight();
    }

    // After the whole start, spread or not.
    protected virtual void OnStartFinished()
    {
    }

    private void StartTheGround()
    {
        if (LowHpThreshold <= 0f)
            LowHpThreshold = 0f;
        // Without the prefab the battle runs without its overlay.
        if (ResourceLoader.Instance.Load(BattlePrefabPath) != null)
        {
            GameObject instance = ResourceLoader.Instance.LoadGameObject(BattlePrefabPath);
            BaseWindow window = instance != null ? instance.GetComponent<BaseWindow>() : null;
            overlay = window as IBattleCutIn;
            if (instance != null)
                instance.SetActive(false);
            if (overlay == null && instance != null)
                Object.DestroyImmediate(instance);
            else
                overlayObject = instance;
        }
        headBarPrefab = ResourceLoader.Instance.Load(SpriteHeadBar.PrefabPath) as GameObject;
        SetUpCamera();
        AddProperty(PauseProperty, false);
        CreateDataSource();
    }

    private void StartTheFight()
    {
        OpenBattleWindow();
        battleRecord = BattleRecordManager.Find();
        if (dataSource != null)
            dataSource.Start();
        StepTutorial();
        m_GoAhead = notification => OnGoAhead();
        NotificationCenter.Instance.AddObserver(BattleNotices.GoAhead, m_GoAhead);
        StartWave();
        waveAdvancing = false;
        PublishBattle();
        base.OnStart();
        PlayMusic();
        OnStartFinished();
    }

    protected override void OnRelease()
    {
        m_SpreadStart = false;
        m_RestPending = false;
        Output.StopAllSkills();
        IBattleStageView stage = StageView;
        if (stage != null && m_Arrived != null)
            stage.Arrived -= m_Arrived;
        m_Arrived = null;
        if (m_GoAhead != null)
            NotificationCenter.Instance.RemoveObserver(BattleNotices.GoAhead, m_GoAhead);
        m_GoAhead = null;
        Output.FadeOut();
        foreach (BattleTimer timer in stepTimers)
            if (timer != null)
                Object.DestroyImmediate(timer.gameObject);
        stepTimers.Clear();
        stepTimerIds.Clear();
        if (overlayObject != null)
            Object.DestroyImmediate(overlayObject);
        overlay = null;
        overlayObject = null;
        headBarPrefab = null;
        simGrid = null;
        fallenUnits.Clear();
        nextPosition = null;
        simActor = null;
        if (units != null)
            foreach (FightSprite[] side in units)
                if (side != null)
                    for (int i = 0; i < side.Length; i++)
                        side[i] = null;
        units = null;
        currentActor = null;
        BattleSettings.Instance.SuppressRandomOutcomes = false;
        triggers.Clear();
        highlightedUnits.Clear();
        if (battleRecord != null)
            battleRecord.ClearBattle();
        // The setup's pool goes with the battle.
        BattleSetup setup = Setup;
        if (setup != null)
            setup.Stop();
        dataSource = null;
        base.OnRelease();
    }

    // ---- waves ----

    // A new wave's flags: no side defeated, no skip, no outcome, no actor.
    protected void BeginWave()
    {
        BattleSettings.Instance.SuppressRandomOutcomes = false;
        sideDefeated = false;
        skipped = false;
        waveIndex++;
        victory = false;
        currentActor = null;
        actorPlaying = false;
    }

    public virtual void StartWave()
    {
        BeginWave();
        BuildUnits();
        if (battleRecord != null)
            battleRecord.InitBattle();
        BuildSimGrid();
        Simulate();
        battleLog = battleRecord != null ? battleRecord.WriteRecord() : string.Empty;
        Debug.LogWarning(battleLog);
        HandOverResult();
        Notify(EnumSceneNotifyType.WaveSimulated, waveIndex);
    }

    public virtual void BuildUnits()
    {
        if (waveIndex == 0)
        {
            units[0] = new FightSprite[Positions];
            units[1] = new FightSprite[Positions];
            foreach (BaseUnitInfo info in WavePlacements(waveIndex))
                BuildUnit(info);
            foreach (BaseUnitInfo info in SideOnePlacements())
                BuildUnit(info);
            GiveSideOneToView();
            return;
        }
        // The wave is computed with side 1 as its placements give it (full
        // health, starting energy), so the units shown start it so too:
        // carried damage would play the record back onto other values.
        foreach (FightSprite unit in units[1])
            if (unit != null && !unit.IsDefeated())
            {
                unit.StopActions(true);
                unit.ResetForWave();
            }
        if (StageView != null)
            StageView.PrepareWave();
        for (int i = 0; i < Positions; i++)
        {
            FightSprite unit = units[0][i];
            if (unit == null)
                continue;
            RemoveSprite(unit);
            units[0][i] = null;
        }
        foreach (BaseUnitInfo info in WavePlacements(waveIndex))
            BuildUnit(info);
        GiveSideOneToView();
    }

    private void GiveSideOneToView()
    {
        if (StageView != null)
            StageView.SetSideOne(units[1]);
    }

    // The unit of a placement at its stand point, in its place of the team.
    protected FightSprite BuildUnit(BaseUnitInfo info)
    {
        if (StageView != null)
            info.position = StageView.GetAnchor(info.side, info.index);
        FightSprite unit = new FightSprite();
        unit.unitInfo = info;
        AddSprite(unit);
        units[info.side][info.index] = unit;
        unit.Start();
        AttachHeadBar(unit);
        return unit;
    }

    private void AttachHeadBar(FightSprite unit)
    {
        if (headBarPrefab == null)
            return;
        GameObject made = Object.Instantiate(headBarPrefab) as GameObject;
        SpriteHeadBar bar = made != null ? made.GetComponent<SpriteHeadBar>() : null;
        if (bar != null)
            unit.AttachHeadBar(bar);
        else if (made != null)
            Object.Destroy(made);
    }

    public virtual void HandOverResult()
    {
        playing = false;
    }

    public virtual void OnGoAhead()
    {
        playing = true;
        if (waveAdvancing && StageView != null)
            StageView.AdvanceWave();
    }

    public virtual void BeginWaveAdvance()
    {
        waveAdvancing = true;
    }

    protected override void OnSceneReadyHook()
    {
        IBattleStageView stage = StageView;
        if (stage != null)
        {
            Vector3 position, target;
            stage.GetStartAnchor(out position, out target);
            Output.PlaceCamera(position, target);
            if (m_Arrived == null)
            {
                m_Arrived = BeginPlayback;
                stage.Arrived += m_Arrived;
            }
        }
        if (paused)
        {
            LogUtil.Log("The battle is paused: no intro");
            return;
        }
        Notify(EnumSceneNotifyType.IntroBegins, null);
        StartStepTimer(BattleTimer.IntroKind, IntroDelay);
    }

    public virtual void BeginPlayback()
    {
        Notify(EnumSceneNotifyType.PlaybackBegins, waveIndex);
        LinkSideControllers();
        actorDone = true;
    }

    // ---- playback ----

    public override void UpdateScene(float deltaTime)
    {
        if (!playing)
            return;
        if (actorDone)
        {
            actorDone = false;
            if (!sideDefeated)
            {
                if (battleRecord != null && battleRecord.ActionIndex == 0)
                {
                    Notify(EnumSceneNotifyType.RoundBegins, waveIndex.ToString(CultureInfo.InvariantCulture) +
                           StepSeparator + PlaybackRound.ToString(CultureInfo.InvariantCulture));
                    foreach (FightSprite unit in AllUnits())
                    {
                        unit.GetProperty(BattleUnitKeys.Slot4Uses).SetValue(1);
                        unit.GetProperty(BattleUnitKeys.Slot3Uses).SetValue(1);
                    }
                }
                StartStepTimer(BattleTimer.StepKind, StepDelay);
            }
        }
        if (paused)
            return;
        if (sideDefeated && nextWavePending)
        {
            nextWaveDelay -= deltaTime;
            if (nextWaveDelay <= 0f)
            {
                sideDefeated = false;
                nextWavePending = false;
                nextWaveDelay = NextWaveDelay;
                ResetSimulation();
                StartWave();
                BeginWaveAdvance();
            }
        }
        if (stepReady)
        {
            stepReady = false;
            PlayNextAction();
        }
        base.UpdateScene(deltaTime);
    }

    private void PlayNextAction()
    {
        if (battleRecord == null)
            return;
        Notify(EnumSceneNotifyType.StepBegins, waveIndex.ToString(CultureInfo.InvariantCulture) + StepSeparator +
               PlaybackRound.ToString(CultureInfo.InvariantCulture) + StepSeparator +
               battleRecord.ActionIndex.ToString(CultureInfo.InvariantCulture));
        BattleActionRecord action = battleRecord.NextAction(maxRounds);
        if (action == null || skipped)
            return;
        if (action.isEnd == 1)
        {
            Notify(EnumSceneNotifyType.BattleResult, victory);
            return;
        }
        int side = action.actorSide, position = action.actorSlot;
        FightSprite actor = GetUnit(side, position);
        if (actor == null)
        {
            // The record comes from this wave's simulation or from a checked
            // text, so this is a fault: refuse it rather than dereference an
            // empty place.
            LogUtil.LogError(InvalidActionText + side.ToString(CultureInfo.InvariantCulture) + "-" +
                             position.ToString(CultureInfo.InvariantCulture));
            return;
        }
        currentActor = actor;
        actorPlaying = true;
        actor.TakeTurn(BattleTurnCommand.Of(action));
    }

    // The round the playback is in, from 1: a round is one of the record's fights.
    public int PlaybackRound
    {
        get { return battleRecord != null ? battleRecord.RecordIndex + 1 : 0; }
    }

    private void StartStepTimer(int kind, float delay)
    {
        GameObject holder = new GameObject(kind == BattleTimer.IntroKind ? "IntroTimer" : "StepTimer");
        BattleTimer timer = holder.AddComponent<BattleTimer>();
        stepTimerCount++;
        if (kind == BattleTimer.IntroKind)
            timer.StartKind2(delay, this, stepTimerCount);
        else
            timer.StartKind1(delay, this, stepTimerCount);
        stepTimers.Add(timer);
        stepTimerIds.Add(timer.key);
    }

    public void OnStepTimerDone(int id)
    {
        DropTimer(id);
        stepReady = true;
    }

    public void OnIntroTimerDone(int id)
    {
        DropTimer(id);
        BeginPlayback();
        LogUtil.Log("The battle's intro is over");
    }

    private void DropTimer(int id)
    {
        int at = stepTimerIds.IndexOf(id);
        if (at < 0)
            return;
        BattleTimer timer = stepTimers[at];
        stepTimers.RemoveAt(at);
        stepTimerIds.RemoveAt(at);
        if (timer != null)
            Object.DestroyImmediate(timer.gameObject);
    }

    // The running step timers, oldest first.
    public List<BattleTimer> GetStepTimers()
    {
        return new List<BattleTimer>(stepTimers);
    }

    // ---- the units' events ----

    protected override void OnPropertyChanged(int key, object oldValue, object newValue)
    {
        if (key == PauseProperty && newValue is bool)
            paused = (bool)newValue;
    }

    protected override void OnSpriteNotify(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        FightSprite unit = sprite as FightSprite;
        if (unit == null)
            return;
        if (type == EnumSpriteNotifyType.TurnOver || type == EnumSpriteNotifyType.Died)
        {
            if (unit == currentActor)
            {
                actorDone = true;
                actorPlaying = false;
            }
            if (type == EnumSpriteNotifyType.TurnOver && unit != currentActor)
                return;
            CheckSideDefeated();
        }
        else if (type == EnumSpriteNotifyType.ModelFlag)
        {
            Notify(EnumSceneNotifyType.UnitFlag, unit);
        }
    }

    protected override void OnSpritePropertyChanged(BaseSprite sprite, int key, object oldValue, object newValue)
    {
        FightSprite unit = sprite as FightSprite;
        if (unit == null || key != BattleUnitKeys.Health || unit.Health > 0f)
            return;
        if (!unit.IsDefeated())
            unit.SetLifeState(1);
        Notify(EnumSceneNotifyType.UnitFell, unit);
        // The striker of a side's last fall plays its turn to its end (the
        // record holds the turn's remaining steps), and the side check ends
        // the battle once the fallen are down.
    }

    public void CheckSideDefeated()
    {
        if (!sideDefeated && (AllDown(0) || AllDown(1)))
        {
            sideDefeated = true;
            foreach (FightSprite unit in AllUnits())
            {
                unit.ClearActions();
                unit.SetInterrupted();
            }
            Notify(EnumSceneNotifyType.SideDefeated, victory);
        }
        if (sideDefeated && actorDone)
            actorDone = false;
    }

    // Empty places count as down; a dying unit is not down yet.
    private bool AllDown(int side)
    {
        foreach (FightSprite unit in units[side])
            if (unit != null && unit.GetLifeState() != 2)
                return false;
        return true;
    }

    // The tutorial scripting takes a step without time after the first
    // wave's build, each playback start and each round. Once the scene's
    // listeners have heard the battle's outcome, the variant shows its result.
    protected override void OnAfterNotify(EnumSceneNotifyType type, object data)
    {
        if (type == EnumSceneNotifyType.LevelLoaded || type == EnumSceneNotifyType.PlaybackBegins ||
            type == EnumSceneNotifyType.RoundBegins)
            StepTutorial();
        else if (type == EnumSceneNotifyType.BattleResult && data is bool)
            ShowResult((bool)data);
    }

    protected void StepTutorial()
    {
        StepTutorial(0f);
    }

    protected override void OnBeforeNotify(EnumSceneNotifyType type, object data)
    {
        if (type != EnumSceneNotifyType.SideDefeated)
            return;
        if (victory && HasMoreWaves())
            nextWavePending = true;
        else
            Notify(EnumSceneNotifyType.BattleResult, victory);
    }

    // ---- the variants' operations ----

    // The scene's battle setup of its kind, unless a test stands in its own
    // source; the source gets the scene and builds.
    public virtual void CreateDataSource()
    {
        dataSource = BattleSceneHooks.CreateDataSource != null ? BattleSceneHooks.CreateDataSource(this)
                                                              : CreateBattleSetup();
        if (dataSource != null)
            dataSource.Load(this);
    }

    // The setup of the scene's battle kind; the ordinary stage battle's here.
    public virtual BattleSetup CreateBattleSetup()
    {
        return new BattleSetup();
    }

    // The scene's battle setup; null while a test's own source stands in.
    public BattleSetup Setup
    {
        get { return dataSource as BattleSetup; }
    }

    // The guide steps of every non-zero id of a ',' list, for this scene.
    public void StartGuides(string idList)
    {
        StartGuides(idList, this, null);
    }

    // The guide steps of every non-zero id of a ',' list, each completing
    // through the callback; the battle is null outside a battle scene.
    public static void StartGuides(string idList, BattleScene battle, System.Action done)
    {
        if (string.IsNullOrEmpty(idList) || SkillActionHooks.StartGuide == null)
            return;
        foreach (string part in idList.Split(TriggerIdSeparator[0]))
        {
            int id;
            if (int.TryParse(part.Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out id) && id != 0)
                SkillActionHooks.StartGuide(id, battle, done, new object[0], 0);
        }
    }

    public virtual void SetUpCamera()
    {
        Output.SetUpCamera(false);
    }

    public const int BattleWindowId = 23;

    // The window the battle's floating numbers and labels appear in.
    public virtual EnumUIType PopupWindow
    {
        get { return (EnumUIType)BattleWindowId; }
    }

    public virtual void OpenBattleWindow()
    {
        Output.OpenWindowBeside(BattleWindowId, new object[0]);
    }

    public virtual void PublishBattle()
    {
    }

    public virtual void PlayMusic()
    {
        Output.PlaySound(MusicId);
    }

    public virtual bool IsSkipAllowed()
    {
        return false;
    }

    public virtual bool SkipToEnd()
    {
        return false;
    }

    public virtual void ShowResult(bool won)
    {
        Time.timeScale = 1.0f;
    }

    public virtual string GetSideName(int side)
    {
        return side == 1 ? PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName) : string.Empty;
    }

    // ---- side controllers ----

    // The low-hit-point threshold in percent that the side controllers test
    // their lead unit against; the scene keeps it at 0 or above. The battle
    // record keeps it.
    public static float LowHpThreshold
    {
        get { return BattleRecordManager.lowHitPointsPercent; }
        set { BattleRecordManager.lowHitPointsPercent = value; }
    }

    // The side controller a side's lead unit creates: the team skills.
    public virtual ISideBonus CreateSideController(int side)
    {
        return new SideSkillController(side);
    }

    // The lead units on the ground: on the first wave each creates its side's
    // controller, later leads get the kept one. A visible lead reads its team
    // skills from the record, never choosing them again.
    private void LinkSideControllers()
    {
        for (int side = 0; side < 2; side++)
        {
            FightSprite lead = FindLead(units[side]);
            if (lead == null)
                continue;
            if (waveIndex == 0 || sideControllers[side] == null)
            {
                lead.CreateSideBonus();
                sideControllers[side] = lead.sideBonus;
            }
            else
            {
                lead.AttachSideBonus(sideControllers[side]);
            }
        }
    }

    private static FightSprite FindLead(FightSprite[] side)
    {
        if (side != null)
            foreach (FightSprite unit in side)
                if (unit != null && unit.hasSideBonus)
                    return unit;
        return null;
    }

    // ---- reading ----

    public FightSprite GetUnit(int side, int slot)
    {
        if (units == null || side < 0 || side > 1 || units[side] == null || slot < 0 || slot >= Positions)
            return null;
        return units[side][slot];
    }

    public FightSprite GetActor(int position, int side)
    {
        return GetUnit(side, position);
    }

    public SpriteBattleData GetSimActor() { return simActor; }
    public FightSprite GetCurrentActor() { return currentActor; }
    public FightSprite[][] GetUnits() { return units; }
    public SpriteBattleData[][] GetSimGrid() { return simGrid; }
    public void SetVictory(bool value) { victory = value; }
    public bool IsVictory() { return victory; }
    public bool IsPlaying() { return playing; }
    public bool IsActorPlaying() { return actorPlaying; }
    public bool IsPaused() { return paused; }
    public int GetWaveNumber() { return waveIndex + 1; }
    public int GetRoundsSimulated() { return roundsSimulated; }
    public string GetBattleLog() { return battleLog; }
    public IBattleDataSource GetDataSource() { return dataSource; }

    public int GetWaveCount()
    {
        return dataSource != null && dataSource.Waves != null ? dataSource.Waves.Count : 0;
    }

    public bool HasMoreWaves()
    {
        return waveIndex < GetWaveCount() - 1;
    }

    public void StopPlayback() { HandOverResult(); }
    public void StartPlayback() { BeginPlayback(); }

    // The battle arguments a replay reads when it ends.
    public void SetRecordExtras(List<int> extras)
    {
        if (battleRecord == null)
            return;
        object[] args = new object[extras != null ? extras.Count : 0];
        for (int i = 0; i < args.Length; i++)
            args[i] = extras[i];
        battleRecord.SetBattleArgs(args);
    }

    public BattleRecordManager GetBattleRecord() { return battleRecord; }
    public int GetRoundLimit() { return maxRounds; }

    // The head bars of the living units, as the battle window's switch says.
    public void ApplyBars(bool shown)
    {
        if (units == null)
            return;
        foreach (FightSprite unit in AllUnits())
        {
            if (shown)
                unit.ShowHeadBar();
            else
                unit.HideHeadBar();
        }
    }

    // The battle window's continue: the scene stops waiting.
    public void Resume()
    {
        PropertyItem pause = GetProperty(PauseProperty);
        if (pause != null)
            pause.SetValue(false);
    }

    // The banner's title between waves: the name of the scene's record (a
    // stage scene's id is its stage's), empty without one.
    public virtual string GetBattleTitle()
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(SceneId, out record) && record.Name != null
             ? record.Name : string.Empty;
    }

    private IEnumerable<FightSprite> AllUnits()
    {
        for (int side = 0; side < 2; side++)
            if (units[side] != null)
                foreach (FightSprite unit in units[side])
                    if (unit != null)
                        yield return unit;
    }
}
