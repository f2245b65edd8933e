using NexilEngine;

// The tower challenge's windows, their rows and the run starter the start
// button makes.
public static class ChallengePrefabs
{
    public static readonly Vector4 ListClip = new Vector4(0f, -250f, 600f, 500f);
    public const float RowWidth = 600f;
    public const float RowHeight = 88f;
    public const float ListPlateY = 25f;
    public const float ListPlateWidth = 660f;
    public const float ListPlateHeight = 600f;
    // A tier row's slots stand in a group a little above the row's middle,
    // so that each slot's count under it stays inside the row.
    public const float TierSlotsY = 34f;

    // Type 55: the floor with its model, its numbers under their captions
    // and the buttons, on a backdrop over all of the screen above the hub's
    // bar; the window keeps this layout (no screen fit, no pop).
    public static GameObject ChallengeWindow(PrefabBuilder build)
    {
        ChallengeWindow window = build.Window<ChallengeWindow>("ChallengeWindow");
        window.useScreenAdapter = false;
        GameObject root = window.rootWidget.gameObject;
        ScreenBackdrop.Make(build, root, true);
        TextLabels.Caption(build, root, "FightValueCaption", -220f, 560f, global::ChallengeWindow.OwnPowerCaptionText);
        TextLabels.Caption(build, root, "CoinsCaption", 0f, 560f, global::ChallengeWindow.GoldCaptionText);
        TextLabels.Caption(build, root, "PremiumCaption", 220f, 560f, global::ChallengeWindow.GemsCaptionText);
        window.attributeLabel1 = build.Label(root, "FightValue", -220f, 520f);
        window.attributeLabel2 = build.Label(root, "Coins", 0f, 520f);
        window.attributeLabel3 = build.Label(root, "Premium", 220f, 520f);
        window.stageNameLabel = build.Label(root, "FloorName", 0f, 450f);
        window.stageValueLabel = build.Label(root, "Condition", 0f, 405f);
        TextLabels.Caption(build, root, "RunsCaption", -220f, 345f, global::ChallengeWindow.RunsCaptionText);
        TextLabels.Caption(build, root, "FirstValueCaption", 0f, 345f, global::ChallengeWindow.PowerCaptionText);
        TextLabels.Caption(build, root, "SecondValueCaption", 220f, 345f, global::ChallengeWindow.EnemiesCaptionText);
        window.runsLabel = build.Label(root, "Runs", -220f, 305f);
        window.stageValue2Label = build.Label(root, "FirstValue", 0f, 305f);
        window.stageValue3Label = build.Label(root, "SecondValue", 220f, 305f);
        window.modelParent = build.Child(root, "Stage", 0f, 80f);
        window.modelAnchor = build.Child(window.modelParent, "ModelPlace", 0f, -60f);
        window.modelController = window.modelParent.AddComponent<ChallengeModelController>();
        window.rewardInfoButton = HeroPrefabs.Hidden(build.Button(root, "RewardInfo", -250f, 210f, 120f, 50f));
        window.rewardInfoLabel = build.Label(root, "RewardInfoName", -200f, 160f);
        window.rewardInfoLabel.gameObject.SetActive(false);
        window.rewardListButton = build.Button(root, "Tiers", 250f, 210f, 120f, 50f);
        window.shopButton = HeroPrefabs.Hidden(build.Button(root, "TimedGoods", 250f, 140f, 120f, 50f));
        TextLabels.RightCaption(build, root, "FloorsToTierCaption", -10f, -70f,
                                global::ChallengeWindow.FloorsToClearCaptionText);
        window.nextRewardLabel = build.Label(root, "FloorsToTier", 30f, -70f);
        window.buyButton = build.Button(root, "BuyFloors", 220f, -70f, 160f, 50f);
        window.allTiersMark = HeroPrefabs.Hidden(build.Sprite(root, "AllTiers", 220f, -70f).gameObject);
        TextLabels.Caption(build, root, "FreeResetsCaption", -220f, -140f, global::ChallengeWindow.FreeResetsCaptionText);
        window.pendingLabel = build.Label(root, "FreeResets", -220f, -180f);
        GameObject price = build.Child(root, "ResetPrice", 0f, -160f);
        TextLabels.Caption(build, price, "PriceCaption", 0f, 20f, global::ChallengeWindow.ResetPriceCaptionText);
        window.priceLabel = build.Label(price, "Price", 0f, -20f);
        window.resetButton = build.Button(root, "Reset", -220f, -260f, 140f, 60f);
        window.autoButton = build.Button(root, "AutoRun", 0f, -260f, 140f, 60f);
        window.stopAutoButton = HeroPrefabs.Hidden(build.Button(root, "StopAutoRun", 0f, -260f, 140f, 60f));
        window.autoStatusLabel = build.Label(root, "AutoRunStatus", 0f, -320f);
        window.startButton = build.Button(root, "Start", 220f, -260f, 140f, 60f);
        window.runMarker = HeroPrefabs.Hidden(build.Sprite(root, "Starting", 0f, 0f).gameObject);
        return window.gameObject;
    }

