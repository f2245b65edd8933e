using NexilEngine;

// The battle's test level ("BattleTest", the scene the test variant of the
// main behaviour starts in): the sample battle level's ground, floor and
// embers, whose scene entry starts the test battle, and beside it, on the UI
// layer, the battle test window: its list of the units of table 1019 (rows
// of a button and a label, under a drag-scroll panel) and its row of action
// buttons, one for each of a unit's first three skills. The window is woken
// by its level, so its root carries the panel its widgets draw in.
public static class SampleBattleTestLevel
{
    public const string RootName = "BattleTest";
    public const string WindowName = "BattleTestWindow";
    public const string ListName = "Units";
    public const string RowName = "BattleTestRow";
    public const string RowLabelName = "Label";
    public const string TemplatesName = "Templates";
    public const string ActionPrefix = "Action";
    public const int Actions = 3;
    public const float RowWidth = 220f;
    public const float RowHeight = 26f;
    public const float ActionWidth = 110f;
    public const float ActionHeight = 50f;
    public const float ActionsY = -520f;
    public const float ListY = 400f;
    // Centre and size of the list's area, around the list's origin (rows go
    // down from it, the labels 120 to its left).
    public static readonly Vector4 ListClip = new Vector4(0f, -200f, 400f, 440f);

    public static GameObject[] Build(PrefabBuilder build, int fontSize, int layer)
    {
        GameObject level = SampleBattleLevel.Build(build)[0];
        level.name = RootName;

        BattleTestWindow window = build.Window<BattleTestWindow>(WindowName);
        window.gameObject.AddComponent<UIWidgetPanel>().queueByDepth = true;
        GameObject root = window.rootWidget.gameObject;
        // The list clips its rows to its area and drags them within it.
        GameObject list = build.Child(root, ListName, 0f, ListY);
        UIWidgetPanel clip = list.AddComponent<UIWidgetPanel>();
        clip.clipMode = UIClipMode.ClipAlpha;
        clip.clipRange = ListClip;
        list.AddComponent<UIDragScrollPanel>();
        window.listParent = list.transform;
        // The row the list copies, kept under an inactive holder of the
        // window's own: the copies the list makes are active.
        GameObject templates = build.Child(window.gameObject, TemplatesName, 0f, 0f);
        templates.SetActive(false);
        window.rowPrefab = Row(build, templates);
        window.actionButtons = new UIButtonTint[Actions];
        for (int i = 0; i < Actions; i++)
        {
            float x = (i - (Actions - 1) * 0.5f) * (ActionWidth + 10f);
            GameObject button = build.Button(root, ActionPrefix + i, x, ActionsY, ActionWidth, ActionHeight);
            button.GetComponent<UISpriteWidget>().spriteName = SampleResources.ButtonSprite;
            build.Label(button, RowLabelName, 0f, 0f, (i + 1).ToString(System.Globalization.CultureInfo.InvariantCulture));
            window.actionButtons[i] = button.AddComponent<UIButtonTint>();
        }
        SampleResources.Dress(window.gameObject, build.atlas, build.font, fontSize);
        SampleResources.SetLayer(window.gameObject, layer);
        return new[] { level, window.gameObject };
    }

    // A row: a button face with the unit's number and name on it.
    private static GameObject Row(PrefabBuilder build, GameObject templates)
    {
        GameObject row = build.Child(templates, RowName, 0f, 0f);
        GameObject face = build.Button(row, "Face", RowWidth * 0.5f, 0f, RowWidth, RowHeight);
        face.GetComponent<UISpriteWidget>().spriteName = SampleResources.ButtonSprite;
        build.Label(row, RowLabelName, 10f, 0f);
        return row;
    }
}
