using System;
using System.Collections;
using NexilEngine;

// Placed in every level that hosts a scene object: once the level has
// loaded, it has the main behaviour make the scene object of the current
// scene id, makes it the current scene, hands it this level's scene view
// and starts it. A scene id without a scene class leaves no scene object.
// A battle's start is spread: its ground (the overlay, the camera, the
// setup) starts with the level, its fight (the window, the script, the
// first wave built and computed) in the frame after the level switch's
// collection, since with the level's wake-up or with the collection in one
// frame it would make that frame a hitch. The loading screen stays up until
// then (LoadingWindow); a battle level loaded without it starts at once.
public class SceneEntry : MonoBehaviour
{
    // Frames a battle's fight waits at most for the collection after the switch.
    public const int MostFramesForTheCollection = 8;

    void Start()
    {
        IGameHost main = GameHost.Current;
        if (main == null)
            return;
        BaseScene scene = main.CreateSceneObject(main.SceneId);
        // A scene object the change did not release (a level loaded without
        // a scene change) would keep listening.
        BaseScene previous = main.SceneObject;
        if (previous != null && !ReferenceEquals(previous, scene))
            previous.Release();
        main.SceneObject = scene;
        if (scene == null)
            return;
        scene.SceneId = main.SceneId;
        scene.View = FindView(gameObject);
        // Spread only behind the loading screen kept over the level (a level
        // loaded straight, without it, starts its battle at once).
        BattleScene battle = scene as BattleScene;
        if (battle != null && NexilEngine.Object.FindObjectOfType(typeof(LoadingWindow)) != null)
            battle.SpreadStart();
        scene.Start();
        if (battle != null && battle.StartPending)
            StartCoroutine(FinishAfterTheCollection(battle));
    }

    // The whole collection after the level switch counts as one of the
    // runtime's full collections.
    private IEnumerator FinishAfterTheCollection(BattleScene battle)
    {
        int collections = GC.CollectionCount(GC.MaxGeneration);
        for (int i = 0; i < MostFramesForTheCollection && GC.CollectionCount(GC.MaxGeneration) == collections; i++)
            yield return null;
        yield return null;
        battle.FinishStart();
    }

    // Whether the scene of the id starts after its level: a battle's.
    public static bool StartsLate(int sceneId)
    {
        Type type = BattleWarmUp.DefaultSceneTypeOf(sceneId);
        return type != null && typeof(BattleScene).IsAssignableFrom(type);
    }

    // The first component of the object that is a scene view; null for none.
    public static ISceneView FindView(GameObject owner)
    {
        Component[] components = owner.GetComponents(typeof(MonoBehaviour));
        for (int i = 0; i < components.Length; i++)
        {
            ISceneView view = components[i] as ISceneView;
            if (view != null)
                return view;
        }
        return null;
    }
}
