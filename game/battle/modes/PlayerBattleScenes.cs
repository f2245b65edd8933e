using System.Globalization;

// The battle against the opponent of the ranking lists (scene 7).
public class RankingBattleScene : SkippableBattleScene
{
    public const int Music = 103189;
    public const int Mode = 6;
    public const int WonWindow = 75;
    public const int LostWindow = 76;
    public const int ResultKind = 73;
    public const string ResultSeparator = "|";
    public const string WonSuffix = "won";
    public const string LostSuffix = "lost";
    public const string MismatchTip = "The battle shown differs from the battle reported";

    protected RankingManager rankingManager;
    protected bool reportedVictory;
    private NotificationHandler m_ChallengeAnswered;

    // The ranking manager's handler of the challenge's answer tells of it
    // by the challenge-changed notification: that is the fight's go-ahead,
    // as a campaign manager's answer is a stage fight's.
    protected override void OnStart()
    {
        rankingManager = ManagerRegistry.Instance.GetManager<RankingManager>();
        m_ChallengeAnswered = notification => OnGoAhead();
        NotificationCenter.Instance.AddObserver(RankingManager.ChallengeChangedNotification, m_ChallengeAnswered);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (m_ChallengeAnswered != null)
            NotificationCenter.Instance.RemoveObserver(RankingManager.ChallengeChangedNotification, m_ChallengeAnswered);
        m_ChallengeAnswered = null;
        base.OnRelease();
    }

    public override BattleSetup CreateBattleSetup()
    {
        return new RivalTeamBattleSetup();
    }

    public override void PlayMusic()
    {
        Output.PlaySound(Music);
    }

    public override bool IsSkipAllowed()
    {
        return true;
    }

    public override string GetSideName(int side)
    {
        if (side == 0)
        {
            string name;
            return rankingManager != null && rankingManager.TryGetCurrentName(out name) && name != null ? name : string.Empty;
        }
        return base.GetSideName(side);
    }

    // The player's side acts first unless the viewed team is stronger.
    public override int GetFirstSide()
    {
        return PlayerSideFirst() ? 1 : 0;
    }

    public static bool PlayerSideFirst()
    {
        return GameUtil.ComputeTeamFightValue() >= TeamFightValue.OfSecondTeam();
    }

    public override void HandOverResult()
    {
        reportedVictory = victory;
        if (rankingManager != null)
            rankingManager.RequestChallenge(victory, battleLog + ResultSeparator + (victory ? WonSuffix : LostSuffix));
        playing = false;
    }

    public override void PublishBattle()
    {
        PublishTo(battleRecord, battleLog, victory, Mode);
    }

    // The fight handed over for a replay: its text, its outcome and the scene kind.
    public static void PublishTo(BattleRecordManager record, string log, bool won, int mode)
    {
        if (record == null)
            return;
        record.replayText = log;
        record.replayFlag = won;
        record.replayKind = mode;
    }

    public override void ShowResult(bool won)
    {
        Output.OpenWindow(won ? WonWindow : LostWindow, true, new object[] { (EnumUIType)ResultKind });
        if (won != reportedVictory)
        {
            if (Output.DebugSwitch)
                Output.ShowMessageBox("shown " + won.ToString(CultureInfo.InvariantCulture) + ", reported " +
                                      reportedVictory.ToString(CultureInfo.InvariantCulture));
            else
                Output.ShowTip(MismatchTip);
        }
        base.ShowResult(won);
    }
}

// The battle against the viewed player's lineup (scene 8).
public class PlayerLineupBattleScene : SkippableBattleScene
{
    public const int Mode = 7;
    public const int WonWindow = 102;
    public const int LostWindow = 101;
    public const int ResultKind = 95;

    protected FeatureManager519 viewedLineup;

    protected override void OnStart()
    {
        viewedLineup = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        base.OnStart();
    }

    public override BattleSetup CreateBattleSetup()
    {
        return new RivalTeamBattleSetup();
    }

    public override string GetSideName(int side)
    {
        if (side == 0)
            return viewedLineup != null ? viewedLineup.NameText : string.Empty;
        return base.GetSideName(side);
    }

    public override int GetFirstSide()
    {
        return RankingBattleScene.PlayerSideFirst() ? 1 : 0;
    }

    public override void HandOverResult()
    {
        if (BattleModeHooks.LineupResult != null)
            BattleModeHooks.LineupResult(viewedLineup != null ? viewedLineup.ValueB : 0, victory);
        playing = false;
    }

    public override void PublishBattle()
    {
        RankingBattleScene.PublishTo(battleRecord, battleLog, victory, Mode);
    }

    public override void ShowResult(bool won)
    {
        Output.OpenWindow(won ? WonWindow : LostWindow, true, new object[] { (EnumUIType)ResultKind });
        base.ShowResult(won);
    }
}

// The battle-soul battle (scene 10): shown, or only simulated and reported.
public class BattleSoulBattleScene : SkippableBattleScene
{
    public const int Music = 1031202;
    public const int ResultWindow = 127;

    // The battle soul event, which the fight's damage is reported to.
    protected ChallengeEventManager soulManager;
    protected bool firstRun;

    public BattleSoulBattleScene()
    {
        firstRun = true;
    }

    public bool FirstRun
    {
        get { return firstRun; }
    }

    private NotificationHandler m_ChallengeAnswered;
    private NotificationHandler m_RequestRefused;

