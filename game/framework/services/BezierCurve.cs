using NexilEngine;

// A cubic Bezier curve given by its two end points and a handle at each,
// each handle an offset from its own end point. The polynomial's
// coefficients are worked out again only when one of the four has changed
// since the last point was asked for.
public class BezierCurve
{
    public Vector3 StartPoint;
    public Vector3 StartHandle;
    public Vector3 EndHandle;
    public Vector3 EndPoint;

    private Vector3 m_SeenStartPoint;
    private Vector3 m_SeenStartHandle;
    private Vector3 m_SeenEndHandle;
    private Vector3 m_SeenEndPoint;

    public Vector3 A;
    public Vector3 B;
    public Vector3 C;

    public BezierCurve(Vector3 startPoint, Vector3 startHandle, Vector3 endHandle, Vector3 endPoint)
    {
        StartPoint = startPoint;
        StartHandle = startHandle;
        EndHandle = endHandle;
        EndPoint = endPoint;
    }

    // The point at t (0 the start point, 1 the end point).
    public Vector3 GetPoint(float t)
    {
        if (StartPoint != m_SeenStartPoint || StartHandle != m_SeenStartHandle || EndHandle != m_SeenEndHandle ||
            EndPoint != m_SeenEndPoint)
            Refresh();
        float t2 = t * t;
        return A * (t2 * t) + B * t2 + C * t + StartPoint;
    }

    private void Refresh()
    {
        Vector3 p1 = StartPoint + StartHandle;
        Vector3 p2 = EndPoint + EndHandle;
        C = 3f * (p1 - StartPoint);
        B = 3f * (p2 - p1) - C;
        A = EndPoint - StartPoint - C - B;
        m_SeenStartPoint = StartPoint;
        m_SeenStartHandle = StartHandle;
        m_SeenEndHandle = EndHandle;
        m_SeenEndPoint = EndPoint;
    }
}
