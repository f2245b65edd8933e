using System.Collections.Generic;
using System.Globalization;

// The root of the battle setups: the scene that owns it, three parameters no
// battle kind uses, and the build that Start runs.
public class BaseBattleSetup
{
    public BattleScene scene;
    private int m_ParamA;
    private int m_ParamB;
    private int m_ParamC;

    public int ParamA
    {
        get { return m_ParamA; }
        set { m_ParamA = value; }
    }

    public int ParamB
    {
        get { return m_ParamB; }
        set { m_ParamB = value; }
    }

    public int ParamC
    {
        get { return m_ParamC; }
        set { m_ParamC = value; }
    }

    public void SetParams(int a, int b, int c)
    {
        m_ParamA = a;
        m_ParamB = b;
        m_ParamC = c;
    }

    public virtual void Start()
    {
        Build();
    }

    public virtual void Stop()
    {
        ReleasePools();
    }

    public virtual bool GetSetupFlag()
    {
        return false;
    }

    public virtual void ReleasePools()
    {
    }

    public virtual void Build()
    {
    }
}

// Who fights an ordinary stage battle: the player's lineup as the team, the
// current stage's waves as the enemies, the stage's battle script, and every
// effect and model of every unit pooled before the first frame of the fight,
// so that nothing loads in the middle of it. It is the battle scene's data
// source: the scene builds its units from heroes and, wave after wave, from
// waves. A scene placement file can fill it too: each group a wave, the
// file's text the script. Main thread only; the whole build runs inside Start.
public class BattleSetup : BaseBattleSetup, IBattleDataSource, IPlacementTarget
{
    public const string PoolName = "Battle";
    // The script of the kinds whose stage names none: it starts no guide,
    // and, being the default, no fade either.
    public const string DefaultScript = "0";
    public const char ScriptSeparator = ',';
    public const char WaveSeparator = ',';
    public const int EffectPreload = 6;
    public const int ModelPreload = 1;
    public const int FirstEnemySlot = 7;
    public const int FirstHeroSlot = 1;
    public const float SecondTierBonus = 20f;
    public const float ThirdTierBonus = 40f;
    // From this tutorial progress on, a cleared stage plays its replay script.
    public const int ReplayScriptProgress = 10102;
    public const string NoStageText = "The battle's stage has no record: ";
    public const string BadEnemyText = "A wave names no enemy record: ";
    public const string BadHeroText = "The lineup names a hero without a record: ";

    public static readonly NexilEngine.Vector3 EnemyFacing = new NexilEngine.Vector3(0f, 180f, 0f);

    public List<BaseUnitInfo> heroes;
    public List<WaveInfo> waves;
    public string scriptIds;
    public List<string> effectNames;
    public List<string> modelNames;
    public BasePrototype stage;

    public BattleSetup()
    {
        heroes = new List<BaseUnitInfo>();
        waves = new List<WaveInfo>();
        effectNames = new List<string>();
        modelNames = new List<string>();
        scriptIds = string.Empty;
    }

    public BattleSetup(int a, int b, int c) : this()
    {
    }

    // ---- the scene's data source ----

    List<WaveInfo> IBattleDataSource.Waves
    {
        get { return waves; }
    }

    List<BaseUnitInfo> IBattleDataSource.SideOne
    {
        get { return heroes; }
    }

    // The scene gives itself to its new setup, which builds at once.
    void IBattleDataSource.Load(BattleScene owner)
    {
        scene = owner;
        Start();
    }

    void IBattleDataSource.Start()
    {
        StartBattleScript();
    }

    // ---- a scene placement file's target ----

    IPlacedUnit IPlacementTarget.CreateUnit()
    {
        return new BaseUnitInfo();
    }

    void IPlacementTarget.AddGroup(List<IPlacedUnit> units)
    {
        WaveInfo wave = new WaveInfo();
        foreach (IPlacedUnit unit in units)
            wave.units.Add((BaseUnitInfo)unit);
        waves.Add(wave);
    }

    string IPlacementTarget.SceneText
    {
        set { scriptIds = value ?? string.Empty; }
    }

    // ---- the build ----

    public override void ReleasePools()
    {
        if (PoolRegistry.Groups.Contains(PoolName))
            ObjectPoolHelper.Instance.DestroyPool(PoolName);
    }

    public override void Build()
    {
        BuildEnemyWaves();
        BuildHeroTeam();
        PreloadResources();
    }

