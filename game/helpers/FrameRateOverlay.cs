using System.Globalization;
using NexilEngine;

// The frames per second over half-second windows of real time, printed in
// the top-left area while the main behaviour's debug switch is on and the
// overlay is shown. The main behaviour shows it only on request (the
// environment's NEXIL_SHOW_FPS set to 1): in a person's game it would lie
// over the windows' controls. With the
// switch off nothing is counted and the window start stays, so the first
// window after switching on spans the whole time since.
public class FrameRateOverlay : MonoBehaviour
{
    public const string Prefix = "FPS ";
    public const string ValueFormat = "F1";
    public static readonly Rect LabelArea = new Rect(10f, 130f, 200f, 200f);

    public const string ShowSetting = "NEXIL_SHOW_FPS";

    public bool show = true;
    public float interval = 0.5f;
    public float windowStart;
    public int frames;
    public float fps;

    public static bool Requested()
    {
        return System.Environment.GetEnvironmentVariable(ShowSetting) == "1";
    }

    public string LabelText
    {
        get { return Prefix + fps.ToString(ValueFormat, CultureInfo.InvariantCulture); }
    }

    private static bool DebugOn
    {
        get
        {
            IGameHost main = GameHost.Current;
            return main != null && main.DebugLog;
        }
    }

    private void Start()
    {
        windowStart = Time.realtimeSinceStartup;
        frames = 0;
    }

    private void Update()
    {
        if (!DebugOn)
            return;
        frames++;
        if ((double)windowStart + interval < (double)Time.realtimeSinceStartup)
        {
            fps = (float)(frames / ((double)Time.realtimeSinceStartup - windowStart));
            frames = 0;
            windowStart = Time.realtimeSinceStartup;
        }
    }

    private void OnGUI()
    {
        if (DebugOn && show)
            GUI.Label(LabelArea, LabelText);
    }
}
