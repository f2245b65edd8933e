using NexilEngine;

// A cubic Bezier curve through its start, two control points and its end.
public struct CubicCurve
{
    public Vector3 start;
    public Vector3 firstControl;
    public Vector3 secondControl;
    public Vector3 end;

    public CubicCurve(Vector3 start, Vector3 firstControl, Vector3 secondControl, Vector3 end)
    {
        this.start = start;
        this.firstControl = firstControl;
        this.secondControl = secondControl;
        this.end = end;
    }

    // t from 0 (the start) to 1 (the end).
    public Vector3 Evaluate(float t)
    {
        float u = 1f - t;
        return start * (u * u * u) + firstControl * (3f * u * u * t) + secondControl * (3f * u * t * t) +
               end * (t * t * t);
    }
}