    // Type 56: a close button and the list the tier rows go in.
    public static GameObject RewardTierWindow(PrefabBuilder build)
    {
        RewardTierWindow window = build.Window<RewardTierWindow>("RewardTierWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // Its own plate round the list and its close button: the list's rows
        // come at run time, past what a plate sized when it is built covers.
        CommonPrefabs.DialogPlate(build, root, ListPlateY, ListPlateWidth, ListPlateHeight);
        window.closeButton = build.Button(root, "Close", 260f, 300f, 60f, 60f);
        window.rowParent = build.Scroll(root, "Tiers", 0f, 250f, ListClip).scroll;
        return window.gameObject;
    }

    public static GameObject RewardTierRow(PrefabBuilder build)
    {
        RewardTierRow row = build.Root<RewardTierRow>("RewardTierRow");
        Box(build, row.gameObject);
        build.RightLabel(row.gameObject, "FloorCaption", -205f, 0f, "Floor");
        row.tierLabel = build.LeftLabel(row.gameObject, "Floor", -195f, 0f);
        row.slotParent = build.Child(row.gameObject, "Slots", 0f, TierSlotsY);
        return row.gameObject;
    }

    // Type 141: a close button and the list of timed entries.
    public static GameObject TimedGoodsWindow(PrefabBuilder build)
    {
        TimedGoodsWindow window = build.Window<TimedGoodsWindow>("TimedGoodsWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // Its own plate round the list and its close button: the list's rows
        // come at run time, past what a plate sized when it is built covers.
        CommonPrefabs.DialogPlate(build, root, ListPlateY, ListPlateWidth, ListPlateHeight);
        window.closeButton = build.Button(root, "Close", 260f, 300f, 60f, 60f);
        window.cellParent = build.Scroll(root, "Goods", 0f, 250f, ListClip).scroll;
        return window.gameObject;
    }

    public static GameObject TimedGoodsCell(PrefabBuilder build)
    {
        TimedGoodsCell cell = build.Root<TimedGoodsCell>("TimedGoodsCell");
        GameObject root = cell.gameObject;
        Box(build, root);
        cell.frameSprite = build.Sprite(root, "Frame", -240f, 0f);
        cell.iconSprite = build.Sprite(cell.frameSprite.gameObject, "Icon", 0f, 0f);
        cell.captionLabel = build.Label(root, "Caption", -160f, 20f);
        cell.countLabel = build.Label(root, "Count", -160f, -20f);
        cell.timeLabel = build.Label(root, "TimeLeft", 40f, 0f);
        cell.buyButton = build.Button(root, "Buy", 220f, 0f, 100f, 50f);
        return root;
    }

    // The start button's starter: the opening it plays sits on its gate.
    public static GameObject RunStarter(PrefabBuilder build)
    {
        ChallengeAutoStart starter = build.Root<ChallengeAutoStart>("RunStarter");
        starter.animatedObject = build.Child(starter.gameObject, "Gate", 0f, 0f);
        return starter.gameObject;
    }

    private static void Box(PrefabBuilder build, GameObject row)
    {
        BoxCollider box = row.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, RowHeight, 1f);
        // A drag that starts on a row moves the list.
        row.AddComponent<UIDragScrollForwarder>();
        // A row is read on its plate; its own buttons keep their faces.
        build.RowPlate(row);
    }
}
