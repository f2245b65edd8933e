using System;
using System.Reflection;

// The classes of the scene objects, by the scenes that share them. The plain
// scenes and the battle scenes are built with the battle subsystem, which
// installs its classes here before the registry is filled; a class left null
// registers its scenes without a scene object.
public static class SceneClasses
{
    // Plain scenes.
    public static Type Login;            // scene 2
    public static Type Town;             // scene 3
    public static Type Scene6;
    public static Type Scene9;
    public static Type Scene14;

    // Battle scenes.
    public static Type SpecialStage;     // the three special stages of table 1010
    public static Type Stage;            // every other stage of table 1010
    public static Type EliteStage;       // table 1032
    public static Type ActivityOpening;  // stages 10511 and 10512 of table 1051
    public static Type Activity;         // every other stage of table 1051
    public static Type Tower;            // table 1048
    public static Type HiddenTower;      // table 1085
    public static Type Scene5;
    public static Type SharedBattle;     // scenes 11, 12 and 13
    public static Type Scene7;
    public static Type Scene8;
    public static Type Scene10;
    public static Type Scene16;
    public static Type TestBattle;       // the direct scene of the second launch variant

    // The scene object that lives across scene changes after login.
    public static Type WorldScene;

    // The tutorial driver the main behaviour keeps beside the current scene.
    public static Type TutorialDriverType;

    // The plain scenes' classes and the tutorial driver's, by their names,
    // where nothing was installed: they come with the battle subsystem,
    // which the framework does not name. A class that is not there stays null.
    public static void FindPlainScenes()
    {
        Login = Login ?? FindScene("StartScene");
        Town = Town ?? FindScene("MainScene");
        Scene6 = Scene6 ?? FindScene("WindowScene545");
        Scene9 = Scene9 ?? FindScene("WindowScene547");
        TutorialDriverType = TutorialDriverType ?? FindScene("TutorialDriver");
        InstallBattleScenes();
    }

    // The battle subsystem installs its battle classes itself; its installer
    // is found by name as the plain scenes are.
    private static void InstallBattleScenes()
    {
        Type installer = LoadedClasses.Find(BattleInstallerName, type => type.IsAbstract && type.IsSealed);
        MethodInfo install = installer == null
            ? null
            : installer.GetMethod("Install", BindingFlags.Public | BindingFlags.Static, null, Type.EmptyTypes, null);
        if (install != null)
            install.Invoke(null, null);
    }

    private const string BattleInstallerName = "BattleModeClasses";

    private static Type FindScene(string name)
    {
        return LoadedClasses.Find(name, type => typeof(BaseScene).IsAssignableFrom(type));
    }
}
