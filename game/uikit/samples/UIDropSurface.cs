using NexilEngine;

// A surface that makes a dragged item's prefab where the item was dropped
// on it, standing on the surface when aligned, and takes the item away.
public class UIDropSurface : MonoBehaviour
{
    public bool alignToSurface;

    protected void OnDrop(GameObject dropped)
    {
        UIDragItem item = dropped != null ? dropped.GetComponent<UIDragItem>() : null;
        if (item == null)
            return;
        GameObject made = item.spawnPrefab != null ? UITools.AddChild(gameObject, item.spawnPrefab) : null;
        if (made != null)
        {
            Transform t = made.transform;
            t.position = UICamera.lastHit.point;
            if (alignToSurface)
                t.rotation = Quaternion.LookRotation(UICamera.lastHit.normal) * Quaternion.Euler(90f, 0f, 0f);
        }
        Destroy(dropped);
    }
}