    // The player's lineup by place; an empty place (id 0) gives no unit.
    public virtual void BuildHeroTeam()
    {
        FeatureManager518 lineup = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        List<long> ids = lineup != null ? lineup.GetLineup() : null;
        if (ids == null)
            return;
        HeroManager heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        for (int i = 0; i < ids.Count && i < BattleScene.Positions; i++)
        {
            long id = ids[i];
            if (id == 0)
                continue;
            BaseItemData entry = lineup.GetUnit(id);
            if (entry == null)
            {
                LogUtil.LogError(BadHeroText + id.ToString(CultureInfo.InvariantCulture));
                continue;
            }
            HeroUnitInfo info = new HeroUnitInfo();
            info.Init(entry.prototypeId);
            Place(info, 1, i);
            info.record = heroManager != null ? heroManager.GetHero(id) : null;
            info.heroId = id;
            heroes.Add(info);
        }
    }

    // The current stage's waves, the enemies raised by the tier's bonus, and
    // its script.
    public virtual void BuildEnemyWaves()
    {
        FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        int stageId = campaign != null ? campaign.selectedStage : 0;
        stage = FindStage(stageId);
        BuildStageWaves(stage, TierBonus(campaign));
        scriptIds = ChooseScript(campaign, stage as DungeonPrototype);
    }

    // Tiers 2 and 3 of a stage raise every enemy's two ratio values.
    public static float TierBonus(FeatureManager468 campaign)
    {
        int tier = campaign != null ? campaign.selectedGrade : 0;
        return tier == 2 ? SecondTierBonus : tier == 3 ? ThirdTierBonus : 0f;
    }

    // A cleared stage plays its replay script once the tutorial is past its
    // second stage; any other plays the stage's first script.
    private static string ChooseScript(FeatureManager468 campaign, DungeonPrototype record)
    {
        if (record == null)
            return string.Empty;
        FeatureManager420 progress = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        bool replay = campaign != null && campaign.IsSelectedStageCleared() && progress != null &&
                      progress.ServerValue >= ReplayScriptProgress;
        return (replay ? StageRecords.ReplayScript(record) : StageRecords.FirstScript(record)) ?? string.Empty;
    }

    protected static BasePrototype FindStage(int stageId)
    {
        BasePrototype record;
        if (stageId != 0 && PrototypeManager.Instance.RecordsById.TryGetValue(stageId, out record) &&
            StageRecords.IsStage(record))
            return record;
        LogUtil.LogError(NoStageText + stageId.ToString(CultureInfo.InvariantCulture));
        return null;
    }

    // One wave per wave text of the record, each a ',' list of enemy ids by
    // place (0 leaves the place empty).
    protected void BuildStageWaves(BasePrototype record, float bonus)
    {
        List<string> texts = record != null ? StageRecords.Waves(record) : null;
        if (texts == null)
            return;
        foreach (string text in texts)
            waves.Add(BuildWave(ParseIds(text), bonus));
    }

