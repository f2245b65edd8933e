using NexilEngine;

// Keeps a UI element above a 3D object: the point just over the top of the
// object's collider, seen through the engine's main camera, is placed on the
// UI through the UI camera (the camera of the first active UI camera
// component), one unit in front of the element's parent.
public class HudFollower : MonoBehaviour
{
    // World units between the collider's top and the followed point.
    public const float TopMargin = 0.1f;
    public const float LocalDepth = -1f;

    public GameObject target;
    public Camera mainCamera;
    public Camera uiCamera;
    public Collider targetCollider;
    // Carried by the prefabs; the follower does not read it.
    public bool active = true;

    public void SetTarget(GameObject followed)
    {
        target = followed;
        targetCollider = followed != null ? followed.collider as Collider : null;
    }

    // Takes the two cameras and places the element once; without either
    // camera it stops there.
    public void Refresh()
    {
        uiCamera = UICamera.firstActiveEventCamera;
        mainCamera = Camera.main;
        if (uiCamera == null || mainCamera == null)
            return;
        Follow();
    }

    void Update()
    {
        Follow();
    }

    // Nothing moves while the target, its collider or a camera is missing
    // (a destroyed one counts as missing).
    private void Follow()
    {
        if (target == null || targetCollider == null || mainCamera == null || uiCamera == null)
            return;
        Vector3 at = target.transform.position;
        Bounds bounds = targetCollider.bounds;
        float top = bounds.center.y + bounds.extents.y + TopMargin;
        Vector3 screen = mainCamera.WorldToScreenPoint(new Vector3(at.x, top, at.z));
        screen.z = 0f;
        Transform own = transform;
        own.position = uiCamera.ScreenToWorldPoint(screen);
        Vector3 local = own.localPosition;
        local.z = LocalDepth;
        own.localPosition = local;
    }
}
