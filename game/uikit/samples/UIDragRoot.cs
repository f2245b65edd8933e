using NexilEngine;

// The object dragged items ride under while they move: the last one that
// woke.
public class UIDragRoot : MonoBehaviour
{
    public static Transform rootTransform;

    protected void Awake()
    {
        rootTransform = transform;
    }
}