    // A piece that is no number is logged and leaves its place empty.
    public static List<int> ParseIds(string text)
    {
        List<int> ids = new List<int>();
        if (string.IsNullOrEmpty(text))
            return ids;
        foreach (string piece in text.Split(WaveSeparator))
        {
            int id;
            if (int.TryParse(piece.Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
            {
                ids.Add(id);
                continue;
            }
            LogUtil.LogError(BadEnemyText + piece);
            ids.Add(0);
        }
        return ids;
    }

    // The enemies of one wave by place, each backed by a new stage-enemy
    // record; an id no hero record has is logged and leaves its place empty.
    protected WaveInfo BuildWave(List<int> ids, float bonus)
    {
        WaveInfo wave = new WaveInfo();
        for (int j = 0; j < ids.Count && j < BattleScene.Positions; j++)
        {
            int id = ids[j];
            if (id == 0)
                continue;
            if (!IsUnitRecord(id))
            {
                LogUtil.LogError(BadEnemyText + id.ToString(CultureInfo.InvariantCulture));
                continue;
            }
            EnemyUnitInfo info = new EnemyUnitInfo();
            info.Init(id);
            Place(info, 0, j);
            StageEnemyItemData record = new StageEnemyItemData(info.slot, id);
            record.bonus = bonus;
            info.record = record;
            wave.units.Add(info);
        }
        return wave;
    }

    protected static bool IsUnitRecord(int prototypeId)
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(prototypeId, out record) && record is HeroPrototype;
    }

    // Side 1 stands in slots 1 to 6 facing ahead, side 0 in 7 to 12 facing
    // back; the scene gives each its stand point when it builds the unit.
    public static void Place(BaseUnitInfo info, int side, int index)
    {
        info.side = side;
        info.index = index;
        info.slot = index + (side == 1 ? FirstHeroSlot : FirstEnemySlot);
        info.rotation = side == 1 ? NexilEngine.Vector3.zero : EnemyFacing;
    }

    // ---- the pools ----

    // Every effect of every skill step of every unit, and every unit's model,
    // once each, heroes first; then the battle pool becomes current and gets
    // them all.
    public virtual void PreloadResources()
    {
        foreach (BaseUnitInfo info in heroes)
            CollectNames(info.prototype);
        foreach (WaveInfo wave in waves)
            foreach (BaseUnitInfo info in wave.units)
                CollectNames(info.prototype);
        PoolGroup pool = MakePoolCurrent();
        if (pool == null)
            return;
        foreach (string name in effectNames)
            ObjectPoolHelper.Instance.RegisterPrefab(pool, name, EffectPreload);
        foreach (string name in modelNames)
            ObjectPoolHelper.Instance.RegisterPrefab(pool, name, ModelPreload);
    }

    // Units made during a battle: the new names are prepared at once, ids
    // below 1 are skipped.
    public virtual void PreloadUnits(List<int> heroIds, List<int> enemyIds)
    {
        PoolGroup pool = MakePoolCurrent();
        if (pool == null)
            return;
        foreach (List<int> ids in new[] { heroIds, enemyIds })
        {
            if (ids == null)
                continue;
            foreach (int id in ids)
            {
                if (id < 1)
                    continue;
                HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(id);
                int effects = effectNames.Count;
                int models = modelNames.Count;
                CollectNames(hero);
                for (int i = effects; i < effectNames.Count; i++)
                    ObjectPoolHelper.Instance.RegisterPrefab(pool, effectNames[i], EffectPreload);
                for (int i = models; i < modelNames.Count; i++)
                    ObjectPoolHelper.Instance.RegisterPrefab(pool, modelNames[i], ModelPreload);
            }
        }
    }

    // A unit's effect names (every text of every script of every skill) and
    // its model name, each added once.
    private void CollectNames(HeroPrototype hero)
    {
        if (hero == null)
            return;
        foreach (int skillId in hero.SkillIds)
        {
            SkillPrototype skill = SkillSteps.Find(skillId);
            if (skill == null)
                continue;
            foreach (int scriptId in skill.Times)
            {
                BasePrototype found;
                ActionListPrototype script = PrototypeManager.Instance.RecordsById.TryGetValue(scriptId, out found)
                                                 ? found as ActionListPrototype : null;
                if (script == null)
                    continue;
                foreach (List<string> names in script.TextsByClass.Values)
                    foreach (string name in names)
                        AddOnce(effectNames, name);
            }
        }
        AddOnce(modelNames, hero.ModelName);
    }

    private static void AddOnce(List<string> names, string name)
    {
        if (!string.IsNullOrEmpty(name) && !names.Contains(name))
            names.Add(name);
    }

    private static PoolGroup MakePoolCurrent()
    {
        PoolGroup pool;
        if (!PoolRegistry.Groups.TryGet(PoolName, out pool))
            pool = ObjectPoolHelper.Instance.CreatePool(PoolName);
        if (pool != null)
            ObjectPoolHelper.Instance.SetCurrentPool(pool);
        return pool;
    }

    // ---- the battle script ----

    // The stage battle's script runs in its own scene, behind a fade.
    public virtual void StartBattleScript()
    {
        StartScript(scene, true);
    }

    // The guide steps of the script's ids and its battle triggers; a script
    // other than the default fades the screen in when asked to. An empty
    // script starts nothing.
    protected void StartScript(BattleScene target, bool fade)
    {
        if (string.IsNullOrEmpty(scriptIds))
            return;
        if (target != null)
        {
            target.StartGuides(scriptIds);
            target.AddTriggers(scriptIds);
        }
        if (fade && scriptIds != DefaultScript)
            (BattleSceneHooks.Output ?? new BattleSceneOutput()).FadeIn();
    }

    // The battle scene that is the game's current scene, for the kinds
    // whose script runs there.
    protected static BattleScene CurrentScene
    {
        get { return GameHost.Current != null ? GameHost.Current.SceneObject as BattleScene : null; }
    }
}

// What the setups read of the three stage tables' records: the wave texts,
// and of an ordinary stage its first and its replay script.
public static class StageRecords
{
    public static bool IsStage(BasePrototype record)
    {
        return record is DungeonPrototype || record is DungeonElitePrototype || record is ActiveDungeonPrototype;
    }

    public static List<string> Waves(BasePrototype record)
    {
        DungeonPrototype stage = record as DungeonPrototype;
        if (stage != null)
            return stage.Waves;
        DungeonElitePrototype elite = record as DungeonElitePrototype;
        if (elite != null)
            return elite.Waves;
        ActiveDungeonPrototype activity = record as ActiveDungeonPrototype;
        return activity != null ? activity.Waves : null;
    }

    public static string FirstScript(DungeonPrototype stage)
    {
        return stage.CaptionK;
    }

    public static string ReplayScript(DungeonPrototype stage)
    {
        return stage.CaptionL;
    }
}
