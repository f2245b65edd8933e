using NexilEngine;

// The fight for a treasure fragment against another player's team: the
// contest's opponent names side 0, the outcome goes to the contest with the
// battle's log, the server's answer is the fight's go-ahead, and the
// fragment contest's result windows show the server's verdict. The contest
// may fight again in the same scene (Restart).
public class RivalBattleScene : SkippableBattleScene
{
    public const int Mode = 5;
    public const int WonWindow = 75;
    public const int LostWindow = 76;
    public const int ResultKind = 72;

    protected FeatureManager503 featureManager;
    protected bool preloadOnStart;

    public RivalBattleScene()
    {
        preloadOnStart = true;
    }

    public bool PreloadOnStart
    {
        get { return preloadOnStart; }
    }

    private NotificationHandler m_ReportAnswered;
    private NotificationHandler m_RequestRefused;

    // A report the server refused (its words are shown) plays on all the
    // same rather than wait for an answer that never comes; its result
    // shows the fight as not won.
    protected override void OnStart()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        m_ReportAnswered = notification => OnGoAhead();
        m_RequestRefused = notification =>
        {
            if (!playing && reported)
                OnGoAhead();
        };
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(FeatureManager503.ContestDoneNotification, m_ReportAnswered);
        center.AddObserver(NetProtocol.RequestFailedName, m_RequestRefused);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        if (m_ReportAnswered != null)
            center.RemoveObserver(FeatureManager503.ContestDoneNotification, m_ReportAnswered);
        if (m_RequestRefused != null)
            center.RemoveObserver(NetProtocol.RequestFailedName, m_RequestRefused);
        m_ReportAnswered = null;
        m_RequestRefused = null;
        base.OnRelease();
    }

    protected bool reported;

    public override BattleSetup CreateBattleSetup()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        RivalTeamBattleSetup setup = new RivalTeamBattleSetup();
        setup.preloadEnabled = preloadOnStart;
        return setup;
    }

    public override string GetSideName(int side)
    {
        if (side == 1)
            return base.GetSideName(side);
        if (side != 0)
            return string.Empty;
        FragmentOpponentInfo opponent = featureManager != null ? featureManager.GetSelectedOpponent() : null;
        return opponent != null && opponent.name != null ? opponent.name : string.Empty;
    }

    public override bool IsSkipAllowed()
    {
        return true;
    }

    public override int GetFirstSide()
    {
        return RankingBattleScene.PlayerSideFirst() ? 1 : 0;
    }

    public override void HandOverResult()
    {
        if (featureManager != null)
        {
            reported = true;
            featureManager.ReportContest(victory, battleLog + RankingBattleScene.ResultSeparator +
                                                  (victory ? RankingBattleScene.WonSuffix : RankingBattleScene.LostSuffix));
        }
        playing = false;
    }

    public override void PublishBattle()
    {
        RankingBattleScene.PublishTo(battleRecord, battleLog, victory, Mode);
    }

    // The window of the server's verdict: a fight the battle showed won but
    // the server did not take is shown as not won.
    public override void ShowResult(bool won)
    {
        object kind = (EnumUIType)ResultKind;
        if (featureManager != null && reported)
            won = featureManager.contestWon;
        if (won)
            Output.OpenWindow(WonWindow, true, new object[] { kind, featureManager != null ? featureManager.selectedFragmentId : 0 });
        else
            Output.OpenWindow(LostWindow, true, new object[] { kind });
        base.ShowResult(won);
    }

    // The contest's next fight in the same scene: a new setup without
    // pooling (the battle's pool is still there), its script, and the fight
    // simulated and reported on the units standing, which are not rebuilt.
    // The new setup's enemies are its first wave, whatever wave the scene had
    // come to.
    public void Restart()
    {
        preloadOnStart = false;
        AddProperty(PauseProperty, false);
        CreateDataSource();
        battleRecord = BattleRecordManager.Find();
        if (dataSource != null)
            dataSource.Start();
        BattleSettings.Instance.SuppressRandomOutcomes = false;
        ResetSimulation();
        waveIndex = -1;
        BeginWave();
        if (battleRecord != null)
            battleRecord.InitBattle();
        BuildSimGrid();
        Simulate();
        battleLog = battleRecord != null ? battleRecord.WriteRecord() : string.Empty;
        Debug.LogWarning(battleLog);
        HandOverResult();
        PublishBattle();
        Notify(EnumSceneNotifyType.WaveSimulated, waveIndex);
    }
}

