using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The preparations of the transform kinds: each reads the object's pose and the
// tween's table once, on the first pass, and leaves in workVec3 the start
// value, the end value or amount, and what its step needs every frame. The
// object is left as it was found.
public partial class Tweener
{
    private const string kNoLookTargetMessage = "A look tween needs a look target; the tween is disposed.";
    private const string kShortPathMessage = "A path tween needs at least two points; the tween is disposed.";

    static partial void AddTransformRows(Dictionary<string, Dictionary<string, DispatchRow>> rows)
    {
        AddDispatchRow(rows, Kind.Look, Method.To, t => t.PrepareLookTo(), t => t.StepLookTo);
        DispatchRow moveTo = AddDispatchRow(rows, Kind.Move, Method.To, t => t.PrepareMoveTo(), t => t.StepMoveTo);
        // A refused path leaves no spline and binds no step.
        moveTo.pathVariant = new DispatchRow(t => t.PrepareMovePath(),
                                             t => t.workPath != null ? t.BindPathStep() : null);
        AddDispatchRow(rows, Kind.Move, Method.By, t => t.PrepareMoveBy(), t => t.StepMoveBy);
        AddDispatchRow(rows, Kind.Move, Method.Add, t => t.PrepareMoveBy(), t => t.StepMoveBy);
        AddDispatchRow(rows, Kind.Scale, Method.To, t => t.PrepareScaleTo(), t => t.StepScale);
        AddDispatchRow(rows, Kind.Scale, Method.By, t => t.PrepareScaleBy(), t => t.StepScale);
        AddDispatchRow(rows, Kind.Scale, Method.Add, t => t.PrepareScaleAdd(), t => t.StepScale);
        AddDispatchRow(rows, Kind.Rotate, Method.To, t => t.PrepareRotateTo(), t => t.StepRotateTo);
        AddDispatchRow(rows, Kind.Rotate, Method.Add, t => t.PrepareRotateAdd(), t => t.StepRotateAdd);
        AddDispatchRow(rows, Kind.Rotate, Method.By, t => t.PrepareRotateBy(), t => t.StepRotateAdd);
        AddDispatchRow(rows, Kind.Shake, Method.Position, t => t.PrepareShakePosition(), t => t.StepShakePosition);
        AddDispatchRow(rows, Kind.Shake, Method.Scale, t => t.PrepareShakeScale(), t => t.StepShakeScale);
        AddDispatchRow(rows, Kind.Shake, Method.Rotation, t => t.PrepareShakeRotation(), t => t.StepShakeRotation);
        AddDispatchRow(rows, Kind.Punch, Method.Position, t => t.PreparePunchPosition(), t => t.StepPunchPosition);
        AddDispatchRow(rows, Kind.Punch, Method.Rotation, t => t.PreparePunchRotation(), t => t.StepPunchRotation);
        AddDispatchRow(rows, Kind.Punch, Method.Scale, t => t.PreparePunchScale(), t => t.StepPunchScale);
    }

    public void PrepareLookTo()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = Angles;
        if (!argTable.Contains(Key.LookTarget))
        {
            TweenGame.LogError(kNoLookTargetMessage);
            Dispose();
        }
        else
        {
            object upValue = argTable[Key.Up];
            Vector3 up = upValue != null ? (Vector3)upValue : Defaults.up;
            object target = argTable[Key.LookTarget];
            if (target is Transform)
                transform.LookAt((Transform)target, up);
            else if (target is Vector3)
                transform.LookAt((Vector3)target, up);
        }
        workVec3[1] = Angles;
        Angles = workVec3[0];

