using NexilEngine;

// Debug drawing of paths: a polyline through the points, or the curve a path
// tween follows as short chords, drawn with the engine's gizmo lines. Each
// shape comes in three families that differ only in the drawing word handed to
// the shared core: two draw the lines, the third names a drawing method this
// program does not have and only logs. Beside them, the one-pixel colour
// texture.
public partial class Tweener
{
    private const string kGizmoWord = "gizmos";
    private const string kUnavailableWord = "handles";
    private const string kPolylineUnavailableMessage = "Polylines cannot be drawn with that method here.";
    private const string kCurveUnavailableMessage = "Curved paths cannot be drawn with that method here.";

    // Where the lines go instead of the gizmos (which the player accepts and
    // does not show), for a caller that wants to see them; null: the gizmos.
    public interface ILineDrawer
    {
        void DrawLine(Vector3 from, Vector3 to, Color color);
    }

    public static ILineDrawer lineDrawer;

    public static void DrawPolyline(Vector3[] points)
    {
        if (points.Length > 0)
            DrawPolylineCore(points, Defaults.pathColor, kGizmoWord);
    }

    public static void DrawPolyline(Vector3[] points, Color color)
    {
        if (points.Length > 0)
            DrawPolylineCore(points, color, kGizmoWord);
    }

    public static void DrawPolyline(Transform[] points)
    {
        if (points.Length > 0)
            DrawPolylineCore(PositionsOf(points), Defaults.pathColor, kGizmoWord);
    }

    public static void DrawPolyline(Transform[] points, Color color)
    {
        if (points.Length > 0)
            DrawPolylineCore(PositionsOf(points), color, kGizmoWord);
    }

    public static void DrawPolylineGizmo(Vector3[] points)
    {
        if (points.Length > 0)
            DrawPolylineCore(points, Defaults.pathColor, kGizmoWord);
    }

    public static void DrawPolylineGizmo(Vector3[] points, Color color)
    {
        if (points.Length > 0)
            DrawPolylineCore(points, color, kGizmoWord);
    }

    public static void DrawPolylineGizmo(Transform[] points)
    {
        if (points.Length > 0)
            DrawPolylineCore(PositionsOf(points), Defaults.pathColor, kGizmoWord);
    }

    public static void DrawPolylineGizmo(Transform[] points, Color color)
    {
        if (points.Length > 0)
            DrawPolylineCore(PositionsOf(points), color, kGizmoWord);
    }

    public static void DrawPolylineUnavailable(Vector3[] points)
    {
        if (points.Length > 0)
            DrawPolylineCore(points, Defaults.pathColor, kUnavailableWord);
    }

    public static void DrawPolylineUnavailable(Vector3[] points, Color color)
    {
        if (points.Length > 0)
            DrawPolylineCore(points, color, kUnavailableWord);
    }

    public static void DrawPolylineUnavailable(Transform[] points)
    {
        if (points.Length > 0)
            DrawPolylineCore(PositionsOf(points), Defaults.pathColor, kUnavailableWord);
    }

    public static void DrawPolylineUnavailable(Transform[] points, Color color)
    {
        if (points.Length > 0)
            DrawPolylineCore(PositionsOf(points), color, kUnavailableWord);
    }

    public static void DrawCurvedPath(Vector3[] points)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(points, Defaults.pathColor, kGizmoWord);
    }

    public static void DrawCurvedPath(Vector3[] points, Color color)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(points, color, kGizmoWord);
    }

    public static void DrawCurvedPath(Transform[] points)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(PositionsOf(points), Defaults.pathColor, kGizmoWord);
    }

    public static void DrawCurvedPath(Transform[] points, Color color)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(PositionsOf(points), color, kGizmoWord);
    }

    public static void DrawCurvedPathGizmo(Vector3[] points)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(points, Defaults.pathColor, kGizmoWord);
    }

    public static void DrawCurvedPathGizmo(Vector3[] points, Color color)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(points, color, kGizmoWord);
    }

    public static void DrawCurvedPathGizmo(Transform[] points)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(PositionsOf(points), Defaults.pathColor, kGizmoWord);
    }

    public static void DrawCurvedPathGizmo(Transform[] points, Color color)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(PositionsOf(points), color, kGizmoWord);
    }

    public static void DrawCurvedPathUnavailable(Vector3[] points)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(points, Defaults.pathColor, kUnavailableWord);
    }

    public static void DrawCurvedPathUnavailable(Vector3[] points, Color color)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(points, color, kUnavailableWord);
    }

    public static void DrawCurvedPathUnavailable(Transform[] points)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(PositionsOf(points), Defaults.pathColor, kUnavailableWord);
    }

    public static void DrawCurvedPathUnavailable(Transform[] points, Color color)
    {
        if (points.Length > 0)
            DrawCurvedPathCore(PositionsOf(points), color, kUnavailableWord);
    }

    // The word is tested on every segment, so the unavailable word logs once per segment.
    public static void DrawPolylineCore(Vector3[] points, Color color, string word)
    {
        SetLineColor(color);
        for (int i = 0; i < points.Length - 1; i++)
        {
            if (word == kGizmoWord)
                DrawDebugLine(points[i], points[i + 1], color);
            else if (word == kUnavailableWord)
                TweenGame.LogError(kPolylineUnavailableMessage);
        }
    }

    // n x 20 chords for n points. A single point fails in the spline
    // evaluation before anything is drawn.
    public static void DrawCurvedPathCore(Vector3[] points, Color color, string word)
    {
        Vector3[] c = PathControlPoints(points);
        Vector3 previous = InterpolatePath(c, 0f);
        SetLineColor(color);
        int k = points.Length * 20;
        for (int i = 1; i <= k; i++)
        {
            Vector3 current = InterpolatePath(c, (float)i / (float)k);
            if (word == kGizmoWord)
                DrawDebugLine(current, previous, color);
            else if (word == kUnavailableWord)
                TweenGame.LogError(kCurveUnavailableMessage);
            previous = current;
        }
    }

    // A new 1 x 1 texture of the colour on every call, one byte per pixel
    // (alpha only, so only the colour's alpha survives), without mipmaps.
    public static Texture2D MakeColorTexture(Color color)
    {
        Texture2D texture = new Texture2D(1, 1, TextureFormat.Alpha8, false);
        Color[] pixels = new Color[1];
        pixels[0] = color;
        texture.SetPixels(pixels);
        texture.Apply();
        return texture;
    }

    private static void SetLineColor(Color color)
    {
        if (lineDrawer == null)
            Gizmos.color = color;
    }

    private static void DrawDebugLine(Vector3 from, Vector3 to, Color color)
    {
        if (lineDrawer != null)
            lineDrawer.DrawLine(from, to, color);
        else
            Gizmos.DrawLine(from, to);
    }
}
