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
}
