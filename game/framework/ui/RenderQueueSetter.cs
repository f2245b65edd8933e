using NexilEngine;

// Lifts the renderers of its object and of the active objects below it into
// the transparent range once, at start: each renderer's own copy of every
// material it draws with takes queue 3000 plus the offset, so that effects
// draw over the opaque scene in the offset's order. Shared materials stay.
public class RenderQueueSetter : MonoBehaviour
{
    public const int TransparentQueue = 3000;

    public int queueOffset;

    void Start()
    {
        Lift(gameObject, TransparentQueue + queueOffset, false);
    }

    // Every renderer of the object and of the objects below it (the active
    // ones only, unless told otherwise) draws its own copies of its
    // materials in the queue.
    public static void Lift(GameObject target, int queue, bool includeInactive)
    {
        if (target == null)
            return;
        foreach (Renderer renderer in target.GetComponentsInChildren<Renderer>(includeInactive))
        {
            foreach (Material material in renderer.materials)
                material.renderQueue = queue;
        }
    }
}
