using NexilEngine;

// The level-up window's prefab.
public static class LevelUpPrefabs
{
    // Type 163: panel A (level, value, first reward, continue), panel B with
    // the second reward too, and the two feature buttons.
    public static GameObject LevelUpWindow(PrefabBuilder build)
    {
        LevelUpWindow window = build.Window<LevelUpWindow>("LevelUpWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.panelA = build.Child(root, "PanelA", 0f, 0f);
        window.panelALevelLabel = build.Label(window.panelA, "Level", 0f, 120f);
        window.panelAValueLabel = build.Label(window.panelA, "Value", 0f, 60f);
        window.panelAFirstRewardLabel = build.Label(window.panelA, "FirstReward", 0f, 0f);
        window.continueButton1 = build.Button(window.panelA, "Continue", 0f, -160f, 200f, 70f);
        window.panelB = build.Child(root, "PanelB", 0f, 0f);
        window.panelBLevelLabel = build.Label(window.panelB, "Level", 0f, 120f);
        window.panelBValueLabel = build.Label(window.panelB, "Value", 0f, 60f);
        window.panelBFirstRewardLabel = build.Label(window.panelB, "FirstReward", -80f, 0f);
        window.panelBSecondRewardLabel = build.Label(window.panelB, "SecondReward", 80f, 0f);
        window.continueButton2 = build.Button(window.panelB, "Continue", 0f, -160f, 200f, 70f);
        window.panelB.SetActive(false);
        window.feature14Button = build.Button(root, "Feature14", -110f, -80f, 180f, 60f);
        window.feature10Button = build.Button(root, "Feature10", 110f, -80f, 180f, 60f);
        return window.gameObject;
    }
}