        object axis = argTable[Key.Axis];
        if (axis != null)
        {
            string word = (string)axis;
            Vector3 start = workVec3[0];
            Vector3 end = workVec3[1];
            if (word == Key.X)
                workVec3[1] = new Vector3(end.x, start.y, start.z);
            else if (word == Key.Y)
                workVec3[1] = new Vector3(start.x, end.y, start.z);
            else if (word == Key.Z)
                workVec3[1] = new Vector3(start.x, start.y, end.z);
        }
        workVec3[1] = ShortestTurn(workVec3[0], workVec3[1]);
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareMovePath()
    {
        object value = argTable[Key.Path];
        Vector3[] points;
        int given;
        if (value is Vector3[])
        {
            Vector3[] source = (Vector3[])value;
            given = source.Length;
            points = new Vector3[given];
            System.Array.Copy(source, points, given);
        }
        else
        {
            Transform[] source = (Transform[])value;
            given = source.Length;
            points = PositionsOf(source);
        }
        // Fewer than two points make no curve: the tween is refused and goes
        // without ever moving the object.
        if (given < 2)
        {
            TweenGame.LogError(kShortPathMessage);
            Dispose();
            return;
        }

        Vector3 current = Position;
        bool join = current != points[0] &&
                    (!argTable.Contains(Key.TravelToPath) || (bool)argTable[Key.TravelToPath]);
        Vector3[] path;
        if (join)
        {
            path = new Vector3[points.Length + 1];
            path[0] = current;
            System.Array.Copy(points, 0, path, 1, points.Length);
        }
        else
        {
            path = points;
        }
        workVec3 = PathControlPoints(path);
        workPath = new PathSpline(workVec3);
        DurationFromSpeed(MeasurePath(path));
    }

