using NexilEngine;

// Labels whose words are a text of the table, filled in when the window
// comes up (a value's caption, a heading): the text id goes on the label, so
// that the text check finds it and every language's table fills it.
public static class TextLabels
{
    public static UITextWidget Caption(PrefabBuilder build, GameObject parent, string name, float x, float y, int textId)
    {
        UITextWidget label = build.Label(parent, name, x, y);
        label.gameObject.AddComponent<TextIdLabel>().textId = textId;
        return label;
    }

    // The caption starts at its place: the first word of a row.
    public static UITextWidget LeftCaption(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                           int textId)
    {
        UITextWidget label = Caption(build, parent, name, x, y, textId);
        label.pivot = UIWidget.UIWidgetPivot.Left;
        return label;
    }

    // The caption ends at its place, so that it stands left of what it names.
    public static UITextWidget RightCaption(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                            int textId)
    {
        UITextWidget label = Caption(build, parent, name, x, y, textId);
        label.pivot = UIWidget.UIWidgetPivot.Right;
        return label;
    }

    // A value with its unit after it ("20 pts"): the value ends at x, the
    // unit starts a small gap after it, so that they read as one.
    public static UITextWidget ValueWithUnit(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                             string unit)
    {
        build.LeftLabel(parent, name + "Unit", x + UnitGap, y, unit);
        UITextWidget value = build.Label(parent, name, x, y);
        value.pivot = UIWidget.UIWidgetPivot.Right;
        return value;
    }

    // A value after its caption: the caption ends a small gap before x,
    // where the value starts.
    public static UITextWidget Captioned(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                         int captionText)
    {
        RightCaption(build, parent, name + "Caption", x - UnitGap, y, captionText);
        return build.LeftLabel(parent, name, x, y);
    }

    // Between a caption's end and its value, or a value's end and its unit.
    public const float UnitGap = 8f;
}
