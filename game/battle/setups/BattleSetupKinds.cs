using System.Collections.Generic;

// The boss battle (the battle soul's): one fixed boss in place 1, the lineup
// with its attack raised by the event's boost (the percentage its manager
// keeps, five for every boost bought); pooled only when asked to. Which boss
// fights follows the current official event: the first while the battle
// soul's own event (1105001) runs, the second otherwise.
public class BossBattleSetup : BattleSetup
{
    public const int FirstBossKind = 1105001;
    public const int FirstBoss = 10196281;
    public const int SecondBoss = 10199999;
    public const int BossIndex = 1;

    public bool preloadEnabled;

    public BossBattleSetup()
    {
        preloadEnabled = true;
    }

    public BossBattleSetup(int a, int b, int c) : this()
    {
    }

    // The second boss without the official events' manager.
    public static int BossPrototype()
    {
        OfficialEventsManager events = ManagerRegistry.Instance.GetManager<OfficialEventsManager>();
        return events != null && events.currentEventId == FirstBossKind ? FirstBoss : SecondBoss;
    }

    // The battle soul event's boost percentage; 0 without the event's manager.
    public static float BonusPercent()
    {
        ChallengeEventManager soul = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        return soul != null ? soul.scaledInt2 : 0f;
    }

    public override void BuildEnemyWaves()
    {
        WaveInfo wave = new WaveInfo();
        int id = BossPrototype();
        EnemyUnitInfo info = new EnemyUnitInfo();
        info.Init(id);
        Place(info, 0, BossIndex);
        if (IsUnitRecord(id))
            info.record = new UnitItemData528(info.slot, id);
        wave.units.Add(info);
        waves.Add(wave);
        scriptIds = DefaultScript;
    }

    public override void BuildHeroTeam()
    {
        base.BuildHeroTeam();
        float factor = (float)((double)BonusPercent() / 100.0);
        foreach (BaseUnitInfo info in heroes)
        {
            HeroUnitInfo hero = info as HeroUnitInfo;
            if (hero != null)
                hero.bonusFactor = factor;
        }
    }

    public override void PreloadResources()
    {
        if (preloadEnabled)
            base.PreloadResources();
    }

    public override void StartBattleScript()
    {
        StartScript(scene, false);
    }
}

// The tower challenge's battles: one wave from the enemy list of one of its
// two records, the selected record (the timed entry) first, the current
// floor second.
public class ListedEnemyBattleSetup : BattleSetup
{
    public FeatureManager534 listSource;

    public ListedEnemyBattleSetup()
    {
    }

    public ListedEnemyBattleSetup(int a, int b, int c)
    {
    }

    protected virtual BasePrototype ListRecord()
    {
        return listSource != null ? listSource.selectedStage : null;
    }

    public override void BuildEnemyWaves()
    {
        listSource = ManagerRegistry.Instance.GetManager<FeatureManager534>();
        waves.Add(BuildWave(EnemyIds(ListRecord()), 0f));
        scriptIds = DefaultScript;
    }

    // A floor and a hidden floor keep their enemies as one id list.
    public static List<int> EnemyIds(BasePrototype record)
    {
        TowerPrototype floor = record as TowerPrototype;
        if (floor != null)
            return floor.Waves;
        HideTowerPrototype hidden = record as HideTowerPrototype;
        return hidden != null ? hidden.Waves : new List<int>();
    }

    public override void StartBattleScript()
    {
        StartScript(CurrentScene, false);
    }
}

public class AltListedEnemyBattleSetup : ListedEnemyBattleSetup
{
    public AltListedEnemyBattleSetup()
    {
    }

    public AltListedEnemyBattleSetup(int a, int b, int c)
    {
    }

    protected override BasePrototype ListRecord()
    {
        return listSource != null ? listSource.stage : null;
    }
}

// The elite stages (the second stage table): their waves without a tier bonus.
public class SecondStageBattleSetup : BattleSetup
{
    public SecondStageBattleSetup()
    {
    }

