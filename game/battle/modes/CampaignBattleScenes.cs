using System.Collections.Generic;
using System.Globalization;

// The battles of the campaign: each reads its content from its feature
// manager, plays that content's music, reports the outcome to the manager
// and opens its result window.
public static class CampaignBattle
{
    public const int StageKind = 1;
    public const int EliteKind = 2;
    public const int DungeonKind = 3;
    public const int WonWindow = 26;
    public const int LostWindow = 27;
    public const int DefeatEffect = 109429;
    public const int FirstStage = 10101;
    public const int SecondStage = 10102;
    public const float FirstStageThreshold = 25.0f;

    // The music of a stage, elite, dungeon or tower floor record; 0 when it has none.
    public static int MusicOf(int recordId)
    {
        BasePrototype record;
        if (!PrototypeManager.Instance.RecordsById.TryGetValue(recordId, out record))
            return 0;
        DungeonPrototype stage = record as DungeonPrototype;
        if (stage != null)
            return stage.SoundId;
        DungeonElitePrototype elite = record as DungeonElitePrototype;
        if (elite != null)
            return elite.SoundId;
        ActiveDungeonPrototype dungeon = record as ActiveDungeonPrototype;
        if (dungeon != null)
            return dungeon.SoundId;
        TowerPrototype floor = record as TowerPrototype;
        if (floor != null)
            return floor.SoundId;
        HideTowerPrototype hiddenFloor = record as HideTowerPrototype;
        return hiddenFloor != null ? hiddenFloor.SoundId : 0;
    }

    public static void PlayMusic(BattleSceneOutput output, int recordId)
    {
        int music = MusicOf(recordId);
        output.PlaySound(music != 0 ? music : BattleScene.MusicId);
    }

    public static object Kind(int kind)
    {
        return new object[] { kind };
    }
}

// The battle of a campaign stage (registered for every stage).
public class StageBattleScene : SkippableBattleScene
{
    public const int TutorialWindow = 154;

    protected FeatureManager468 campaign;
    protected bool stageCleared;
    private int m_GoAheadTimer = -1;

    protected override void OnStart()
    {
        campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        if (campaign != null && campaign.selectedStage == CampaignBattle.FirstStage)
            LowHpThreshold = CampaignBattle.FirstStageThreshold;
        stageCleared = campaign != null && campaign.IsSelectedStageCleared();
        base.OnStart();
    }

    protected override void OnRelease()
    {
        LowHpThreshold = 0f;
        if (m_GoAheadTimer >= 0)
            CountDownManager.Instance.RemoveTimer(m_GoAheadTimer);
        m_GoAheadTimer = -1;
        base.OnRelease();
    }

    public override void PlayMusic()
    {
        CampaignBattle.PlayMusic(Output, campaign != null ? campaign.selectedStage : 0);
    }

    public override bool IsSkipAllowed()
    {
        return stageCleared;
    }

    // The first stage's win hands a guided player straight to the act
    // window, where the tutorial's next step waits; a player whose tutorial
    // is over sees the victory window and its rewards as after every stage.
    private static bool TutorialRunning()
    {
        FeatureManager420 tutorial = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        return tutorial != null && !tutorial.Finished;
    }

    private static int TutorialValue()
    {
        FeatureManager420 tutorial = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        return tutorial != null ? tutorial.ServerValue : 0;
    }

    // Before the first stage is reported the battle is the tutorial's: no
    // request goes out and the scene gives itself the go-ahead.
    public override void HandOverResult()
    {
        if (TutorialValue() < CampaignBattle.FirstStage)
        {
            m_GoAheadTimer = CountDownManager.Instance.StartTimer(CountDownTimeData.Milliseconds, 10,
                (sender, args) =>
                {
                    m_GoAheadTimer = -1;
                    NotificationCenter.Instance.PostNotification(BattleNotices.GoAhead, this, null);
                }, 0);
            return;
        }
        RequestStageBattle(victory, waveIndex + 1);
        playing = false;
    }

    protected virtual void RequestStageBattle(bool won, int waves)
    {
        if (campaign != null)
            campaign.RequestStageBattle(won, waves);
    }

    public override void ShowResult(bool won)
    {
        Output.CloseAllWindows();
        if (won)
        {
            if (SceneId != CampaignBattle.FirstStage || !TutorialRunning() ||
                (campaign != null && campaign.IsStageCleared(CampaignBattle.SecondStage, 1)))
                Output.OpenWindow(CampaignBattle.WonWindow, false, CampaignBattle.Kind(CampaignBattle.StageKind));
            else
                Output.GoToScene(SceneRegistry.TownScene, TutorialWindow, null);
        }
        else
        {
            Output.OpenWindow(CampaignBattle.LostWindow, true, CampaignBattle.Kind(CampaignBattle.StageKind));
            Output.PlayEffect(CampaignBattle.DefeatEffect);
        }
        FeatureManager420 tutorial = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        if (tutorial != null && tutorial.ServerValue <= 0)
            tutorial.ServerValue = CampaignBattle.FirstStage;
        base.ShowResult(won);
    }
}

