using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.Reflection;
using NexilEngine;

// Readies the code of the start-up's first frames while the game wakes up,
// before its first frame is drawn.
//
// The first frame starts every object of the first scene and draws it for
// the first time, and the loader's version lists run the configuration
// manager for the first time: each first call of a method loads and links
// its compiled code, or compiles it (an instantiation over a value type, a
// call into the engine), and those first calls made these frames the
// start-up's longest. Readied here, that work lands in the wake-up, which no
// drawn frame waits on. The walk is the player data's warm-up's: it follows
// the calls from the roots and asks the runtime for each method's entry
// point, running none of them, so no state of the game changes.
public static class StartupWarmUp
{
    // A bound on the wake-up's time (clock time): the start-up's roots are
    // readied in about 60 ms on two free cores, and in two to three times
    // that on a machine whose cores are all busy; one slower than the bound
    // leaves the rest to the first calls, as without the warm-up.
    public const double Milliseconds = 500.0;

    public const string LogText = "Start-up code readied: ";

    // The script methods the engine calls on an object of the scene.
    public static readonly string[] ScriptMethods = { "Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate" };

    // What the start-up's first frames run: the loader's frame and its
    // version lists, the device's report, and the script methods of each
    // class given (the objects of the first scene).
    public static List<MethodBase> Roots(IEnumerable<Type> sceneClasses)
    {
        List<MethodBase> roots = new List<MethodBase>();
        AddScriptMethods(roots, typeof(StartupLoader));
        roots.Add(Method(typeof(StartupLoader), "ReadVersionLists"));
        roots.Add(Method(typeof(LocalPushScheduler), "ReportDevice"));
        roots.Add(Method(typeof(GameMain), "OnSecondTick"));
        AddScriptMethods(roots, typeof(UISliderControl));
        AddScriptMethods(roots, typeof(UITextWidget));
        if (sceneClasses != null)
        {
            foreach (Type type in sceneClasses)
                AddScriptMethods(roots, type);
        }
        roots.RemoveAll(method => method == null);
        return roots;
    }

    // The classes of the scripts on the scene's objects, each once.
    public static List<Type> SceneScriptClasses()
    {
        List<Type> classes = new List<Type>();
        foreach (NexilEngine.Object found in NexilEngine.Object.FindObjectsOfType(typeof(MonoBehaviour)))
        {
            if (found == null)
                continue;
            Type type = found.GetType();
            if (!classes.Contains(type))
                classes.Add(type);
        }
        return classes;
    }

    // A version list of one entry, in the shape of the game's own. The walk
    // readies the game's code only; the platform's document reader has
    // images of its own, and loading and linking them on its first use was
    // most of what the loader's version-list step had left. Read once here
    // into an entry nothing keeps, that first use lands in the wake-up too.
    public const string SampleVersionList =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><Versions><Entry Id=\"1\" Name=\"Sample\" Type=\".xml\" " +
        "Folder=\"config\" Version=\"2\" FileKind=\"0\" Size=\"3\" /></Versions>";

    // Compiled code stays for the life of the process: the first wake-up of
    // the game readies it, a later one (another main behaviour in the same
    // process) finds it ready and walks nothing.
    private static bool s_Ran;

    public static bool Ran
    {
        get { return s_Ran; }
    }

    // The start-up's roots (with the script classes given), once a process:
    // true when this call readied them.
    public static bool RunOnce(IEnumerable<Type> sceneClasses)
    {
        if (s_Ran)
            return false;
        s_Ran = true;
        Run(Roots(sceneClasses), Milliseconds);
        ReadSampleVersionList();
        return true;
    }

    // The sample list's entries by id, read by the reader the loader reads
    // the game's lists with.
    public static Dictionary<int, ConfigVersionData> ReadSampleVersionList()
    {
        Dictionary<int, ConfigVersionData> entries = new Dictionary<int, ConfigVersionData>();
        ConfigVersionManager.ReadVersionList(SampleVersionList, entries);
        return entries;
    }

    // Readies the roots' code for at most the given time and says what it did.
    public static LoginDataWarmUp Run(IEnumerable<MethodBase> roots, double milliseconds)
    {
        long began = Stopwatch.GetTimestamp();
        LoginDataWarmUp walk = new LoginDataWarmUp(roots);
        walk.Step(milliseconds);
        double spent = (Stopwatch.GetTimestamp() - began) * 1000.0 / Stopwatch.Frequency;
        LogUtil.Log(string.Format(CultureInfo.InvariantCulture, "{0}{1} methods in {2:F1} ms{3}", LogText,
                                  walk.Readied.Count, spent, walk.Done ? string.Empty : ", the rest left to their first calls"));
        return walk;
    }

    private static void AddScriptMethods(List<MethodBase> roots, Type type)
    {
        foreach (string name in ScriptMethods)
            roots.Add(Method(type, name));
    }

    private static MethodBase Method(Type type, string name)
    {
        const BindingFlags Flags = BindingFlags.Instance | BindingFlags.Static | BindingFlags.Public | BindingFlags.NonPublic |
                                   BindingFlags.DeclaredOnly;
        for (Type at = type; at != null && at != typeof(MonoBehaviour); at = at.BaseType)
        {
            try
            {
                MethodInfo method = at.GetMethod(name, Flags, null, Type.EmptyTypes, null);
                if (method != null)
                    return method;
            }
            catch (AmbiguousMatchException)
            {
                return null;
            }
        }
        return null;
    }
}
