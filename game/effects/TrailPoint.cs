using NexilEngine;

// One sample of a mesh trail: when it counts from, and its base and tip
// points in world space.
public class TrailPoint
{
    public float time;
    public Vector3 basePosition;
    public Vector3 tipPosition;
    public bool ended;

    public TrailPoint(float time, Vector3 basePosition, Vector3 tipPosition)
    {
        this.time = time;
        this.basePosition = basePosition;
        this.tipPosition = tipPosition;
    }
}
