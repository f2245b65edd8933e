using NexilEngine;

// The welfare reward windows and their rows.
public static class WelfarePrefabs
{
    public const float RowWidth = 600f;
    public const float RowHeight = 100f;
    // Seven rows in view.
    public static readonly Vector4 RewardListClip = new Vector4(0f, -350f, 620f, 700f);
    // Six tasks in view under the tier buttons.
    public static readonly Vector4 TaskListClip = new Vector4(0f, -285f, 620f, 570f);

    // Type 110: a scrolled column of level reward rows and the close button.
    public static GameObject LevelRewardWindow(PrefabBuilder build)
    {
        LevelRewardWindow window = build.Window<LevelRewardWindow>("LevelRewardWindow");
        // The column of the levels the rewards need, under its word: bare,
        // 1, 3 and 10 said nothing of what they are.
        build.Label(window.rootWidget.gameObject, "LevelCaption", RequirementX, 400f, "Level");
        return List(build, window);
    }

    // Type 114: the count above a scrolled column of count reward rows.
    public static GameObject CountRewardWindow(PrefabBuilder build)
    {
        CountRewardWindow window = build.Window<CountRewardWindow>("CountRewardWindow");
        // The count the rewards are reached by, after what it counts.
        build.RightLabel(window.rootWidget.gameObject, "CountCaption", -6f, 400f, "Stages cleared");
        window.countLabel = build.LeftLabel(window.rootWidget.gameObject, "Count", 6f, 400f);
        return List(build, window);
    }

    // Type 111: a scrolled column of progress tiers and the close button.
    public static GameObject WelfareProgressRewardWindow(PrefabBuilder build)
    {
        return List(build, build.Window<WelfareProgressRewardWindow>("WelfareProgressRewardWindow"));
    }

