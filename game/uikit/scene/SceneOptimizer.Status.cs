using NexilEngine;

// The editor preview's three status lines: what the optimizer is set to do
// with cull distances, detail objects and billboards, green when configured,
// red when off or when an enabled feature has nothing to work on.
public partial class SceneOptimizer
{
    public const string CullDistancesOnText = "Cull distances: layers 26 to 29";
    public const string CullDistancesOffText = "Cull distances: off";
    public const string DetailOnText = "Detail switching: on";
    public const string DetailOffText = "Detail switching: off";
    public const string DetailEmptyText = "Detail switching: no detail objects";
    public const string BillboardsOnText = "Billboards: on";
    public const string BillboardsOffText = "Billboards: off";
    public const string BillboardsEmptyText = "Billboards: no billboards";

    private const float kLineWidth = 200f;
    private const float kLineHeight = 200f;
    private const float kLineStep = 20f;

    // Each line's text and whether it shows as configured.
    public string StatusText(int line, out bool configured)
    {
        switch (line)
        {
            case 0:
                configured = applyCullDistances;
                return configured ? CullDistancesOnText : CullDistancesOffText;
            case 1:
                configured = detailEnabled && detailSwitches != null && detailSwitches.Length > 0;
                return configured ? DetailOnText : detailEnabled ? DetailEmptyText : DetailOffText;
            default:
                configured = billboardsEnabled && billboards != null && billboards.Length > 0;
                return configured ? BillboardsOnText : billboardsEnabled ? BillboardsEmptyText : BillboardsOffText;
        }
    }

    protected void OnGUI()
    {
        if (Application.isPlaying || !isActive)
            return;
        Color kept = GUI.color;
        for (int line = 0; line < 3; ++line)
        {
            bool configured;
            string text = StatusText(line, out configured);
            GUI.color = configured ? Color.green : Color.red;
            GUI.Label(new Rect(0f, line * kLineStep, kLineWidth, kLineHeight), text);
        }
        GUI.color = kept;
    }
}