    public SecondStageBattleSetup(int a, int b, int c)
    {
    }

    protected virtual int StageId(FeatureManager468 campaign)
    {
        return campaign.selectedElite;
    }

    public override void BuildEnemyWaves()
    {
        FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        stage = FindStage(campaign != null ? StageId(campaign) : 0);
        BuildStageWaves(stage, 0f);
        scriptIds = DefaultScript;
    }

    public override void StartBattleScript()
    {
        StartScript(CurrentScene, false);
    }
}

// The activity stages (the third stage table).
public class ThirdStageBattleSetup : SecondStageBattleSetup
{
    public ThirdStageBattleSetup()
    {
    }

    public ThirdStageBattleSetup(int a, int b, int c)
    {
    }

    protected override int StageId(FeatureManager468 campaign)
    {
        return campaign.selectedDungeon;
    }
}

// A recorded fight: both teams from the unit snapshots of the battle record,
// each unit on the place its snapshot names.
public class SnapshotBattleSetup : BattleSetup
{
    public const int PlaceKey = 100097;
    public const int PrototypeKey = 100098;
    public const string BadSnapshotText = "A unit snapshot names no place or no record";

    public BattleRecordManager snapshotSource;

    public SnapshotBattleSetup()
    {
    }

    public SnapshotBattleSetup(int a, int b, int c)
    {
    }

    // The record loads the fight it was handed first, so that its snapshots
    // are the fight's.
    public override void Build()
    {
        snapshotSource = BattleRecordManager.Find();
        if (snapshotSource != null && !string.IsNullOrEmpty(snapshotSource.replayText))
            snapshotSource.LoadRecord(snapshotSource.replayText);
        base.Build();
    }

    public override void BuildEnemyWaves()
    {
        WaveInfo wave = new WaveInfo();
        if (snapshotSource != null)
            foreach (BattleUnitSnapshot snapshot in snapshotSource.GetUnits(0))
                AddUnit(wave.units, snapshot, 0);
        waves.Add(wave);
        scriptIds = DefaultScript;
    }

    public override void BuildHeroTeam()
    {
        if (snapshotSource != null)
            foreach (BattleUnitSnapshot snapshot in snapshotSource.GetUnits(1))
                AddUnit(heroes, snapshot, 1);
    }

    // A snapshot without a place in 0 to 5 or a record is logged and left out.
    private static void AddUnit(List<BaseUnitInfo> units, BattleUnitSnapshot snapshot, int side)
    {
        int index = ReadInt(snapshot, PlaceKey);
        int id = ReadInt(snapshot, PrototypeKey);
        if (index < 0 || index >= BattleScene.Positions || !IsUnitRecord(id))
        {
            LogUtil.LogError(BadSnapshotText);
            return;
        }
        SnapshotUnitInfo info = new SnapshotUnitInfo();
        info.snapshot = snapshot;
        info.Init(id);
        Place(info, side, index);
        info.record = new StageEnemyItemData(info.slot, id);
        units.Add(info);
    }

    private static int ReadInt(BattleUnitSnapshot snapshot, int key)
    {
        PropertyItem item;
        return snapshot.intProperties.TryGetValue(key, out item) && item.Value is int ? (int)item.Value : -1;
    }

    public override void StartBattleScript()
    {
        StartScript(CurrentScene, false);
    }
}

// Another player's team as the enemies: the viewed lineup's heroes by place,
// each backed by that player's own record; pooled only when asked to.
public class RivalTeamBattleSetup : BattleSetup
{
    public bool preloadEnabled;

    public RivalTeamBattleSetup()
    {
        preloadEnabled = true;
    }

    public RivalTeamBattleSetup(int a, int b, int c) : this()
    {
    }

