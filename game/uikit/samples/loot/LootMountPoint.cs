using NexilEngine;

// A place on a character where the model of the item equipped in its slot
// kind is shown.
public class LootMountPoint : MonoBehaviour
{
    public GameObject shownPrefab;
    public GameObject shownInstance;
    public LootSlotKind slotKind = LootSlotKind.Weapon;

    // Shows a copy of the prefab here (none shows nothing); the same prefab
    // again keeps the copy it has. Returns the copy shown.
    public GameObject Attach(GameObject prefab)
    {
        if (prefab == shownPrefab)
            return shownInstance;
        shownPrefab = prefab;
        if (shownInstance != null)
            Destroy(shownInstance);
        shownInstance = null;
        if (prefab == null)
            return null;
        Transform t = transform;
        GameObject copy = Instantiate(prefab, t.position, t.rotation) as GameObject;
        if (copy == null)
            return null;
        Transform ct = copy.transform;
        ct.parent = t;
        ct.localPosition = Vector3.zero;
        ct.localRotation = Quaternion.identity;
        ct.localScale = Vector3.one;
        shownInstance = copy;
        return shownInstance;
    }
}
