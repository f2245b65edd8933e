using NexilEngine;

// A remembered point of the campaign map: its id (0 = empty) and position.
public class PVEMapPoint
{
    public int pointId;
    public Vector3 position;

    public PVEMapPoint()
    {
        position = new Vector3(0f, 0f, 0f);
    }

    public int PointId { get { return pointId; } set { pointId = value; } }

    public void Set(int id, Vector3 at)
    {
        pointId = id;
        position = at;
    }

    public Vector3 GetPosition()
    {
        return position;
    }

    public void SetPosition(Vector3 at)
    {
        position = at;
    }
}

// The map points the campaign windows and the tutorial remember: the current
// point, the one before the last move and the move's target.
public class PVEMapPointMemory
{
    public PVEMapPoint current = new PVEMapPoint();
    public PVEMapPoint previous = new PVEMapPoint();
    public PVEMapPoint pending = new PVEMapPoint();
    public bool hasPending;

    public void Reset()
    {
        hasPending = false;
        current = new PVEMapPoint();
        previous = new PVEMapPoint();
        pending = new PVEMapPoint();
    }

    // A move is remembered only from a known current point to a real one.
    public void Push(int id, Vector3 position)
    {
        if (id == 0 || current == null || current.pointId == 0)
            return;
        hasPending = true;
        previous = new PVEMapPoint();
        previous.Set(current.pointId, current.position);
        pending = new PVEMapPoint();
        pending.Set(id, position);
    }

    public void SetCurrent(int id, Vector3 position)
    {
        current.Set(id, position);
    }

    // Kind 1: where the last move started; kind 0: the move's target, asked
    // for by the id of the point it started from.
    public PVEMapPoint Get(int kind, int id)
    {
        if (!hasPending)
            return null;
        if (previous.pointId != 0 && kind == 1)
            return previous;
        if (pending.pointId == 0 || kind != 0)
            return null;
        return id == previous.pointId ? pending : null;
    }
}
