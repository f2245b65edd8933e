using System.Collections;
using NexilEngine;

// How game code starts the transform tweens. Each family takes either a target,
// one vector and a duration, or a target and an argument table. The table form
// works on a normalised copy, puts the object at its start value at once for
// the from families, names the family's kind and method (over whatever the
// caller wrote) and launches.
public partial class Tweener
{
    // One past the last curve: a punch computes its own curve.
    private const EaseKind kNoEasing = (EaseKind)32;

    public static void MoveTo(GameObject target, Vector3 position, float time)
    {
        MoveTo(target, Packed(Key.Position, position, time));
    }

    // A transform named as the end is read now: later motion of it does not count.
    public static void MoveTo(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        Transform end = t[Key.Position] as Transform;
        if (end != null)
            t[Key.Position] = end.position;
        LaunchAs(target, t, Kind.Move, Method.To);
    }

    public static void MoveFrom(GameObject target, Vector3 position, float time)
    {
        MoveFrom(target, Packed(Key.Position, position, time));
    }

    // An empty path has no start to jump to: it is logged and nothing is launched.
    public static void MoveFrom(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        bool local = IsLocal(t);
        Transform own = target.transform;
        if (t.Contains(Key.Path))
        {
            object value = t[Key.Path];
            Vector3[] points;
            if (value is Vector3[])
            {
                Vector3[] given = (Vector3[])value;
                points = new Vector3[given.Length];
                System.Array.Copy(given, points, given.Length);
            }
            else
            {
                points = PositionsOf((Transform[])value);
            }
            if (points.Length == 0)
            {
                TweenGame.LogError(kShortPathMessage);
                return;
            }
            if (points[points.Length - 1] != own.position)
            {
                Vector3[] back = new Vector3[points.Length + 1];
                System.Array.Copy(points, back, points.Length);
                back[points.Length] = local ? own.localPosition : own.position;
                points = back;
            }
            SetPosition(own, points[0], local);
            t[Key.Path] = points;
        }
        else
        {
            Vector3 prior = local ? own.localPosition : own.position;
            Vector3 start = prior;
            if (t.Contains(Key.Position))
            {
                object value = t[Key.Position];
                if (value is Transform)
                    start = ((Transform)value).position;
                else if (value is Vector3)
                    start = (Vector3)value;
            }
            else
            {
                start = AxesOf(t, start);
            }
            SetPosition(own, start, local);
            t[Key.Position] = prior;
        }
        LaunchAs(target, t, Kind.Move, Method.To);
    }

    public static void MoveAdd(GameObject target, Vector3 amount, float time)
    {
        MoveAdd(target, Packed(Key.Amount, amount, time));
    }