    // Type 112: the status, the goods row, the countdown and the claim
    // button in one place under it.
    public static GameObject TimedGiftWindow(PrefabBuilder build)
    {
        TimedGiftWindow window = build.Window<TimedGiftWindow>("TimedGiftWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 220f, 180f, 60f, 60f);
        window.statusLabel = build.Label(root, "Status", 0f, 120f);
        window.goodsParent = build.Child(root, "Goods", -110f, 20f);
        window.claimButton = build.Button(root, "Claim", 0f, -110f, 160f, 60f);
        window.countdownObject = build.Child(root, "Countdown", 0f, -110f);
        window.countdownLabel = build.Label(window.countdownObject, "Remaining", 0f, 0f);
        return window.gameObject;
    }

    public const float TierNeedSize = 18f;

    // Type 104: progress and total over the slider, the three tier buttons
    // (each a sprite and its label) with their marks, and the task list.
    public static readonly string PointsUnit = global::TaskProgressWindow.TierLabelSuffix.Trim();

    public static GameObject TaskProgressWindow(PrefabBuilder build)
    {
        TaskProgressWindow window = build.Window<TaskProgressWindow>("TaskProgressWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 280f, 420f, 60f, 60f);
        // The points gained and the last tier's, in the tiers' own unit.
        window.progressLabel = TextLabels.ValueWithUnit(build, root, "Progress", -210f, 380f, PointsUnit);
        window.totalLabel = TextLabels.ValueWithUnit(build, root, "Total", 190f, 380f, PointsUnit);
        window.progressSlider = build.Slider(root, "ProgressBar", 0f, 340f, 480f);
        for (int k = 0; k < global::TaskProgressWindow.TierCount; k++)
        {
            float x = -160f + 160f * k;
            GameObject button = build.Button(root, "Tier" + (k + 1), x, 270f, 100f, 80f);
            build.Sprite(button, "Chest", 0f, 10f);
            // The points it needs under the caption, inside the 80-high
            // button: in the caption's print the two lines ran into each
            // other and out of the button's foot.
            build.Label(button, "Need", 0f, -26f).transform.localScale = new Vector3(TierNeedSize, TierNeedSize, 1f);
            window.tierButtons[k] = button;
            window.tierMarks[k] = build.Sprite(root, "TierMark" + (k + 1), x + 40f, 300f).gameObject;
            window.tierMarks[k].SetActive(false);
        }
        ScrollArea list = build.Scroll(root, "Tasks", 0f, 200f, TaskListClip);
        window.listPanel = list.clip;
        window.scrollPanel = list.scroll;
        window.listParent = list.content;
        return window.gameObject;
    }

    // Type 105: the tier's goods, what it needs, and the claim button with
    // the claimed and locked marks in its place.
    public static GameObject TaskTierWindow(PrefabBuilder build)
    {
        TaskTierWindow window = build.Window<TaskTierWindow>("TaskTierWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 160f, 60f, 60f);
        window.requirementLabel = build.Label(root, "Requirement", 0f, 110f);
        window.goodsParent = build.Child(root, "Goods", -90f, 20f);
        window.claimButton = build.Button(root, "Claim", 0f, -110f, 160f, 60f);
        window.claimedMark = StateMarks.Claimed(build, root, "Claimed", 0f, -110f);
        window.lockedMark = StateMarks.Lock(build, root, "Locked", 0f, -110f).gameObject;
        window.claimedMark.SetActive(false);
        window.lockedMark.SetActive(false);
        return window.gameObject;
    }

    // A task: icon, name and description, count over target, its value,
    // and the go button with the done mark in its place.
    public static GameObject TaskRow(PrefabBuilder build)
    {
        TaskRow row = build.Root<TaskRow>("TaskRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, 90f, 1f);
        build.Sprite(root, "Background", 0f, 0f);
        row.icon = build.Sprite(root, "Icon", -250f, 0f);
        row.nameLabel = build.Label(root, "Name", -120f, 20f);
        row.descriptionLabel = build.Label(root, "Description", -120f, -15f);
        // The count reads against its target as one "2/3": the count ends
        // at the slash, the target starts after it.
        row.countLabel = build.Label(root, "Count", 78f, 20f);
        row.countLabel.pivot = UIWidget.UIWidgetPivot.Right;
        build.Label(root, "Slash", 87f, 20f, "/");
        row.targetLabel = DrawPrefabs.LeftLabel(build, root, "Target", 96f, 20f);
        row.valueLabel = TextLabels.ValueWithUnit(build, root, "Value", 82f, -15f, PointsUnit);
        row.goButton = build.Button(root, "Go", 230f, 0f, 110f, 56f);
        row.doneMark = StateMarks.Tick(build, root, "Done", 230f, 0f).gameObject;
        row.doneMark.SetActive(false);
        return root;
    }

    // Type 201: the two pictures, the action button or the low-level notice
    // with its close button in the same place, and a close button above.
    public static GameObject EventChoicePopup(PrefabBuilder build)
    {
        EventChoicePopup window = build.Window<EventChoicePopup>("EventChoicePopup");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButtonA = build.Button(root, "Close", 200f, 160f, 60f, 60f);
        window.sprite1 = build.Sprite(root, "PictureA", -90f, 30f);
        window.sprite2 = build.Sprite(root, "PictureB", 90f, 30f);
        window.actionButton = build.Button(root, "Action", 0f, -110f, 160f, 60f);
        window.lowLevelObject = build.Label(root, "LowLevel", 0f, -60f, "Reach level 40 to choose.").gameObject;
        window.closeButtonB = build.Button(root, "Later", 0f, -110f, 160f, 60f);
        return window.gameObject;
    }

    // Type 198: the offer's overlay on its scene: the two choices and the
    // two ways back to the city, the time and the title, the two bubbles
    // (each popped in by a scale tween), and the finished layout's pictures.
    public static GameObject EventSceneWindow(PrefabBuilder build)
    {
        EventSceneWindow window = build.Window<EventSceneWindow>("EventSceneWindow");
        GameObject root = window.rootWidget.gameObject;
        window.leaveButton1 = build.Button(root, "Leave", -250f, 270f, 100f, 60f);
        window.leaveButton1.AddComponent<UIButtonTint>();
        window.leaveButton2 = build.Button(root, "LeaveAfter", 250f, 270f, 100f, 60f);
        window.leaveButton2.SetActive(false);
        window.choice1Button = build.Button(root, "ChoiceStart", 0f, -240f, 180f, 60f);
        window.choice2Button = build.Button(root, "ChoiceClaim", 0f, -240f, 180f, 60f);
        window.choice2Button.AddComponent<UIButtonTint>();
        UIScaleTween pulse = window.choice2Button.AddComponent<UIScaleTween>();
        pulse.from = Vector3.one;
        pulse.to = new Vector3(1.1f, 1.1f, 1f);
        pulse.style = UITweener.UITweenStyle.PingPong;
        pulse.enabled = false;
        window.spriteA = build.Sprite(root, "PictureA", -120f, -150f);
        window.spriteB = build.Sprite(root, "PictureB", 120f, -150f);
        window.titleLabel = build.Label(root, "Title", 0f, 240f);
        window.timeLabel = build.Label(root, "Time", 0f, 200f);
        UIAlphaTween blink = build.Child(window.timeLabel.gameObject, "Blink", 0f, 0f).AddComponent<UIAlphaTween>();
        blink.style = UITweener.UITweenStyle.PingPong;
        blink.enabled = false;
        window.runningMarker = build.Sprite(root, "Running", -100f, 200f).gameObject;
        window.runningColourWidget = build.Sprite(root, "RunningFrame", 0f, 200f).gameObject;
        window.finishedWidget1 = build.Sprite(root, "Countdown", -200f, 160f).gameObject;
        window.finishedWidget2 = build.Sprite(root, "CountdownFrame", 200f, 160f).gameObject;
        window.runningObject = build.Child(root, "Started", 0f, 0f);
        window.runningObject.SetActive(false);
        window.bubble1 = Bubble(build, root, "StateBubble", -150f, 40f, out window.bubble1Label);
        window.bubble2 = Bubble(build, root, "CyclingBubble", 150f, 40f, out window.bubble2Label);
        return window.gameObject;
    }

    private static UITweener Bubble(PrefabBuilder build, GameObject root, string name, float x, float y,
                                    out UITextWidget label)
    {
        GameObject bubble = build.Child(root, name, x, y);
        build.Sprite(bubble, "Back", 0f, 0f);
        label = build.Label(bubble, "Text", 0f, 0f);
        UIScaleTween pop = bubble.AddComponent<UIScaleTween>();
        pop.from = new Vector3(0.2f, 0.2f, 1f);
        pop.to = Vector3.one;
        pop.duration = 0.2f;
        return pop;
    }

    public static GameObject LevelRewardRow(PrefabBuilder build)
    {
        return Row(build, build.Root<LevelRewardRow>("LevelRewardRow"));
    }

    public static GameObject CountRewardRow(PrefabBuilder build)
    {
        return Row(build, build.Root<CountRewardRow>("CountRewardRow"));
    }

    // A tier row with its badge over the requirement, hidden until a tier
    // names one.
    public static GameObject WelfareProgressRewardRow(PrefabBuilder build)
    {
        WelfareProgressRewardRow row = build.Root<WelfareProgressRewardRow>("WelfareProgressRewardRow");
        Row(build, row);
        row.badgeObject = build.Child(row.gameObject, "Badge", -270f, 30f);
        row.badgeSprite = build.Sprite(row.badgeObject, "Icon", 0f, 0f);
        row.badgeObject.SetActive(false);
        return row.gameObject;
    }

    private static GameObject List(PrefabBuilder build, WelfareRewardListWindow window)
    {
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 280f, 420f, 60f, 60f);
        ScrollArea list = build.Scroll(root, "Rewards", 0f, 360f, RewardListClip);
        window.scrollPanel = list.scroll;
        window.listParent = list.content;
        return window.gameObject;
    }

    // What the reward needs on the left, the goods in the middle, the claim
    // button and the claimed marker in one place on the right.
    public const float RowTouchDepth = 1f;
    public const float RequirementX = -240f;

    // A slot's frame with its name and its count under it is some 86 high:
    // raised by this it stands inside the row's 100, where centred on the
    // row its count ran past the row's bottom edge.
    public const float GoodsRise = 10f;
    // Left of the button's centre: the tick and the words end inside the row.
    public const float ClaimedX = 215f;

    private static GameObject Row(PrefabBuilder build, WelfareRewardRow row)
    {
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(RowWidth, RowHeight, 1f);
        // Behind the goods' slots and the claim button put in it, so that a
        // finger on a slot opens its item rather than meeting both at once.
        box.center = new Vector3(0f, 0f, RowTouchDepth);
        build.Sprite(root, "Background", 0f, 0f);
        row.requirementLabel = build.Label(root, "Requirement", RequirementX, 0f);
        row.goodsParent = build.Child(root, "Goods", -170f, GoodsRise);
        row.claimButton = build.Button(root, "Claim", 220f, 0f, 120f, 56f);
        row.claimButton.AddComponent<UIButtonTint>();
        row.claimedMarker = StateMarks.Claimed(build, root, "Claimed", ClaimedX, 0f);
        row.claimedMarker.SetActive(false);
        return root;
    }
}