// The base of the dungeon and elite battles.
public class CampaignBattleScene : BattleScene
{
    protected FeatureManager468 campaign;

    protected override void OnStart()
    {
        campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        base.OnStart();
    }

    protected virtual void RequestDungeonBattle(bool won, int waves, int score)
    {
        if (campaign != null)
            campaign.RequestDungeonBattle(won, waves, score);
    }

    protected virtual void RequestEliteBattle(bool won, int waves)
    {
        if (campaign != null)
            campaign.RequestEliteBattle(won, waves);
    }

    protected void ShowCampaignResult(bool won, int kind)
    {
        Output.CloseAllWindows();
        if (won)
        {
            Output.OpenWindow(CampaignBattle.WonWindow, true, CampaignBattle.Kind(kind));
        }
        else
        {
            Output.OpenWindow(CampaignBattle.LostWindow, true, CampaignBattle.Kind(kind));
            Output.PlayEffect(CampaignBattle.DefeatEffect);
        }
    }
}

public class DungeonBattleScene : CampaignBattleScene
{
    public override BattleSetup CreateBattleSetup()
    {
        return new ThirdStageBattleSetup();
    }

    public override void PlayMusic()
    {
        CampaignBattle.PlayMusic(Output, campaign != null ? campaign.selectedDungeon : 0);
    }

    public override void HandOverResult()
    {
        RequestDungeonBattle(victory, waveIndex + 1, 0);
        playing = false;
    }

    public override void ShowResult(bool won)
    {
        ShowCampaignResult(won, CampaignBattle.DungeonKind);
        base.ShowResult(won);
    }
}

public class EliteBattleScene : CampaignBattleScene
{
    public override BattleSetup CreateBattleSetup()
    {
        return new SecondStageBattleSetup();
    }

    public override void PlayMusic()
    {
        CampaignBattle.PlayMusic(Output, campaign != null ? campaign.selectedElite : 0);
    }

    public override void HandOverResult()
    {
        RequestEliteBattle(victory, waveIndex + 1);
        playing = false;
    }

    public override void ShowResult(bool won)
    {
        ShowCampaignResult(won, CampaignBattle.EliteKind);
        base.ShowResult(won);
    }
}

// The boss of a scored dungeon: five rounds a wave, a shown score that grows
// with the damage dealt to the boss, and a report scored by that damage.
public class DungeonBossBattleScene : SkippableBattleScene
{
    public const int BossRounds = 5;
    public const int BossPosition = 4;
    public const int ResultWindow = 28;
    public const int ScoreCapRecord = 1019289;
    // Any countdown unit but milliseconds counts in seconds.
    private const int SecondsUnit = 0;

    protected FeatureManager468 campaign;
    public IDamageDisplay damageDisplay;
    // The battle window's remaining-rounds panel, which this scene's round
    // limit gets.
    public NexilEngine.Component roundsPanel;
    protected FightSprite boss;
    protected readonly List<int> thresholds = new List<int>();
    protected readonly List<int> bonuses = new List<int>();
    protected int shownDamage;
    private int m_ShowTimer = -1;

    protected override void OnStart()
    {
        campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        maxRounds = BossRounds;
        foreach (BossDamageBonusPrototype record in
                 PrototypeManager.Instance.GetList<BossDamageBonusPrototype>(BossDamageBonusPrototype.Table))
        {
            thresholds.Add(record.Threshold);
            bonuses.Add(record.Bonus);
        }
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (m_ShowTimer >= 0)
            CountDownManager.Instance.RemoveTimer(m_ShowTimer);
        m_ShowTimer = -1;
        base.OnRelease();
    }

    public override BattleSetup CreateBattleSetup()
    {
        return new ThirdStageBattleSetup();
    }

    public override void PlayMusic()
    {
        CampaignBattle.PlayMusic(Output, campaign != null ? campaign.selectedDungeon : 0);
    }

    public override bool IsSkipAllowed()
    {
        return true;
    }

    // The shown score: a tenth of the damage plus the bonus of the last
    // threshold reached.
    public int ScoreFor(int damage)
    {
        int reached = -1;
        for (int i = 0; i < thresholds.Count; i++)
            if (thresholds[i] <= damage)
                reached = i;
        return reached < 0 ? damage / 10 : damage / 10 + bonuses[reached];
    }

    public override void UpdateScene(float deltaTime)
    {
        if (boss == null)
            boss = GetUnit(0, BossPosition);
        if (damageDisplay != null && boss != null)
        {
            int damage = (int)System.Math.Floor((float)boss.GetProperty(BattleUnitKeys.MaxHealth).Value -
                                                (float)boss.GetProperty(BattleUnitKeys.Health).Value);
            if (damage != shownDamage)
            {
                damageDisplay.SetTexts(damage.ToString(CultureInfo.InvariantCulture),
                                       ScoreFor(damage).ToString(CultureInfo.InvariantCulture));
                shownDamage = damage;
            }
        }
        base.UpdateScene(deltaTime);
    }

