using NexilEngine;

// A transform pose (position, rotation, scale) that can be captured, applied,
// accumulated and compared in local or world space, and the effect scripts'
// static transform utilities.
public class KxTransformSnapshot
{
    public Vector3 position;
    // All four components 0 by default, not the identity: a snapshot is
    // captured before it is applied.
    public Quaternion rotation;
    public Vector3 unused;
    public Vector3 scale;

    public KxTransformSnapshot()
    {
        position = Vector3.zero;
        rotation = new Quaternion(0f, 0f, 0f, 0f);
        unused = Vector3.zero;
        scale = Vector3.one;
    }

    public KxTransformSnapshot(Transform t)
    {
        CaptureLocal(t);
    }

    public void CaptureLocal(Transform t)
    {
        position = t.localPosition;
        rotation = t.localRotation;
        scale = t.localScale;
    }

    public void CaptureWorld(Transform t)
    {
        position = t.position;
        rotation = t.rotation;
        scale = t.lossyScale;
    }

    public void ApplyLocal(Transform t)
    {
        t.localPosition = position;
        t.localRotation = rotation;
        t.localScale = scale;
    }

    public void ApplyWorld(Transform t)
    {
        t.position = position;
        t.rotation = rotation;
        SetWorldScale(scale, t);
    }

    public void AddLocal(Transform t)
    {
        Add(t.localPosition, t.localEulerAngles, t.localScale);
    }

    public void AddWorld(Transform t)
    {
        Add(t.position, t.eulerAngles, t.lossyScale);
    }

    private void Add(Vector3 otherPosition, Vector3 otherEuler, Vector3 otherScale)
    {
        position += otherPosition;
        rotation = Quaternion.Euler(rotation.eulerAngles + otherEuler);
        scale = Vector3.Scale(scale, otherScale);
    }

    public bool EqualsLocal(Transform t)
    {
        return position == t.localPosition && rotation == t.localRotation && scale == t.localScale;
    }

    public bool EqualsWorld(Transform t)
    {
        return position == t.position && rotation == t.rotation && scale == t.lossyScale;
    }

    public void CopyFrom(KxTransformSnapshot other)
    {
        position = other.position;
        rotation = other.rotation;
        scale = other.scale;
    }

    public static void ResetLocal(Transform t)
    {
        t.localPosition = Vector3.zero;
        t.localRotation = Quaternion.identity;
        t.localScale = Vector3.one;
    }

    public static void ResetWorld(Transform t)
    {
        t.position = Vector3.zero;
        t.rotation = Quaternion.identity;
        ResetWorldScale(t);
    }

    // A world scale of one, as far as the parents allow: an axis the parents
    // flatten to 0 keeps a local scale of 1.
    public static void ResetWorldScale(Transform t)
    {
        SetWorldScale(Vector3.one, t);
    }

    public static void SetWorldScale(Vector3 target, Transform t)
    {
        t.localScale = Vector3.one;
        Vector3 lossy = t.lossyScale;
        t.localScale = new Vector3(ScaleAxis(target.x, lossy.x), ScaleAxis(target.y, lossy.y),
                                   ScaleAxis(target.z, lossy.z));
    }

    private static float ScaleAxis(float target, float lossy)
    {
        return lossy == 0f ? target : target / lossy;
    }

    public static void CopyLocal(Transform source, Transform target)
    {
        target.localPosition = source.localPosition;
        target.localRotation = source.localRotation;
        target.localScale = source.localScale;
    }

    public static float GetAverageWorldScale(Transform t)
    {
        Vector3 lossy = t.lossyScale;
        return (lossy.x + lossy.y + lossy.z) / 3f;
    }

    public static Vector3 GetUniformWorldScale(Transform t)
    {
        float average = GetAverageWorldScale(t);
        return new Vector3(average, average, average);
    }

    public static void SetZeroVector(ref Vector3 v)
    {
        v = Vector3.zero;
    }

    public static void SetOneVector(ref Vector3 v)
    {
        v = Vector3.one;
    }

    public static void SetIdentityRotation(ref Quaternion q)
    {
        q = Quaternion.identity;
    }
}