    public static void MoveAdd(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Move, Method.Add);
    }

    public static void MoveBy(GameObject target, Vector3 amount, float time)
    {
        MoveBy(target, Packed(Key.Amount, amount, time));
    }

    public static void MoveBy(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Move, Method.By);
    }

    public static void ScaleTo(GameObject target, Vector3 scale, float time)
    {
        ScaleTo(target, Packed(Key.Scale, scale, time));
    }

    public static void ScaleTo(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        Transform end = t[Key.Scale] as Transform;
        if (end != null)
            t[Key.Scale] = end.localScale;
        LaunchAs(target, t, Kind.Scale, Method.To);
    }

    public static void ScaleFrom(GameObject target, Vector3 scale, float time)
    {
        ScaleFrom(target, Packed(Key.Scale, scale, time));
    }

    // Scale is always the local scale; the local key is not read.
    public static void ScaleFrom(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        Transform own = target.transform;
        Vector3 prior = own.localScale;
        Vector3 start = prior;
        if (t.Contains(Key.Scale))
        {
            object value = t[Key.Scale];
            if (value is Transform)
                start = ((Transform)value).localScale;
            else if (value is Vector3)
                start = (Vector3)value;
        }
        else
        {
            start = AxesOf(t, start);
        }
        own.localScale = start;
        t[Key.Scale] = prior;
        LaunchAs(target, t, Kind.Scale, Method.To);
    }

    public static void ScaleAdd(GameObject target, Vector3 amount, float time)
    {
        ScaleAdd(target, Packed(Key.Amount, amount, time));
    }

    public static void ScaleAdd(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Scale, Method.Add);
    }

    public static void ScaleBy(GameObject target, Vector3 amount, float time)
    {
        ScaleBy(target, Packed(Key.Amount, amount, time));
    }

    public static void ScaleBy(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Scale, Method.By);
    }

    public static void RotateTo(GameObject target, Vector3 rotation, float time)
    {
        RotateTo(target, Packed(Key.Rotation, rotation, time));
    }

    public static void RotateTo(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        Transform end = t[Key.Rotation] as Transform;
        if (end != null)
            t[Key.Rotation] = end.eulerAngles;
        LaunchAs(target, t, Kind.Rotate, Method.To);
    }

    public static void RotateFrom(GameObject target, Vector3 rotation, float time)
    {
        RotateFrom(target, Packed(Key.Rotation, rotation, time));
    }

    public static void RotateFrom(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        bool local = IsLocal(t);
        Transform own = target.transform;
        Vector3 prior = local ? own.localEulerAngles : own.eulerAngles;
        Vector3 start = prior;
        if (t.Contains(Key.Rotation))
        {
            object value = t[Key.Rotation];
            if (value is Transform)
                start = ((Transform)value).eulerAngles;
            else if (value is Vector3)
                start = (Vector3)value;
        }
        else
        {
            start = AxesOf(t, start);
        }
        if (local)
            own.localEulerAngles = start;
        else
            own.eulerAngles = start;
        t[Key.Rotation] = prior;
        LaunchAs(target, t, Kind.Rotate, Method.To);
    }

    public static void RotateAdd(GameObject target, Vector3 amount, float time)
    {
        RotateAdd(target, Packed(Key.Amount, amount, time));
    }

    public static void RotateAdd(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Rotate, Method.Add);
    }

    public static void RotateBy(GameObject target, Vector3 amount, float time)
    {
        RotateBy(target, Packed(Key.Amount, amount, time));
    }

    public static void RotateBy(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Rotate, Method.By);
    }

    public static void LookTo(GameObject target, Vector3 lookTarget, float time)
    {
        LookTo(target, Packed(Key.LookTarget, lookTarget, time));
    }

    public static void LookTo(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Look, Method.To);
    }

    public static void LookFrom(GameObject target, Vector3 lookTarget, float time)
    {
        LookFrom(target, Packed(Key.LookTarget, lookTarget, time));
    }

    // Faces the look target at once and launches a rotate tween back to where
    // the object faced before. Without a look target the object stays as it is
    // (the tween then has nothing to turn); an axis value that is no text
    // locks nothing.
    public static void LookFrom(GameObject target, Hashtable args)
    {
        Hashtable t = NormalizeArgs(args);
        Transform own = target.transform;
        Vector3 prior = own.eulerAngles;
        Vector3 up = t.Contains(Key.Up) ? (Vector3)t[Key.Up] : Defaults.up;
        object look = t[Key.LookTarget];
        if (look is Transform)
            own.LookAt((Transform)look, up);
        else if (look is Vector3)
            own.LookAt((Vector3)look, up);
        if (t.Contains(Key.Axis))
        {
            string axis = t[Key.Axis] as string;
            Vector3 e = own.eulerAngles;
            if (axis == Key.X)
                e = new Vector3(e.x, prior.y, prior.z);
            else if (axis == Key.Y)
                e = new Vector3(prior.x, e.y, prior.z);
            else if (axis == Key.Z)
                e = new Vector3(prior.x, prior.y, e.z);
            own.eulerAngles = e;
        }
        t[Key.Rotation] = prior;
        LaunchAs(target, t, Kind.Rotate, Method.To);
    }

    public static void ShakePosition(GameObject target, Vector3 amount, float time)
    {
        ShakePosition(target, Packed(Key.Amount, amount, time));
    }

    public static void ShakePosition(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Shake, Method.Position);
    }

    public static void ShakeScale(GameObject target, Vector3 amount, float time)
    {
        ShakeScale(target, Packed(Key.Amount, amount, time));
    }

    public static void ShakeScale(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Shake, Method.Scale);
    }

    public static void ShakeRotation(GameObject target, Vector3 amount, float time)
    {
        ShakeRotation(target, Packed(Key.Amount, amount, time));
    }

    public static void ShakeRotation(GameObject target, Hashtable args)
    {
        LaunchAs(target, NormalizeArgs(args), Kind.Shake, Method.Rotation);
    }

    public static void PunchPosition(GameObject target, Vector3 amount, float time)
    {
        PunchPosition(target, Packed(Key.Amount, amount, time));
    }

    public static void PunchPosition(GameObject target, Hashtable args)
    {
        LaunchPunch(target, NormalizeArgs(args), Method.Position);
    }

    public static void PunchRotation(GameObject target, Vector3 amount, float time)
    {
        PunchRotation(target, Packed(Key.Amount, amount, time));
    }

    public static void PunchRotation(GameObject target, Hashtable args)
    {
        LaunchPunch(target, NormalizeArgs(args), Method.Rotation);
    }

    public static void PunchScale(GameObject target, Vector3 amount, float time)
    {
        PunchScale(target, Packed(Key.Amount, amount, time));
    }

    public static void PunchScale(GameObject target, Hashtable args)
    {
        LaunchPunch(target, NormalizeArgs(args), Method.Scale);
    }

    // A tween that moves by nothing in no time, to have the tween machinery
    // loaded before it is first needed.
    public static void Prewarm(GameObject target)
    {
        MoveBy(target, Vector3.zero, 0f);
    }

    private static Hashtable Packed(string key, Vector3 value, float time)
    {
        return MakeArgs(key, value, Key.Duration, time);
    }

    private static void LaunchAs(GameObject target, Hashtable t, string kind, string method)
    {
        t[Key.Kind] = kind;
        t[Key.Method] = method;
        Launch(target, t);
    }

    private static void LaunchPunch(GameObject target, Hashtable t, string method)
    {
        t[Key.Kind] = Kind.Punch;
        t[Key.Method] = method;
        t[Key.Easing] = kNoEasing;
        Launch(target, t);
    }

    private static bool IsLocal(Hashtable t)
    {
        return t.Contains(Key.Local) ? (bool)t[Key.Local] : Defaults.local;
    }

    private static void SetPosition(Transform own, Vector3 position, bool local)
    {
        if (local)
            own.localPosition = position;
        else
            own.position = position;
    }

    // Each axis key given replaces its component.
    private static Vector3 AxesOf(Hashtable t, Vector3 value)
    {
        if (t.Contains(Key.X))
            value.x = (float)t[Key.X];
        if (t.Contains(Key.Y))
            value.y = (float)t[Key.Y];
        if (t.Contains(Key.Z))
            value.z = (float)t[Key.Z];
        return value;
    }
}
