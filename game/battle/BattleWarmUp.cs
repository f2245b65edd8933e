using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using NexilEngine;

// The fixed prefabs a scene's start loads, read from disk ahead in the
// loading screen's quiet frames instead of inside the scene's start frame: a
// battle's (its overlay, the units' head bars, the main camera, the battle
// window most kinds open), and the town's window group (the city's hub,
// whose read was 3-4 ms of the frame that opens it). Nothing is
// instantiated, so the scene starts exactly as it would have, only with the
// reads done. One prefab a frame, once the screen's unused-asset collection
// is behind (it would drop them); they are held until the next loading
// screen, so that the level change's collection keeps them. Main thread only.
//
// The same frames ready the scene's code: its scene class's methods, those
// of the script classes on the prefabs read, and what they call. Their first
// calls (loading and linking the compiled code, compiling what has none)
// were most of the two frames that start a battle the first time, some 500
// methods in the start's own frame, 20-30 ms; readied, the start only runs
// them. Readying runs none of them, so no state of the game changes.
public class BattleWarmUp
{
    public static readonly string[] PrefabPaths =
    {
        BattleScene.BattlePrefabPath,
        SpriteHeadBar.PrefabPath,
        CameraManager.MainCameraPrefab,
        UIWindowPaths.Get((EnumUIType)BattleScene.BattleWindowId),
    };

    public static readonly string[] TownPrefabPaths = { UIWindowPaths.Get((EnumUIType)MainScene.WindowGroup) };

    // A quiet frame's time for the code (clock time), in at most so many
    // frames: the screen's frames take about a millisecond and a prefab's
    // read up to four, and the frames that do more stay fewer than half of
    // the screen's, so that a typical frame of the way into the scene stays
    // as short as it was.
    public const double CodeMillisecondsPerFrame = 8.0;
    public const int MostCodeFrames = 6;

    public const string CodeLogText = "Scene code readied: ";

    private readonly List<NexilEngine.Object> m_Held = new List<NexilEngine.Object>();
    // The target's code walk; null once let go (the count's end), so that
    // the level change's collection does not walk its reflection objects.
    private LoginDataWarmUp m_Code;
    private int m_CodeSteps;
    // The current target's prefabs, and the next one's index; -1: nothing
    // to read for the current target.
    private string[] m_Paths = PrefabPaths;
    private int m_Next = -1;
    private int m_TargetScene;

    // The type whose scene object the scene id makes; null for none.
    public Func<int, Type> SceneTypeOf = DefaultSceneTypeOf;

    // How one prefab path is read; the resource loader's by default.
    public Func<string, NexilEngine.Object> LoadPrefab = path => ResourceLoader.Instance.Load(path);

    public static Type DefaultSceneTypeOf(int sceneId)
    {
        SceneInfo info = SceneRegistry.Instance.Get(sceneId);
        return info != null ? info.SceneType : null;
    }

    // What the target's scene code walk starts from; the scene class's own
    // methods by default.
    public Func<Type, List<MethodBase>> CodeRootsOf = SceneCodeRoots;

    public int HeldCount
    {
        get { return m_Held.Count; }
    }

    // The walk under way; null when there is none.
    public LoginDataWarmUp Code
    {
        get { return m_Code; }
    }

    // The scene's methods, from its own class up to the base scene: the
    // scene manager calls its start and notifications through the base, and
    // an override is named by no call.
    public static List<MethodBase> SceneCodeRoots(Type scene)
    {
        List<MethodBase> roots = new List<MethodBase>();
        for (Type at = scene; at != null && typeof(BaseScene).IsAssignableFrom(at); at = at.BaseType)
            AddDeclaredMethods(roots, at);
        return roots;
    }

    // The methods of the script classes on the prefab and its children, each
    // class once, from the class up to the engine's behaviour: the engine
    // calls their messages, and the windows' managers their overrides.
    public static List<MethodBase> ScriptCodeRoots(GameObject prefab)
    {
        List<MethodBase> roots = new List<MethodBase>();
        if (prefab == null)
            return roots;
        HashSet<Type> seen = new HashSet<Type>();
        foreach (MonoBehaviour behaviour in prefab.GetComponentsInChildren<MonoBehaviour>(true))
        {
            for (Type at = behaviour != null ? behaviour.GetType() : null; at != null && at != typeof(MonoBehaviour);
                 at = at.BaseType)
            {
                if (seen.Add(at))
                    AddDeclaredMethods(roots, at);
            }
        }
        return roots;
    }

    // A loading screen's target: what an earlier one held is let go, and a
    // battle or town target has its prefabs read in the frames to come.
    public void Begin(int sceneId)
    {
        m_Held.Clear();
        m_TargetScene = sceneId;
        Type scene = SceneTypeOf(sceneId);
        m_Paths = PathsOf(scene);
        m_Next = m_Paths != null ? 0 : -1;
        m_Code = m_Paths != null ? new LoginDataWarmUp(CodeRootsOf(scene)) : null;
        m_CodeSteps = 0;
    }

    // The screen's count is over: the code walk is let go where it stands
    // (what is left is readied by the first calls).
    public void End()
    {
        if (m_Code == null)
            return;
        LoginDataWarmUp code = m_Code;
        m_Code = null;
        string rest = code.Done ? string.Empty : ", the rest left to their first calls";
        LogUtil.Log(string.Format(CultureInfo.InvariantCulture, "{0}{1} methods in {2} frames{3}", CodeLogText,
                                  code.Readied.Count, m_CodeSteps, rest));
    }

    // The prefabs a scene of the type starts with; null for none known.
    public static string[] PathsOf(Type scene)
    {
        if (scene == null)
            return null;
        if (typeof(BattleScene).IsAssignableFrom(scene))
            return PrefabPaths;
        return typeof(MainScene).IsAssignableFrom(scene) ? TownPrefabPaths : null;
    }

    // The code for a frame's time, before the collection too (compiled code
    // stays), then one prefab once the collection is behind, its scripts'
    // code added to the walk; false when no prefab was read.
    public bool Step(int sceneId, bool collected)
    {
        if (sceneId != m_TargetScene)
            return false;
        StepCode();
        if (m_Next < 0 || !collected)
            return false;
        if (m_Next >= m_Paths.Length)
        {
            m_Next = -1;
            return false;
        }
        string path = m_Paths[m_Next++];
        NexilEngine.Object loaded = string.IsNullOrEmpty(path) ? null : LoadPrefab(path);
        if (loaded != null)
        {
            m_Held.Add(loaded);
            if (m_Code != null)
                m_Code.Add(ScriptCodeRoots(loaded as GameObject));
        }
        return true;
    }

    private void StepCode()
    {
        if (m_Code == null || m_Code.Done || m_CodeSteps >= MostCodeFrames)
            return;
        m_Code.Step(CodeMillisecondsPerFrame);
        m_CodeSteps++;
    }

    private static void AddDeclaredMethods(List<MethodBase> roots, Type type)
    {
        const BindingFlags Flags = BindingFlags.Instance | BindingFlags.Static | BindingFlags.Public |
                                   BindingFlags.NonPublic | BindingFlags.DeclaredOnly;
        roots.AddRange(type.GetMethods(Flags));
        roots.AddRange(type.GetConstructors(Flags));
    }
}
