using NexilEngine;

// Shows one of three renderers of an object, near, middle or far detail, by
// the object's distance from a viewer, on a timer; the range check also
// hides all three beyond a distance. Distances are horizontal: from the
// object's point at the viewer's height. A check after which the viewer has
// not moved changes nothing.
public class SceneDetailSwitch : MonoBehaviour
{
    public const string RangeCheckMethod = "RangeCheck";
    public const string CullCheckMethod = "CullCheck";

    // With this mode the switch schedules its own checks; in the others its
    // scene's optimizer checks it.
    public const int SelfScheduledMode = 2;

    // The cull check lets an object this far beyond its layer's cull
    // distance still change its detail.
    public const float CullMargin = 5f;

    public Renderer nearRenderer;
    public Renderer middleRenderer;
    public Renderer farRenderer;
    // None at the start of the checks: the main camera's.
    public Transform viewer;
    // Seconds between checks.
    public float interval = 0.5f;
    public int mode;
    public Vector3 lastViewerPosition = Vector3.zero;
    // 0 all hidden, 1 near, 2 middle, 3 far.
    public int level;
    public float hideDistance = 60f;
    public float nearDistance = 20f;
    public float farDistance = 40f;

    public void StartRangeChecks()
    {
        StartChecks(RangeCheckMethod);
    }

    public void StartCullChecks()
    {
        StartChecks(CullCheckMethod);
    }

    private void StartChecks(string method)
    {
        if (mode != SelfScheduledMode)
            return;
        if (viewer == null && Camera.main != null)
            viewer = Camera.main.transform;
        InvokeRepeating(method, Random.Range(0f, interval), interval);
    }

    public void RangeCheck()
    {
        float d;
        if (!ViewerMoved(out d))
            return;
        if (hideDistance < d)
        {
            if (level != 0)
            {
                HideAll();
                level = 0;
            }
            return;
        }
        level = ChooseLevel(this, level, d, nearDistance, farDistance);
    }

    public void CullCheck()
    {
        float d;
        if (!ViewerMoved(out d))
            return;
        if (LayerCullDistance(viewer, gameObject.layer) + CullMargin < d)
            return;
        level = ChooseLevel(this, level, d, nearDistance, farDistance);
    }

    // Stores where the viewer is; false when it has not moved since the
    // last check. The distance is from the object.
    private bool ViewerMoved(out float distance)
    {
        distance = 0f;
        if (viewer == null)
            return false;
        Vector3 v = viewer.position;
        if (v == lastViewerPosition)
            return false;
        lastViewerPosition = v;
        distance = HorizontalDistance(transform.position, v);
        return true;
    }

    // From the object's point at the viewer's height to the viewer.
    public static float HorizontalDistance(Vector3 objectPosition, Vector3 viewerPosition)
    {
        return Vector3.Distance(new Vector3(objectPosition.x, viewerPosition.y, objectPosition.z), viewerPosition);
    }

    // The distance at which the viewer's camera stops drawing the layer: its
    // far plane where the layer has none of its own; infinite without a
    // camera.
    public static float LayerCullDistance(Transform viewer, int layer)
    {
        Camera camera = viewer != null ? viewer.GetComponent<Camera>() : null;
        if (camera == null)
            return float.PositiveInfinity;
        float[] distances = camera.layerCullDistances;
        float d = distances != null && layer >= 0 && layer < distances.Length ? distances[layer] : 0f;
        return d > 0f ? d : camera.farClipPlane;
    }

    // The level for the distance; a change shows that level's renderer and
    // hides the others. Returns the level now shown.
    public static int ChooseLevel(SceneDetailSwitch s, int level, float d, float near, float far)
    {
        if (d < near)
        {
            if (level != 1)
                s.Show(s.nearRenderer);
            return 1;
        }
        if (d < far)
        {
            if (level != 2)
                s.Show(s.middleRenderer);
            return 2;
        }
        if (level != 3)
            s.Show(s.farRenderer);
        return 3;
    }

    public void HideAll()
    {
        Show(null);
    }

    // The renderer shown, the others hidden; none hides all three.
    private void Show(Renderer shown)
    {
        SetShown(nearRenderer, nearRenderer == shown && shown != null);
        SetShown(middleRenderer, middleRenderer == shown && shown != null);
        SetShown(farRenderer, farRenderer == shown && shown != null);
    }

    private static void SetShown(Renderer r, bool shown)
    {
        if (r != null)
            r.enabled = shown;
    }
}
