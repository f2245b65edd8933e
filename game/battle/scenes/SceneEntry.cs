using NexilEngine;

// Placed in every level that hosts a scene object: once the level has
// loaded, it has the main behaviour make the scene object of the current
// scene id, makes it the current scene, hands it this level's scene view
// and starts it. A scene id without a scene class leaves no scene object.
public class SceneEntry : MonoBehaviour
{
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
        scene.Start();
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