    public override void ShowResult(bool won)
    {
        Output.OpenWindow(ResultWindow, true, null);
        base.ShowResult(won);
    }

    // The score cap is the first float value of its hero configuration record.
    public static float ScoreCap()
    {
        BasePrototype record;
        HeroPrototype hero = PrototypeManager.Instance.RecordsById.TryGetValue(ScoreCapRecord, out record)
            ? record as HeroPrototype : null;
        return hero != null ? hero.BaseHp : float.MaxValue;
    }

    public override void HandOverResult()
    {
        float score = battleRecord != null ? (int)battleRecord.damageTaken[0][BossPosition] : 0;
        score = System.Math.Min(score, ScoreCap());
        RequestDungeonBattle(true, 1, (int)score);
        playing = false;
    }

    protected virtual void RequestDungeonBattle(bool won, int waves, int score)
    {
        if (campaign != null)
            campaign.RequestDungeonBattle(won, waves, score);
    }

    // As the plain skip, except that a losing unit whose recorded damage is
    // below its maximum survives with what the record says; with a survivor
    // the result shows a second later.
    protected int survivors;

    public override bool SkipToEnd()
    {
        survivors = 0;
        if (!base.SkipToEnd())
            return false;
        if (survivors > 0)
        {
            bool won = victory;
            m_ShowTimer = CountDownManager.Instance.StartTimer(SecondsUnit, 1,
                (sender, args) =>
                {
                    m_ShowTimer = -1;
                    ShowResult(won);
                }, 0);
        }
        return true;
    }

    // A losing unit whose recorded damage is below its maximum survives.
    protected override bool Survives(bool losing, float maxHealth, float recordedDamage)
    {
        if (!losing)
            return true;
        if (recordedDamage >= maxHealth)
            return false;
        survivors++;
        return true;
    }
}

// The base of the battles that open the battle window with an argument.
public class BattleScene556 : BattleScene
{
    public override void OpenBattleWindow()
    {
        Output.OpenWindowBeside(BattleWindowId, new object[] { true });
    }
}

// The battle of a timed entry of the tower challenge (the hidden floors):
// the entry's enemies, its outcome sent as the entry's choice.
public class TimedEntryBattleScene : BattleScene556
{
    public const int WonWindow = 159;
    public const int LostWindow = 160;
    public const int ResultKind = 2;

    protected FeatureManager534 sequence;
    private readonly GoAheadOnNotice m_GoAheadOnRewards = new GoAheadOnNotice(FeatureManager534.RewardRefresh);

    // The fight plays once the server has taken the entry's outcome: its
    // reward answer goes ahead.
    protected override void OnStart()
    {
        sequence = ManagerRegistry.Instance.GetManager<FeatureManager534>();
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
        return new ListedEnemyBattleSetup();
    }

    public override void PlayMusic()
    {
        CampaignBattle.PlayMusic(Output, sequence != null ? sequence.GetCurrentStageId() : 0);
    }

    public override void HandOverResult()
    {
        SendEntryChoice(victory);
        playing = false;
    }

    protected virtual void SendEntryChoice(bool won)
    {
        if (sequence != null)
            sequence.SendEntryChoice(won);
    }

    public override void ShowResult(bool won)
    {
        if (!won)
            Output.PlayEffect(CampaignBattle.DefeatEffect);
        Output.OpenWindow(won ? WonWindow : LostWindow, true, new object[] { ResultKind });
        base.ShowResult(won);
    }
}

// The battle the tutorial drives (scene 5): its actions are played by the
// tutorial's battle actions, and it neither reports nor shows a result.
public class ScriptedBattleScene : BattleScene556
{
    public const int ScriptedRounds = 5;

    protected override void OnStartFinished()
    {
        base.OnStartFinished();
        NotificationCenter.Instance.PostNotification(BattleModeHooks.ScriptedBattleStarted, this, null);
    }

    public override BattleSetup CreateBattleSetup()
    {
        return new ScriptedBattleSetup();
    }

    public override void SetUpCamera()
    {
        Output.SetUpCamera(true);
    }

    public override void HandOverResult()
    {
    }

    public override void ShowResult(bool won)
    {
    }

    // The tutorial moves the playback to the recorded round of the value.
    public void SetRecordValue(int value)
    {
        if (battleRecord != null)
            battleRecord.RecordIndex = value;
    }

    // The next recorded action, played by the given unit with the given skill.
    public void PlayScriptedAction(SkillItem skill, FightSprite unit)
    {
        if (battleRecord == null || unit == null)
            return;
        BattleActionRecord action = battleRecord.NextAction(ScriptedRounds);
        currentActor = unit;
        unit.UseSkillAt(skill != null ? skill.slot : -1, action != null && action.isEnd != 1
                                                        ? BattleTurnCommand.Of(action) : new BattleTurnCommand());
    }
}