    public override void BuildEnemyWaves()
    {
        WaveInfo wave = new WaveInfo();
        FeatureManager519 rival = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        List<long> ids = rival != null ? rival.GetLineup() : null;
        for (int i = 0; ids != null && i < ids.Count && i < BattleScene.Positions; i++)
        {
            long id = ids[i];
            if (id == 0)
                continue;
            BaseItemData record = rival.GetUnit(id);
            if (record == null)
            {
                LogUtil.LogError(BadHeroText + id.ToString(System.Globalization.CultureInfo.InvariantCulture));
                continue;
            }
            HeroUnitInfo info = new HeroUnitInfo();
            info.record = record;
            info.Init(record.prototypeId);
            Place(info, 0, i);
            info.heroId = id;
            wave.units.Add(info);
        }
        waves.Add(wave);
        scriptIds = DefaultScript;
    }

    public override void PreloadResources()
    {
        if (preloadEnabled)
            base.PreloadResources();
    }

    public override void StartBattleScript()
    {
        StartScript(CurrentScene, false);
    }
}

// The current stage without its tier bonus, always with its first script,
// which runs without the fade.
public class PlainStageBattleSetup : BattleSetup
{
    public PlainStageBattleSetup()
    {
    }

    public PlainStageBattleSetup(int a, int b, int c)
    {
    }

    public override void BuildEnemyWaves()
    {
        FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        stage = FindStage(campaign != null ? campaign.selectedStage : 0);
        BuildStageWaves(stage, 0f);
        DungeonPrototype record = stage as DungeonPrototype;
        scriptIds = record != null ? StageRecords.FirstScript(record) ?? string.Empty : string.Empty;
    }

    public override void StartBattleScript()
    {
        StartScript(scene, false);
    }
}

// The tutorial's fixed battle: the fixed stage's enemies and one fixed hero,
// none of whom can fall, no lineup and no pool.
public class ScriptedBattleSetup : BattleSetup
{
    public const int ScriptedStage = 10109998;
    public const int HeroPrototypeId = 1042101;
    public const long HeroId = 10431;
    public const int HeroIndex = 1;
    // The tutorial's own start puts the hero manager in this mode.
    public const int ScriptMode = 10;
    public const float Unbeatable = 1.0e9f;

    public ScriptedBattleSetup()
    {
    }

    public ScriptedBattleSetup(int a, int b, int c)
    {
    }

    public override void Build()
    {
        BuildEnemyWaves();
        AddFixedHero();
    }

    public override void BuildEnemyWaves()
    {
        BasePrototype record = FindStage(ScriptedStage);
        BuildStageWaves(record, 0f);
        foreach (WaveInfo wave in waves)
            foreach (BaseUnitInfo info in wave.units)
                info.record.SetAttribute(0, BattleUnitKeys.Health, Unbeatable);
        HeroManager heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        DungeonPrototype stageRecord = record as DungeonPrototype;
        if (stageRecord != null && heroManager != null && heroManager.entryMode == ScriptMode)
            scriptIds = StageRecords.FirstScript(stageRecord) ?? string.Empty;
    }

    private void AddFixedHero()
    {
        if (!IsUnitRecord(HeroPrototypeId))
        {
            LogUtil.LogError(BadHeroText + HeroId.ToString(System.Globalization.CultureInfo.InvariantCulture));
            return;
        }
        HeroUnitInfo info = new HeroUnitInfo();
        info.Init(HeroPrototypeId);
        Place(info, 1, HeroIndex);
        HeroItemData record = HeroItemData.CreateWithId((int)HeroId, HeroPrototypeId);
        record.SetAttribute(0, BattleUnitKeys.Health, Unbeatable);
        info.record = record;
        info.heroId = HeroId;
        heroes.Add(info);
        HeroManager heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroManager == null)
            return;
        heroManager.PutHero(HeroId, record);
        heroManager.leadHeroId = HeroId;
    }

    public override void StartBattleScript()
    {
        StartScript(CurrentScene, false);
    }
}
