using System.Collections;
using NexilEngine;

// One smoothed step toward a target per call, over the last frame's time: called
// every frame, the object follows the target. Nothing is kept between calls:
// the smoothing velocity starts at zero each time, and no component is added.
//
// These read the caller's own table, after normalising its numbers in place,
// so their keys must be written exactly as the key texts.
public partial class Tweener
{
    private const string kNoLookTargetUpdateMessage = "A look update needs a look target.";

    public static void RotateUpdate(GameObject target, Vector3 rotation, float time)
    {
        RotateUpdate(target, MakeArgs(Key.Rotation, rotation, Key.Duration, time));
    }

    // Without a rotation the target is no turn at all: (0, 0, 0).
    public static void RotateUpdate(GameObject target, Hashtable args)
    {
        NormalizeArgs(args);
        Transform own = target.transform;
        Vector3 before = own.eulerAngles;
        bool local = IsLocal(args);
        float time = SmoothingTime(args);
        Vector3 current = local ? own.localEulerAngles : own.eulerAngles;
        Vector3 goal = Vector3.zero;
        if (args.Contains(Key.Rotation))
        {
            object value = args[Key.Rotation];
            if (value is Transform)
                goal = ((Transform)value).eulerAngles;
            else
                goal = (Vector3)value;
        }
        Vector3 result = SmoothAngles(current, goal, time);
        if (local)
            own.localEulerAngles = result;
        else
            own.eulerAngles = result;
        Rigidbody body = (Rigidbody)target.rigidbody;
        if (body != null)
        {
            Vector3 after = own.eulerAngles;
            own.eulerAngles = before;
            body.MoveRotation(Quaternion.Euler(after));
        }
    }

    public static void ScaleUpdate(GameObject target, Vector3 scale, float time)
    {
        ScaleUpdate(target, MakeArgs(Key.Scale, scale, Key.Duration, time));
    }

    public static void ScaleUpdate(GameObject target, Hashtable args)
    {
        NormalizeArgs(args);
        Transform own = target.transform;
        float time = SmoothingTime(args);
        Vector3 current = own.localScale;
        Vector3 goal = current;
        if (args.Contains(Key.Scale))
        {
            object value = args[Key.Scale];
            goal = value is Transform ? ((Transform)value).localScale : (Vector3)value;
        }
        else
        {
            goal = AxesOf(args, goal);
        }
        own.localScale = Smooth(current, goal, time);
    }

    public static void MoveUpdate(GameObject target, Vector3 position, float time)
    {
        MoveUpdate(target, MakeArgs(Key.Position, position, Key.Duration, time));
    }

    public static void MoveUpdate(GameObject target, Hashtable args)
    {
        NormalizeArgs(args);
        Transform own = target.transform;
        Vector3 before = own.position;
        bool local = IsLocal(args);
        float time = SmoothingTime(args);
        Vector3 current = local ? own.localPosition : own.position;
        Vector3 goal = current;
        if (args.Contains(Key.Position))
        {
            object value = args[Key.Position];
            goal = value is Transform ? ((Transform)value).position : (Vector3)value;
        }
        else
        {
            goal = AxesOf(args, goal);
        }
        Vector3 result = Smooth(current, goal, time);
        if (args.Contains(Key.OrientToPath) && (bool)args[Key.OrientToPath])
            args[Key.LookTarget] = result;
        // Turned while still on the old position, toward the new one.
        if (args.Contains(Key.LookTarget))
            TurnTowardLookTarget(target, args);
        SetPosition(own, result, local);
        Rigidbody body = (Rigidbody)target.rigidbody;
        if (body != null)
        {
            Vector3 after = own.position;
            own.position = before;
            body.MovePosition(after);
        }
    }

    public static void LookUpdate(GameObject target, Vector3 lookTarget, float time)
    {
        LookUpdate(target, MakeArgs(Key.LookTarget, lookTarget, Key.Duration, time));
    }

    public static void LookUpdate(GameObject target, Hashtable args)
    {
        NormalizeArgs(args);
        TurnTowardLookTarget(target, args);
    }

    // The look update on a table already normalised: how a running move, shake
    // or punch tween keeps facing its look target, once per frame after the
    // updates, without copying its table every frame.
    private static void TurnTowardLookTarget(GameObject target, Hashtable args)
    {
        Transform own = target.transform;
        Vector3 start = own.eulerAngles;
        if (!args.Contains(Key.LookTarget))
        {
            TweenGame.LogError(kNoLookTargetUpdateMessage);
            return;
        }
        float time;
        if (args.Contains(Key.LookTime))
            time = (float)args[Key.LookTime] * Defaults.updateTimeFactor;
        else if (args.Contains(Key.Duration))
            time = (float)args[Key.Duration] * 0.15f * Defaults.updateTimeFactor;
        else
            time = Defaults.updateTime;
        Vector3 up = args.Contains(Key.Up) ? (Vector3)args[Key.Up] : Defaults.up;
        object look = args[Key.LookTarget];
        if (look is Transform)
            own.LookAt((Transform)look, up);
        else if (look is Vector3)
            own.LookAt((Vector3)look, up);
        Vector3 facing = own.eulerAngles;
        own.eulerAngles = start;
        own.eulerAngles = SmoothAngles(start, facing, time);
        if (args.Contains(Key.Axis))
        {
            Vector3 e = own.eulerAngles;
            string axis = args[Key.Axis] as string;
            if (axis == Key.X)
                e = new Vector3(e.x, start.y, start.z);
            else if (axis == Key.Y)
                e = new Vector3(start.x, e.y, start.z);
            else if (axis == Key.Z)
                e = new Vector3(start.x, start.y, e.z);
            own.eulerAngles = e;
        }
    }

    private static float SmoothingTime(Hashtable args)
    {
        return args.Contains(Key.Duration) ? (float)args[Key.Duration] * Defaults.updateTimeFactor : Defaults.updateTime;
    }

    private static Vector3 Smooth(Vector3 current, Vector3 goal, float time)
    {
        Vector3 velocity = Vector3.zero;
        return new Vector3(Mathf.SmoothDamp(current.x, goal.x, ref velocity.x, time),
                           Mathf.SmoothDamp(current.y, goal.y, ref velocity.y, time),
                           Mathf.SmoothDamp(current.z, goal.z, ref velocity.z, time));
    }

    private static Vector3 SmoothAngles(Vector3 current, Vector3 goal, float time)
    {
        Vector3 velocity = Vector3.zero;
        return new Vector3(Mathf.SmoothDampAngle(current.x, goal.x, ref velocity.x, time),
                           Mathf.SmoothDampAngle(current.y, goal.y, ref velocity.y, time),
                           Mathf.SmoothDampAngle(current.z, goal.z, ref velocity.z, time));
    }
}
