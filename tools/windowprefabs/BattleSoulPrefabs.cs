using NexilEngine;

// The battle soul event's end (type 128).
public static class BattleSoulPrefabs
{
    public static GameObject BattleSoulRewardWindow(PrefabBuilder build)
    {
        BattleSoulRewardWindow window = build.Window<BattleSoulRewardWindow>("BattleSoulRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.namePanel = build.Child(root, "Named", 0f, 220f);
        window.nameLabel = build.Label(window.namePanel, "Name", 0f, 0f);
        window.noNamePanel = build.Label(root, "NoName", 0f, 220f).gameObject;
        window.positionLabel = build.Label(root, "Position", -120f, 120f);
        window.progressLabel = build.Label(root, "Progress", 120f, 120f);
        window.pointsRewardLabel = build.Label(root, "PointsReward", -120f, 20f);
        window.coinsRewardLabel = build.Label(root, "CoinsReward", 120f, 20f);
        window.bonusLabel = build.Label(root, "Bonus", 0f, -80f);
        window.noBonusMarker = build.Sprite(root, "NoBonus", 0f, -80f).gameObject;
        window.shortcutButton = build.Button(root, "Shortcut", 0f, -220f, 200f, 60f);
        return window.gameObject;
    }
}
