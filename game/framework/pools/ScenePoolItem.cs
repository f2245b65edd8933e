using NexilEngine;

// Hands an object placed in the scene to its pool group when the scene starts.
public class ScenePoolItem : MonoBehaviour
{
    public string poolName = "";
    public string prefabName = "";
    public bool despawnOnStart = true;
    public bool doNotReparent = false;

    private void Start()
    {
        PoolGroup group;
        if (PoolRegistry.Groups.TryGet(poolName, out group))
            group.AddInstance(transform, prefabName, despawnOnStart, !doNotReparent);
        else
            Debug.LogError(string.Format("{0}: no pool group named '{1}' is registered.", name, poolName));
    }
}