    // The event's answer to the fight's damage is the shown fight's
    // go-ahead, as the ranking's answer is a rival fight's; a fight whose
    // report the player gave up on, or the server refused (its words are
    // shown), plays on all the same rather than wait for an answer that
    // never comes. A fight that only simulates is never started, so it
    // waits for nothing.
    protected override void OnStart()
    {
        soulManager = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        m_ChallengeAnswered = notification => OnGoAhead();
        m_RequestRefused = OnRequestRefused;
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(ChallengeEventManager.ChallengeAnswered, m_ChallengeAnswered);
        center.AddObserver(ChallengeEventManager.ChallengeAbandoned, m_ChallengeAnswered);
        center.AddObserver(NetProtocol.RequestFailedName, m_RequestRefused);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        if (m_ChallengeAnswered != null)
        {
            center.RemoveObserver(ChallengeEventManager.ChallengeAnswered, m_ChallengeAnswered);
            center.RemoveObserver(ChallengeEventManager.ChallengeAbandoned, m_ChallengeAnswered);
        }
        if (m_RequestRefused != null)
            center.RemoveObserver(NetProtocol.RequestFailedName, m_RequestRefused);
        m_ChallengeAnswered = null;
        m_RequestRefused = null;
        base.OnRelease();
    }

    // Only while the fight's report waits for its answer.
    private void OnRequestRefused(Notification notification)
    {
        if (!playing && soulManager != null && !soulManager.challengeAnswered)
            OnGoAhead();
    }

    // A run that only simulates pools nothing.
    public override BattleSetup CreateBattleSetup()
    {
        BossBattleSetup setup = new BossBattleSetup();
        setup.preloadEnabled = firstRun;
        return setup;
    }

    public override void PlayMusic()
    {
        Output.PlaySound(Music);
    }

    public override bool IsSkipAllowed()
    {
        return true;
    }

    public override void HandOverResult()
    {
        soulManager = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        long damage = battleRecord != null ? (long)System.Math.Floor(battleRecord.damageTaken[0][1]) : 0L;
        if (soulManager != null)
            soulManager.RequestChallenge(damage);
        playing = false;
    }

    public override void ShowResult(bool won)
    {
        Output.OpenWindow(ResultWindow, true, new object[] { battleRecord != null ? battleRecord.totalDamage[1] : 0f });
        base.ShowResult(won);
    }

    // Simulates and reports the battle without building a visible unit.
    public void SimulateOnly()
    {
        firstRun = false;
        if (GetProperty(PauseProperty) == null)
            AddProperty(PauseProperty, false);
        else
            GetProperty(PauseProperty).SetValue(false);
        CreateDataSource();
        battleRecord = BattleRecordManager.Find();
        if (dataSource != null)
            dataSource.Start();
        BeginWave();
        if (battleRecord != null)
            battleRecord.InitBattle();
        BuildSimGrid();
        Simulate();
        battleLog = battleRecord != null ? battleRecord.WriteRecord() : string.Empty;
        NexilEngine.Debug.LogWarning(battleLog);
        HandOverResult();
        Notify(EnumSceneNotifyType.WaveSimulated, waveIndex);
    }
}

// A recorded battle played back (scenes 11 to 13): no simulation, no report
// and no go-ahead; the record's outcome is the outcome.
public class ReplayBattleScene : SkippableBattleScene
{
    // The windows mode 7 may open from a record's first extra value; a record
    // that comes from the server names no other.
    public static readonly int[] ReplayWindows = { 66, 72, 73, 75, 76, 101, 102, 127 };

    protected override void OnStart()
    {
        playing = true;
        base.OnStart();
    }

    // The setup loads the handed-over text before it builds the teams from
    // its snapshots; a text the record refuses leaves nothing to play.
    public override BattleSetup CreateBattleSetup()
    {
        return new SnapshotBattleSetup();
    }

    public override void StartWave()
    {
        BeginWave();
        BuildUnits();
        victory = battleRecord != null && battleRecord.replayFlag;
        Notify(EnumSceneNotifyType.WaveSimulated, waveIndex);
    }

    public override void HandOverResult()
    {
    }

    public override string GetSideName(int side)
    {
        return battleRecord != null ? battleRecord.GetSideName(side) ?? string.Empty : string.Empty;
    }

    public override bool IsSkipAllowed()
    {
        return true;
    }

    private int Extra(int index)
    {
        object[] args = battleRecord != null ? battleRecord.battleArgs : null;
        return args != null && index < args.Length && args[index] is int ? (int)args[index] : 0;
    }

    public override void ShowResult(bool won)
    {
        int mode = battleRecord != null ? battleRecord.replayKind : 0;
        switch (mode)
        {
            case 5:
                if (Extra(0) == 1 || Extra(1) == 1)
                    Output.GoToScene(SceneRegistry.TownScene, 66, null);
                else
                    Output.GoToScene(SceneRegistry.TownScene, 72, Extra(2));
                break;
            case 6:
                Output.GoToScene(SceneRegistry.TownScene, 73, null);
                break;
            case 7:
                // The window type comes from the record, which may come from
                // the server: only a known result window is opened.
                if (System.Array.IndexOf(ReplayWindows, Extra(0)) >= 0)
                    Output.GoToScene(SceneRegistry.TownScene, Extra(0), null);
                else
                    LogUtil.LogError("A replay names an unknown window: " + Extra(0).ToString(CultureInfo.InvariantCulture));
                break;
            case 9:
                Output.ChangeScene(SceneRegistry.TownScene);
                break;
        }
        base.ShowResult(won);
    }
}
