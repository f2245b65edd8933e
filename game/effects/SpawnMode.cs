// When a prefab spawner spawns: on its timer, or when its object is destroyed.
public enum SpawnMode
{
    ByTime = 0,
    OnDestroy = 1,
}
