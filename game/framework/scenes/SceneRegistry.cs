using System;
using System.Collections.Generic;

// Every place the player can be in, by scene id: the engine scene to load and
// the class of its scene object. Filled once at start-up (the fixed scenes by
// the main behaviour, the table scenes by TableScenes once the configuration
// is loaded); the first registration of an id wins. Main thread only.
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
}
