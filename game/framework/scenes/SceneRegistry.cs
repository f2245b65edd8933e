using System;
using System.Collections.Generic;
using System.Globalization;

// Every place the player can be in, by scene id: the engine scene to load and
// the class of its scene object. Filled once at start-up (the fixed scenes by
// the main behaviour, the table scenes once the configuration is loaded); the
// first registration of an id wins. Main thread only.
public class SceneRegistry
{
    public const int LoginScene = 2;
    public const int TownScene = 3;
    public const int LoadingScene = 4;
    public const int StartupScene = 15;

    public const string FirstSceneName = "Scene1";
    public const string StartupSceneName = "Startup";
    public const string LoginSceneName = "Login";
    public const string TownSceneName = "Town";
    public const string LoadingSceneName = "Loading";
    public const string BattleSceneName = "Battle";
    public const string ArenaSceneName = "Arena";
    public const string WorldBossSceneName = "WorldBoss";
    public const string GuildSceneName = "Guild";

    // The stages of table 1010 that the special-stage class drives.
    public const int SpecialStageA = 10109999;
    public const int SpecialStageB = 10106666;
    public const int SpecialStageC = 10108888;
    // The stages of table 1051 that the opening activity class drives.
    public const int ActivityOpeningA = 10511;
    public const int ActivityOpeningB = 10512;

    public const int StageTable = 1010;
    public const int EliteStageTable = 1032;
    public const int ActivityTable = 1051;
    public const int TowerTable = 1048;
    public const int HiddenTowerTable = 1085;

    private static SceneRegistry s_Instance;

    private Dictionary<int, SceneInfo> m_Scenes = new Dictionary<int, SceneInfo>();

    public static SceneRegistry Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new SceneRegistry();
            return s_Instance;
        }
    }

    public static void Release()
    {
        if (s_Instance == null)
            return;
        s_Instance.m_Scenes.Clear();
        s_Instance.m_Scenes = null;
        s_Instance = null;
    }

    public void Register(int id, string resourceName, Type sceneType, object extra)
    {
        if (!m_Scenes.ContainsKey(id))
            m_Scenes.Add(id, new SceneInfo(resourceName, sceneType, extra));
    }

    public void Unregister(int id)
    {
        m_Scenes.Remove(id);
    }

    public SceneInfo Get(int id)
    {
        SceneInfo info;
        m_Scenes.TryGetValue(id, out info);
        return info;
    }

    public string GetResourceName(int id)
    {
        SceneInfo info = Get(id);
        return info != null ? info.ResourceName : null;
    }

    public bool Contains(int id)
    {
        return m_Scenes.ContainsKey(id);
    }

    // A registered scene that is a fight: every scene but the fixed plain
    // ones (the first scene, start-up, login, town and loading) and the
    // arena, world boss and guild scenes.
    public bool IsBattleScene(int id)
    {
        if (!Contains(id))
            return false;
        switch (id)
        {
            case 1:
            case StartupScene:
            case LoginScene:
            case TownScene:
            case LoadingScene:
            case 6:
            case 9:
            case 14:
                return false;
            default:
                return true;
        }
    }

    public void RegisterFixedScenes()
    {
        Register(1, FirstSceneName, null, null);
        Register(StartupScene, StartupSceneName, null, null);
        Register(LoginScene, LoginSceneName, SceneClasses.Login, null);
        Register(TownScene, TownSceneName, SceneClasses.Town, null);
        Register(LoadingScene, LoadingSceneName, null, null);
    }

    // A table that is not loaded registers nothing. The tables come first,
    // so a table record under one of the fixed ids 5 to 14 keeps the table's
    // entry.
    public void RegisterTableScenes()
    {
        PrototypeManager tables = PrototypeManager.Instance;
        foreach (KeyValuePair<int, DungeonPrototype> record in tables.GetTable<DungeonPrototype>(StageTable))
        {
            int id = record.Key;
            bool special = id == SpecialStageA || id == SpecialStageB || id == SpecialStageC;
            Register(id, Text(record.Value.SceneParam), special ? SceneClasses.SpecialStage : SceneClasses.Stage, null);
        }
        foreach (KeyValuePair<int, DungeonElitePrototype> record in tables.GetTable<DungeonElitePrototype>(EliteStageTable))
            Register(record.Key, Text(record.Value.SceneParam), SceneClasses.EliteStage, null);
        foreach (KeyValuePair<int, ActiveDungeonPrototype> record in tables.GetTable<ActiveDungeonPrototype>(ActivityTable))
        {
            int id = record.Key;
            bool opening = id == ActivityOpeningA || id == ActivityOpeningB;
            Register(id, Text(record.Value.SceneParam), opening ? SceneClasses.ActivityOpening : SceneClasses.Activity,
                     null);
        }
        foreach (KeyValuePair<int, TowerPrototype> record in tables.GetTable<TowerPrototype>(TowerTable))
            Register(record.Key, record.Value.SceneParam, SceneClasses.Tower, null);
        foreach (KeyValuePair<int, HideTowerPrototype> record in tables.GetTable<HideTowerPrototype>(HiddenTowerTable))
            Register(record.Key, record.Value.SceneParam, SceneClasses.HiddenTower, null);

        Register(5, BattleSceneName, SceneClasses.Scene5, null);
        Register(11, BattleSceneName, SceneClasses.SharedBattle, null);
        Register(6, ArenaSceneName, SceneClasses.Scene6, null);
        Register(7, BattleSceneName, SceneClasses.Scene7, null);
        Register(13, BattleSceneName, SceneClasses.SharedBattle, null);
        Register(8, BattleSceneName, SceneClasses.Scene8, null);
        Register(12, BattleSceneName, SceneClasses.SharedBattle, null);
        Register(9, WorldBossSceneName, SceneClasses.Scene9, null);
        Register(10, BattleSceneName, SceneClasses.Scene10, null);
        Register(14, GuildSceneName, SceneClasses.Scene14, null);
        Register(16, BattleSceneName, SceneClasses.Scene16, null);
    }

    private static string Text(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }
}
