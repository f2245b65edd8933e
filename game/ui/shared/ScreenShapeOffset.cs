using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// Some screen shapes move a window's list panel by offsets the tutorial
// manager keeps for the window's type in the current scene: "x1,y1,x2,y2",
// the first pair for a 3:4 screen, the second for a 2:3 one, none for any
// other screen. Only while the game's offset flag is 1 and the window has an
// entry of four numbers.
public static class ScreenShapeOffset
{
    public const string BadEntryText = "A window's panel offsets are no numbers: ";

    // Moves the panel from where it is.
    public static void Apply(UIDragScrollPanel panel, EnumUIType type)
    {
        Vector3 offset;
        if (panel != null && TryGet(type, out offset))
            panel.MoveRelative(panel.transform.localPosition + offset);
    }

    // Moves the panel from its home: on another screen shape it only goes
    // back home.
    public static void ApplyFrom(UIDragScrollPanel panel, Vector3 home, EnumUIType type)
    {
        Vector3 offset;
        if (panel != null && TryGet(type, out offset))
            panel.MoveRelative(home + offset);
    }

    public static bool TryGet(EnumUIType type, out Vector3 offset)
    {
        offset = Vector3.zero;
        IGameHost main = GameHost.Current;
        if (main == null || main.PanelOffsetFlag != 1 || Screen.height <= 0)
            return false;
        FeatureManager420 flags = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        List<string> entry = flags != null ? flags.GetFlagEntry((int)type) : null;
        if (entry == null || entry.Count < 4)
            return false;
        float[] values = new float[4];
        for (int i = 0; i < 4; i++)
        {
            if (!float.TryParse(entry[i], NumberStyles.Float, CultureInfo.InvariantCulture, out values[i]))
            {
                LogUtil.LogWarning(BadEntryText + (int)type + " " + string.Join(",", entry.ToArray()));
                return false;
            }
        }
        float ratio = (float)Screen.width / Screen.height;
        if (ratio > 0.74f && ratio < 0.76f)
            offset = new Vector3(values[0], values[1], 0f);
        else if (ratio > 0.65f && ratio < 0.67f)
            offset = new Vector3(values[2], values[3], 0f);
        return true;
    }
}
