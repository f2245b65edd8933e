using NexilEngine;

// Marks an object whose destruction spawns nothing: a prefab spawner or
// particle burst on it does not spawn on destroy.
public class KxSpawnSuppressor : MonoBehaviour
{
}
