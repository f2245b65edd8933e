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
        int queue = TransparentQueue + queueOffset;
        foreach (Renderer renderer in GetComponentsInChildren<Renderer>())
        {
            foreach (Material material in renderer.materials)
                material.renderQueue = queue;
        }
    }
}
