using NexilEngine;

// Destruction that works while playing and in the editor, messages to every
// object, and pixel snapping.
public static partial class UITools
{
    // While playing, at the end of the frame (a game object is detached from
    // its parent first, so that the parent's children no longer count it);
    // otherwise at once.
    public static void DestroySafely(Object obj)
    {
        if (obj == null)
            return;
        if (Application.isPlaying)
        {
            GameObject go = obj as GameObject;
            if (go != null)
                go.transform.parent = null;
            Object.Destroy(obj);
        }
        else
        {
            Object.DestroyImmediate(obj);
        }
    }

    // For the objects the toolkit made for itself: at once in the editor,
    // else at the end of the frame.
    public static void DestroyNow(Object obj)
    {
        if (obj == null)
            return;
        if (Application.isEditor)
            Object.DestroyImmediate(obj);
        else
            Object.Destroy(obj);
    }

    // To every game object, without requiring a receiver.
    public static void BroadcastMessage(string name)
    {
        BroadcastMessage(name, null);
    }

    public static void BroadcastMessage(string name, object argument)
    {
        Object[] objects = Object.FindObjectsOfType(typeof(GameObject));
        for (int i = 0; i < objects.Length; ++i)
            ((GameObject)objects[i]).SendMessage(name, argument, SendMessageOptions.DontRequireReceiver);
    }

    public static Vector3 RoundVector(Vector3 v)
    {
        return new Vector3(Mathf.Round(v.x), Mathf.Round(v.y), Mathf.Round(v.z));
    }

    // A widget snaps itself and what lies below it is left alone; any other
    // object has its local position and scale rounded and its children
    // snapped in turn.
    public static void SnapToPixels(Transform t)
    {
        UIWidget widget = t.GetComponent<UIWidget>();
        if (widget != null)
        {
            widget.SnapToPixels();
            return;
        }
        t.localPosition = RoundVector(t.localPosition);
        t.localScale = RoundVector(t.localScale);
        for (int i = 0, n = t.childCount; i < n; ++i)
            SnapToPixels(t.GetChild(i));
    }
}
