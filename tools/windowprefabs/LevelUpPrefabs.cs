using NexilEngine;

// The level-up window's prefab.
public static class LevelUpPrefabs
{
    public const string Heading = "Level up!";
    public const string LevelCaption = "Level";
    public const string ValueCaption = "New lineup place";
    public const string FirstRewardCaption = "Gems";
    public const string SecondRewardCaption = "Energy";
    // Each number stands right of its caption, a row apiece.
    public const float CaptionX = -10f;
    public const float NumberX = 10f;
    public static readonly float[] RowY = { 180f, 120f, 60f, 0f };

    // Type 163: panel A (level, value, first reward, continue), panel B with
    // the second reward too, and the two feature buttons.
    public static GameObject LevelUpWindow(PrefabBuilder build)
    {
        LevelUpWindow window = build.Window<LevelUpWindow>("LevelUpWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        build.Label(root, "Heading", 0f, 260f, Heading);
        window.panelA = build.Child(root, "PanelA", 0f, 0f);
        window.panelALevelLabel = Row(build, window.panelA, "Level", LevelCaption, 0);
        window.panelAValueLabel = Row(build, window.panelA, "Value", ValueCaption, 1);
        window.panelAValueRow = window.panelAValueLabel.transform.parent.gameObject;
        window.panelAFirstRewardLabel = Row(build, window.panelA, "FirstReward", FirstRewardCaption, 2);
        window.continueButton1 = build.Button(window.panelA, "Continue", 0f, -160f, 200f, 70f);
        window.panelB = build.Child(root, "PanelB", 0f, 0f);
        window.panelBLevelLabel = Row(build, window.panelB, "Level", LevelCaption, 0);
        window.panelBValueLabel = Row(build, window.panelB, "Value", ValueCaption, 1);
        window.panelBValueRow = window.panelBValueLabel.transform.parent.gameObject;
        window.panelBFirstRewardLabel = Row(build, window.panelB, "FirstReward", FirstRewardCaption, 2);
        window.panelBSecondRewardLabel = Row(build, window.panelB, "SecondReward", SecondRewardCaption, 3);
        window.continueButton2 = build.Button(window.panelB, "Continue", 0f, -160f, 200f, 70f);
        window.panelB.SetActive(false);
        window.feature14Button = build.Button(root, "Feature14", -110f, -80f, 180f, 60f);
        window.feature10Button = build.Button(root, "Feature10", 110f, -80f, 180f, 60f);
        return window.gameObject;
    }

    // A row of its own: the caption, and the number after it (the row's
    // object holds both, so that the window can hide a row whole).
    private static UITextWidget Row(PrefabBuilder build, GameObject panel, string name, string caption, int row)
    {
        GameObject line = build.Child(panel, name + "Row", 0f, RowY[row]);
        build.RightLabel(line, name + "Caption", CaptionX, 0f, caption);
        return build.LeftLabel(line, name, NumberX, 0f);
    }
}