    public void PrepareMoveTo()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = workVec3[1] = Position;
        if (argTable.Contains(Key.Position))
        {
            object target = argTable[Key.Position];
            if (target is Transform)
                workVec3[1] = ((Transform)target).position;
            else if (target is Vector3)
                workVec3[1] = (Vector3)target;
        }
        else
        {
            workVec3[1] = AxesSet(workVec3[1]);
        }
        OrientToEnd();
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareMoveBy()
    {
        workVec3 = new Vector3[5];
        workVec3[4] = transform.eulerAngles;
        workVec3[0] = workVec3[1] = workVec3[3] = transform.position;
        if (argTable.Contains(Key.Amount))
            workVec3[1] = workVec3[0] + (Vector3)argTable[Key.Amount];
        else
            workVec3[1] = AxesAdded(workVec3[1], 1f);
        OrientToEnd();
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareScaleTo()
    {
        StartScale();
        if (argTable.Contains(Key.Scale))
        {
            object target = argTable[Key.Scale];
            if (target is Transform)
                workVec3[1] = ((Transform)target).localScale;
            else if (target is Vector3)
                workVec3[1] = (Vector3)target;
        }
        else
        {
            workVec3[1] = AxesSet(workVec3[1]);
        }
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareScaleBy()
    {
        StartScale();
        if (argTable.Contains(Key.Amount))
        {
            workVec3[1] = Vector3.Scale(workVec3[1], (Vector3)argTable[Key.Amount]);
        }
        else
        {
            Vector3 end = workVec3[1];
            if (argTable.Contains(Key.X))
                end.x *= (float)argTable[Key.X];
            if (argTable.Contains(Key.Y))
                end.y *= (float)argTable[Key.Y];
            if (argTable.Contains(Key.Z))
                end.z *= (float)argTable[Key.Z];
            workVec3[1] = end;
        }
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareScaleAdd()
    {
        StartScale();
        if (argTable.Contains(Key.Amount))
            workVec3[1] += (Vector3)argTable[Key.Amount];
        else
            workVec3[1] = AxesAdded(workVec3[1], 1f);
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareRotateTo()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = workVec3[1] = Angles;
        if (argTable.Contains(Key.Rotation))
        {
            object target = argTable[Key.Rotation];
            if (target is Transform)
                workVec3[1] = ((Transform)target).eulerAngles;
            else if (target is Vector3)
                workVec3[1] = (Vector3)target;
        }
        else
        {
            workVec3[1] = AxesSet(workVec3[1]);
        }
        workVec3[1] = ShortestTurn(workVec3[0], workVec3[1]);
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareRotateAdd()
    {
        PrepareRotateRelative(1f);
    }

    // The amount counts whole turns.
    public void PrepareRotateBy()
    {
        PrepareRotateRelative(360f);
    }

    private void PrepareRotateRelative(float unit)
    {
        workVec3 = new Vector3[4];
        workVec3[0] = workVec3[1] = workVec3[3] = transform.eulerAngles;
        if (argTable.Contains(Key.Amount))
            workVec3[1] += Vector3.Scale((Vector3)argTable[Key.Amount], new Vector3(unit, unit, unit));
        else
            workVec3[1] = AxesAdded(workVec3[1], unit);
        DurationFromSpeed(Vector3.Distance(workVec3[0], workVec3[1]));
    }

    public void PrepareShakePosition()
    {
        workVec3 = new Vector3[4];
        workVec3[3] = transform.eulerAngles;
        workVec3[0] = Position;
        ReadAmount();
    }

    public void PrepareShakeScale()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = transform.localScale;
        ReadAmount();
    }

    public void PrepareShakeRotation()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = transform.eulerAngles;
        ReadAmount();
    }

    public void PreparePunchPosition()
    {
        workVec3 = new Vector3[5];
        workVec3[4] = transform.eulerAngles;
        workVec3[0] = transform.position;
        workVec3[1] = workVec3[3] = Vector3.zero;
        ReadAmount();
    }

    public void PreparePunchRotation()
    {
        workVec3 = new Vector3[4];
        workVec3[0] = transform.eulerAngles;
        workVec3[1] = workVec3[3] = Vector3.zero;
        ReadAmount();
    }

    public void PreparePunchScale()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = transform.localScale;
        workVec3[1] = Vector3.zero;
        ReadAmount();
    }

    // The position and Euler angles in the coordinates the tween works in.
    private Vector3 Position
    {
        get { return localSpace ? transform.localPosition : transform.position; }
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        set
        {
            if (localSpace)
                transform.localPosition = value;
            else
                transform.position = value;
        }
    }

    private Vector3 Angles
    {
        get { return localSpace ? transform.localEulerAngles : transform.eulerAngles; }
        set
        {
            if (localSpace)
                transform.localEulerAngles = value;
            else
                transform.eulerAngles = value;
        }
    }

    private void StartScale()
    {
        workVec3 = new Vector3[3];
        workVec3[0] = workVec3[1] = transform.localScale;
    }

    // The shake and punch amount, from zero: the whole vector, or the axes given.
    private void ReadAmount()
    {
        workVec3[1] = argTable.Contains(Key.Amount) ? (Vector3)argTable[Key.Amount] : AxesSet(Vector3.zero);
    }

    // Each axis key given replaces its component.
    private Vector3 AxesSet(Vector3 value)
    {
        return AxesOf(argTable, value);
    }

    // Each axis key given adds its value, times the unit, to its component.
    private Vector3 AxesAdded(Vector3 value, float unit)
    {
        if (argTable.Contains(Key.X))
            value.x += unit * (float)argTable[Key.X];
        if (argTable.Contains(Key.Y))
            value.y += unit * (float)argTable[Key.Y];
        if (argTable.Contains(Key.Z))
            value.z += unit * (float)argTable[Key.Z];
        return value;
    }

    // A move that orients to its path looks at where it ends.
    private void OrientToEnd()
    {
        if (argTable.Contains(Key.OrientToPath) && (bool)argTable[Key.OrientToPath])
            argTable[Key.LookTarget] = workVec3[1];
    }

    // At most one whole turn is added or taken away per axis, so the turn
    // goes the shorter way; half a turn either way stays.
    private static Vector3 ShortestTurn(Vector3 start, Vector3 end)
    {
        return new Vector3(ShortestTurn(start.x, end.x), ShortestTurn(start.y, end.y), ShortestTurn(start.z, end.z));
    }

    private static float ShortestTurn(float start, float end)
    {
        if (end - start < -180f)
            return end + 360f;
        if (end - start > 180f)
            return end - 360f;
        return end;
    }
}