// The special stages of the campaign: the current stage without its tier
// bonus, every wave going on by itself ten seconds after it was computed,
// and at the end a reward request of the stage's kind, or the town.
public class TimedStageBattleScene : StageBattleScene
{
    public const int WaveSeconds = 10;
    // Any countdown unit but milliseconds counts in seconds.
    private const int SecondsUnit = 0;

    private int m_WaveTimer = -1;

    protected override void OnStart()
    {
        playing = true;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        StopWaveTimer();
        base.OnRelease();
    }

    public override BattleSetup CreateBattleSetup()
    {
        return new PlainStageBattleSetup();
    }

    public override bool IsSkipAllowed()
    {
        return true;
    }

    // Nothing is reported; the wave goes on when its countdown posts the go-ahead.
    public override void HandOverResult()
    {
        StopWaveTimer();
        m_WaveTimer = CountDownManager.Instance.StartTimer(SecondsUnit, WaveSeconds,
            (sender, args) =>
            {
                m_WaveTimer = -1;
                NotificationCenter.Instance.PostNotification(BattleNotices.GoAhead, this, null);
            }, 0);
    }

    private void StopWaveTimer()
    {
        if (m_WaveTimer >= 0)
            CountDownManager.Instance.RemoveTimer(m_WaveTimer);
        m_WaveTimer = -1;
    }

    // The stage's reward request when its feature sends one; otherwise (and
    // without a stage record) back to the town.
    public override void ShowResult(bool won)
    {
        BasePrototype record;
        int stageId = campaign != null ? campaign.selectedStage : 0;
        DungeonPrototype stage = PrototypeManager.Instance.RecordsById.TryGetValue(stageId, out record)
                                     ? record as DungeonPrototype : null;
        bool sent = stage != null && BattleModeHooks.SpecialStageReward != null &&
                    BattleModeHooks.SpecialStageReward(stage, won);
        if (!sent)
            Output.ChangeScene(SceneRegistry.TownScene);
        Time.timeScale = 1.0f;
    }
}

// A floor of the tower challenge: the floor's enemies, its outcome checked
// against the floor's condition by the challenge, and the challenge's result
// windows.
public class ListBattleScene : BattleScene556
{
    public const int DefaultMusic = 1031202;
    public const int WonWindow = 159;
    public const int LostWindow = 160;
    // The result windows show the challenge's current floor.
    public const int ResultKind = 1;

    protected FeatureManager534 featureManager;
    private readonly GoAheadOnNotice m_GoAheadOnRewards = new GoAheadOnNotice(FeatureManager534.RewardRefresh);

    // The fight plays once the server has taken its result: the reward
    // answer goes ahead (observed before the first wave reports it).
    protected override void OnStart()
    {
        featureManager = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        m_GoAheadOnRewards.Start(this);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        m_GoAheadOnRewards.Stop();
        base.OnRelease();
    }

    public override BattleSetup CreateBattleSetup()
    {
        return new AltListedEnemyBattleSetup();
    }

    public override void PlayMusic()
    {
        TowerPrototype floor = featureManager != null ? featureManager.stage : null;
        int sound = floor != null ? floor.SoundId : 0;
        Output.PlaySound(sound != 0 ? sound : DefaultMusic);
    }

    // The rounds fought, the share of the team's hit points lost and the
    // units lost, with the outcome.
    public override void HandOverResult()
    {
        if (featureManager != null)
        {
            int rounds = battleRecord != null ? battleRecord.RecordCount : roundsSimulated;
            float lost = battleRecord != null ? battleRecord.side1HitPointsLost : 0f;
            float atStart = battleRecord != null ? battleRecord.side1HitPointsAtStart : 0f;
            // An empty team lost no share of nothing.
            float ratio = atStart > 0f ? (float)((double)lost / atStart) : 0f;
            featureManager.SendStageResult(rounds, ratio, battleRecord != null ? battleRecord.side1UnitsLost : 0, victory);
        }
        playing = false;
    }

    public override void ShowResult(bool won)
    {
        Output.CloseAllWindows();
        if (!won)
            Output.PlayEffect(CampaignBattle.DefeatEffect);
        Output.OpenWindow(won ? WonWindow : LostWindow, true, new object[] { ResultKind });
        base.ShowResult(won);
    }
}
