using NexilEngine;

// Turns its object to face the main camera every frame, with a correction of
// the object's front axis and an optional fixed random roll or continuous
// spin about one axis. Without a main camera it keeps its rotation.
public class KxBillboard : KxEffectBase, IKxAttachRefresh
{
    private static readonly float[] s_FrontAngles = { 0f, 180f, 270f, 90f, 90f, 270f };

    public bool lookAtCameraPosition;
    public bool useOwnUp;
    public bool zeroXAngle;
    public BillboardFrontAxis frontAxis;
    public BillboardRotation rotation;
    public BillboardAxis axis = BillboardAxis.Z;
    public float spinSpeed = 180f;
    public float randomAngle;
    public float spinAngle;
    public Quaternion initialRotation;

    public void Awake()
    {
        initialRotation = transform.rotation;
    }

    public void OnEnable()
    {
        Refresh();
    }

    // A new random angle, and the camera faced at once.
    public void Refresh()
    {
        randomAngle = Random.Range(0f, 360f);
        if (enabled)
            Face();
    }

    public void Update()
    {
        Face();
    }

    public void Face()
    {
        Camera eye = Camera.main;
        if (eye == null)
            return;
        Transform t = transform;
        Quaternion view = eye.transform.rotation;
        Vector3 up = useOwnUp ? t.up : view * Vector3.up;
        if (lookAtCameraPosition)
            t.LookAt(eye.transform, up);
        else
            t.LookAt(t.position + view * Vector3.back, up);
        int front = (int)frontAxis;
        if (front >= 1 && front <= 3)
            t.Rotate(t.up, s_FrontAngles[front], Space.World);
        else if (front >= 4 && front <= 5)
            t.Rotate(t.right, s_FrontAngles[front], Space.World);
        if (zeroXAngle)
        {
            Vector3 e = t.eulerAngles;
            t.rotation = Quaternion.Euler(0f, e.y, e.z);
        }
        if (rotation == BillboardRotation.RandomAngle)
        {
            t.localRotation = t.localRotation * Quaternion.Euler(OnAxis(randomAngle));
        }
        else if (rotation == BillboardRotation.Spin)
        {
            // The look-at above resets the rotation every frame: the whole
            // accumulated angle is applied, not this frame's share.
            float s = spinAngle + GetDeltaTime() * spinSpeed;
            t.Rotate(OnAxis(s), Space.Self);
            spinAngle = s;
        }
    }

    private Vector3 OnAxis(float angle)
    {
        switch (axis)
        {
            case BillboardAxis.X:
                return new Vector3(angle, 0f, 0f);
            case BillboardAxis.Y:
                return new Vector3(0f, angle, 0f);
            default:
                return new Vector3(0f, 0f, angle);
        }
    }
}
