using NexilEngine;

// One entry of a curve animation: an animation curve over normalized time
// that drives one property, per component as its axis flags say.
public class CurveInfo
{
    // The display names of the apply types, by type.
    public static readonly string[] TypeNames =
    {
        "None", "Position", "Rotation", "Scale", "Material Color", "Scroll Speed", "Mesh Color",
    };

    private static readonly int[] s_ValueCounts = { 0, 4, 4, 3, 4, 2, 4 };
    private static readonly string[][] s_AxisLabels =
    {
        new[] { "", "", "", "" }, new[] { "X", "Y", "Z", "World" }, new[] { "X", "Y", "Z", "World" },
        new[] { "X", "Y", "Z", "" }, new[] { "R", "G", "B", "A" }, new[] { "U", "V", "", "" },
        new[] { "R", "G", "B", "A" },
    };

    public string name = string.Empty;
    public AnimationCurve curve = new AnimationCurve();
    // x, y, z and world space (position, rotation); x, y, z (scale); r, g, b,
    // a (colours); U and V speed (scroll speed).
    public bool[] axisFlags = { false, true, false, false };
    public Vector4[] originalColors;
    public Vector4[] lastColors;
    public bool enabled = true;
    public CurveApplyType applyType = CurveApplyType.Position;
    public bool includeChildren;
    public float valueScale = 1f;
    public Vector4 fromColor = new Vector4(1f, 1f, 1f, 1f);
    public Vector4 toColor = new Vector4(1f, 1f, 1f, 1f);
    public int startClass;
    public Vector4 originalValue;
    public Vector4 lastValue;

    public CurveInfo Clone()
    {
        CurveInfo copy = new CurveInfo();
        CopyTo(copy);
        return copy;
    }

    public void CopyTo(CurveInfo other)
    {
        other.name = name;
        AnimationCurve copied = new AnimationCurve(curve.keys);
        copied.preWrapMode = curve.preWrapMode;
        copied.postWrapMode = curve.postWrapMode;
        other.curve = copied;
        other.axisFlags = (bool[])axisFlags.Clone();
        other.enabled = enabled;
        other.applyType = applyType;
        other.includeChildren = includeChildren;
        other.valueScale = valueScale;
        other.fromColor = fromColor;
        other.toColor = toColor;
        other.startClass = startClass;
    }

    public bool IsEnabled()
    {
        return enabled;
    }

    public void SetEnabled(bool value)
    {
        enabled = value;
    }

    public string GetName()
    {
        return name;
    }

    public static int ValueCount(CurveApplyType type)
    {
        int i = (int)type;
        return i >= 0 && i < s_ValueCounts.Length ? s_ValueCounts[i] : 0;
    }

    public static string[] AxisLabels(CurveApplyType type)
    {
        int i = (int)type;
        return (string[])(i >= 0 && i < s_AxisLabels.Length ? s_AxisLabels[i] : s_AxisLabels[0]).Clone();
    }

    // The change of component k since the last frame, for the value v; 0 for
    // a component whose flag is off.
    public float Delta(int k, float v)
    {
        if (!axisFlags[k])
            return 0f;
        float d = v - lastValue[k];
        lastValue[k] = v;
        return d;
    }

    public float ColorDelta(int renderer, int k, float v)
    {
        if (!axisFlags[k])
            return 0f;
        Vector4 last = lastColors[renderer];
        float d = v - last[k];
        last[k] = v;
        lastColors[renderer] = last;
        return d;
    }
}
