using System;
using System.Collections.Generic;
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

    private readonly List<NexilEngine.Object> m_Held = new List<NexilEngine.Object>();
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

    public int HeldCount
    {
        get { return m_Held.Count; }
    }

    // A loading screen's target: what an earlier one held is let go, and a
    // battle or town target has its prefabs read in the frames to come.
    public void Begin(int sceneId)
    {
        m_Held.Clear();
        m_TargetScene = sceneId;
        m_Paths = PathsOf(SceneTypeOf(sceneId));
        m_Next = m_Paths != null ? 0 : -1;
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

    // One prefab, once the collection is behind; false when nothing was read.
    public bool Step(int sceneId, bool collected)
    {
        if (sceneId != m_TargetScene || m_Next < 0 || !collected)
            return false;
        if (m_Next >= m_Paths.Length)
        {
            m_Next = -1;
            return false;
        }
        string path = m_Paths[m_Next++];
        NexilEngine.Object loaded = string.IsNullOrEmpty(path) ? null : LoadPrefab(path);
        if (loaded != null)
            m_Held.Add(loaded);
        return true;
    }
}
