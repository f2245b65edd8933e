using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// What the two launch variants share: the start-up done at once instead of
// over frames, and the shorter list of managers they start, for starting
// straight into scene 5.
public static class LaunchVariants
{
    public const int DirectScene = 5;
    public const int StageRecordId = 10109998;
    public const string LoadingResourceName = "Loading";
    public const string DirectSceneResourceName = "BattleTest";
    public const int ModeA = 10;
    public const int ModeB = 11;

    // Of these, the names of features the game has no manager for yet
    // (rows of the seam table) are left out until the full list holds them.
    private static readonly string[] s_First =
    {
        "FeatureManager371", "ServerManager", "RewardCenterManager", "CountDownManager",
    };

    private static readonly string[] s_Left =
    {
        "LimitLevelsRewardManager", "LimitLevelsVipRewardManager", "OfficialEventsManager", "PlayerEffectManager",
        "HeroSkinManager", "FeatureManager385", "TimedRewardManager", "FeatureManager538", "LoginManager",
    };

    // Sets the launch mode on the feature manager that holds it, before the
    // direct scene opens. Null until that manager exists: nothing is set.
    public static Action<int> SetLaunchMode;

    public static string[] ReducedManagerNames()
    {
        List<string> names = new List<string>();
        foreach (string name in s_First)
            if (Array.IndexOf(GameMain.ManagerClassNames, name) >= 0)
                names.Add(name);
        foreach (string name in GameMain.ManagerClassNames)
            if (Array.IndexOf(s_First, name) < 0 && Array.IndexOf(s_Left, name) < 0)
                names.Add(name);
        return names.ToArray();
    }

    // The whole start-up at once, up to the managers and the running state;
    // registerDirectScene puts scene 5 in the registry.
    internal static void LoadAtOnce(GameMain main, Action registerDirectScene)
    {
        ConfigVersionManager.Instance.readers = new ConfigReaders();
        ConfigVersionManager.Instance.LoadVersionList(false);
        PrototypeManager.Instance.LoadAllTables(0, StartupLoader.TableSlices[StartupLoader.TableSlices.Length - 1]);
        PrototypeManager.Instance.State = PrototypeManager.StateLoaded;
        SoundPrototype.ConnectSoundManager();
        SoundManager.Instance.Init();
        TextManager.Instance.Load();
        // The scene classes come before the scenes that name them, as in
        // the main behaviour's start-up: scene 5's test battle class is one.
        SceneClasses.FindPlainScenes();
        SceneRegistry.Instance.Register(SceneRegistry.LoadingScene, LoadingResourceName, null, null);
        registerDirectScene();
        main.StartManagers(ReducedManagerNames());
        main.MakePoolHolder();
        main.gameState = GameMain.StateRunning;
    }

    internal static void SetMode(int mode)
    {
        if (SetLaunchMode != null)
            SetLaunchMode(mode);
    }

    // Variant A's scene 5: the scene named by the stage record's scene field.
    internal static string StageSceneName()
    {
        DungeonPrototype stage = PrototypeManager.Instance.GetPrototype<DungeonPrototype>(StageRecordId);
        return stage != null ? stage.SceneParam.ToString(CultureInfo.InvariantCulture) : null;
    }
}

// Starts straight into scene 5, named by the stage record.
public class GameMainVariantA : GameMain
{
    protected override void Init()
    {
        ApplyUiScale();
        LaunchVariants.LoadAtOnce(this, () =>
            SceneRegistry.Instance.Register(LaunchVariants.DirectScene, LaunchVariants.StageSceneName(), null, null));
        LaunchVariants.SetMode(LaunchVariants.ModeA);
        ChangeScene(LaunchVariants.DirectScene);
    }
}

// Starts straight into scene 5, the battle's test variant, once it starts.
public class GameMainVariantB : GameMain
{
    protected override void Init()
    {
        ApplyUiScale();
        LaunchVariants.LoadAtOnce(this, () =>
            SceneRegistry.Instance.Register(LaunchVariants.DirectScene, LaunchVariants.DirectSceneResourceName,
                                            SceneClasses.TestBattle, null));
    }

    private void Start()
    {
        LaunchVariants.SetMode(LaunchVariants.ModeB);
        ChangeSceneByState(LaunchVariants.DirectScene);
    }
}
