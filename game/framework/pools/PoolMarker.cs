using NexilEngine;

// Carried by every instance spawned through the pool helper: the group it
// came from, so that despawning finds its way back.
public class PoolMarker : MonoBehaviour
{
    public string poolName;
}
