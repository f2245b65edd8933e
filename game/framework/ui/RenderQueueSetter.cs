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
        Lift(gameObject, TransparentQueue + queueOffset);
    }

    // Every renderer of the object and of the active objects below it draws
    // its own copies of its materials in the queue.
    public static void Lift(GameObject target, int queue)
    {
        if (target == null)
            return;
        foreach (Renderer renderer in target.GetComponentsInChildren<Renderer>())
        {
            foreach (Material material in renderer.materials)
                material.renderQueue = queue;
        }
    }
}
