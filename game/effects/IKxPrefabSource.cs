using NexilEngine;

// An effect component that spawns other prefabs. Texture collection follows
// its references kind by kind (Kind orders them) and clears a reference that
// closes a loop when the kind warns about loops; stopping an effect's
// emission stops it spawning.
public interface IKxPrefabSource
{
    // Lower kinds are followed first.
    int PrefabSourceKind { get; }
    bool WarnOnPrefabLoop { get; }
    int PrefabCount { get; }
    GameObject GetPrefab(int index);
    void ClearPrefab(int index);
    void StopSpawning();
}
