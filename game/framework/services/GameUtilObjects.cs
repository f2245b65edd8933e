using NexilEngine;

public static partial class GameUtil
{
    // The object and every active object below it; an inactive branch keeps
    // its layer, as the engine's child search skips it.
    public static void SetLayerRecursively(GameObject target, int layer)
    {
        if (target == null)
            return;
        foreach (Transform child in target.GetComponentsInChildren<Transform>())
            child.gameObject.layer = layer;
    }
}
