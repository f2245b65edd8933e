using System.Collections.Generic;
using NexilEngine;

// The toolkit's on-screen debug log: the last lines logged while playing,
// drawn as labels of the immediate-mode GUI by one overlay object that
// survives scene loads. Outside play the lines go to the engine's log.
public class UIDebugOverlay : MonoBehaviour
{
    public const string ObjectName = "_UIDebugOverlay";

    // The list keeps this many lines and the new one.
    private const int kKeptLines = 20;

    private static readonly List<string> s_Lines = new List<string>();
    private static UIDebugOverlay s_Instance;

    public static IList<string> lines
    {
        get { return s_Lines.AsReadOnly(); }
    }

    public static void Log(string text)
    {
        if (!Application.isPlaying)
        {
            Debug.Log(text);
            return;
        }
        if (s_Lines.Count > kKeptLines)
            s_Lines.RemoveAt(0);
        s_Lines.Add(text);
        if (s_Instance == null)
        {
            GameObject go = new GameObject(ObjectName);
            s_Instance = go.AddComponent<UIDebugOverlay>();
            DontDestroyOnLoad(go);
        }
    }

    // Forgets the lines and the overlay object.
    internal static void Reset()
    {
        s_Lines.Clear();
        if (s_Instance != null)
            DestroyImmediate(s_Instance.gameObject);
        s_Instance = null;
    }

    // Four red lines around the bounds' rectangle in x and y, at the depth of
    // its centre.
    public static void DrawBounds(Bounds b)
    {
        Vector3 min = b.min;
        Vector3 max = b.max;
        float z = b.center.z;
        Vector3 bottomLeft = new Vector3(min.x, min.y, z);
        Vector3 topLeft = new Vector3(min.x, max.y, z);
        Vector3 topRight = new Vector3(max.x, max.y, z);
        Vector3 bottomRight = new Vector3(max.x, min.y, z);
        Debug.DrawLine(bottomLeft, topLeft, Color.red);
        Debug.DrawLine(topLeft, topRight, Color.red);
        Debug.DrawLine(topRight, bottomRight, Color.red);
        Debug.DrawLine(bottomRight, bottomLeft, Color.red);
    }

    // One automatically laid out label a line, oldest first.
    private void OnGUI()
    {
        for (int i = 0; i < s_Lines.Count; ++i)
            GUILayout.Label(s_Lines[i]);
    }
}
