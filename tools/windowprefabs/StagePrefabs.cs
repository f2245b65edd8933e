using NexilEngine;

// The prefabs of the stage windows: the stage selection with its rows, the
// act window with its chest header and stage rows, and the chest window.
public static class StagePrefabs
{
    // The open act's own marker, where a timed event's stands when one
    // runs on it: the sample art draws it as nothing (a bare slot read as
    // an empty box on every open act).
    public const string ActMarkerSprite = "act_marker";

    public static readonly Vector4 ListClip = new Vector4(0f, 0f, 640f, 700f);

    // How much nearer the camera a button over a row's own button stands.
    public const float SampleInnerStep = 1f;

    // Type 16: three tabs above the list, the elite attempts and their
    // refill button beside them, a badge on the elite and the scored tabs.
    public static GameObject StageWindow(PrefabBuilder build)
    {
        PveStageWindow window = build.Window<PveStageWindow>("PveStageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.actTab = build.Toggle(root, "ActTab", -200f, 420f, true);
        window.eliteTab = build.Toggle(root, "EliteTab", 0f, 420f, false);
        window.specialTab = build.Toggle(root, "SpecialTab", 200f, 420f, false);
        // The badges (their counts on dots) stand on the tabs' top right
        // corners, not in them: a tab's caption stays its own.
        window.eliteBadge = build.Sprite(root, "EliteBadge", 42f, 440f).gameObject;
        window.eliteBadgeLabel = build.Label(window.eliteBadge, "Count", 0f, 0f);
        window.specialBadge = build.Sprite(root, "SpecialBadge", 242f, 440f).gameObject;
        window.specialBadgeLabel = build.Label(window.specialBadge, "Count", 0f, 0f);
        window.eliteGroup = build.Child(root, "EliteGroup", 0f, -400f);
        // The day's elite attempts left, after their word.
        build.RightLabel(window.eliteGroup, "AttemptsCaption", -30f, 0f, "Attempts");
        window.eliteCountLabel = build.LeftLabel(window.eliteGroup, "Attempts", -20f, 0f);
        window.eliteCountButton = build.Button(window.eliteGroup, "Refill", 60f, 0f, 60f, 40f);
        window.introObject = build.Child(root, "Intro", 0f, 0f);
        ScrollArea list = build.Scroll(root, "List", 0f, 0f, ListClip);
        window.listRoot = list.scroll;
        return window.gameObject;
    }

    // A row 600 x 64 with one panel per kind: an act (picture, name, stars,
    // state icon, chapter glyphs, the two timed-event markers in the normal
    // marker's place), an elite dungeon (picture, name, lock text, glyphs,
    // the timed stage marker) and a scored dungeon (picture, texts, refill
    // button, ticket).
    public static GameObject StageCell(PrefabBuilder build)
    {
        PveStageCell cell = build.Root<PveStageCell>("PveStageCell");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(600f, 64f, 1f);
        cell.mainButton = build.Button(root, "Button", 0f, 0f, 600f, 64f);
        cell.mainButton.AddComponent<UIButtonTint>();

        cell.actPanel = build.Child(root, "Act", 0f, 0f);
        cell.actFrame = build.Sprite(cell.actPanel, "Frame", -250f, 0f);
        cell.actPicture = build.Sprite(cell.actPanel, "Picture", -250f, 0f);
        cell.actNameLabel = build.LeftLabel(cell.actPanel, "Name", -210f, 12f);
        // "earned/total" after a star: the two numbers meet at the slash.
        build.Sprite(cell.actPanel, "StarMark", ActStarsX - 58f, 12f, ItemPrefabs.MarkSprite, ActStarSize);
        cell.actStarsLabel = build.RightLabel(cell.actPanel, "Stars", ActStarsX, 12f, string.Empty);
        build.Label(cell.actPanel, "StarSlash", ActStarsX + 7f, 12f, "/");
        cell.actStarTotalLabel = build.LeftLabel(cell.actPanel, "StarTotal", ActStarsX + 14f, 12f);
        cell.normalMarker = build.Sprite(cell.actPanel, "Marker", 260f, 0f, ActMarkerSprite).gameObject;
        // On the stars' line, clear of a timed event's picture in the
        // marker's place and of its time left under it.
        cell.actIcon = build.Sprite(cell.actPanel, "StateIcon", 200f, 12f);
        cell.actNumberGlyphs = Glyphs(build, cell.actPanel);
        cell.eventAMarker = build.Child(cell.actPanel, "EventA", 260f, 0f);
        cell.eventAButton = build.Button(cell.eventAMarker, "Button", 0f, 0f, 60f, 60f);
        cell.eventASprite = build.Sprite(cell.eventAMarker, "Picture", 0f, 0f);
        // The time left ends beside the picture, inside the row (under the
        // picture it hung out of the row's foot).
        cell.eventATimeLabel = build.RightLabel(cell.eventAMarker, "Time", -34f, -14f, string.Empty);
        cell.eventATimeLabel.transform.localScale = new Vector3(EventTimeSize, EventTimeSize, 1f);
        cell.eventBMarker = build.Child(cell.actPanel, "EventB", 260f, 0f);
        cell.eventBButton = build.Button(cell.eventBMarker, "Button", 0f, 0f, 60f, 60f);
        cell.eventBSprite = build.Sprite(cell.eventBMarker, "Picture", 0f, 0f);

        cell.elitePanel = build.Child(root, "Elite", 0f, 0f);
        cell.eliteFrame = build.Sprite(cell.elitePanel, "Frame", -250f, 0f);
        cell.elitePicture = build.Sprite(cell.elitePanel, "Picture", -250f, 0f);
        cell.eliteNameLabel = build.LeftLabel(cell.elitePanel, "Name", -210f, 12f);
        cell.eliteLockLabel = build.LeftLabel(cell.elitePanel, "Lock", -210f, -14f);
        cell.eliteNumberGlyphs = Glyphs(build, cell.elitePanel);
        // Wide enough for "Reward ready" as well as the time left.
        cell.rewardButton = build.Button(cell.elitePanel, "TimedStage", 190f, 0f, 200f, 50f);
        // Over the row's own button, nearer the camera: a finger on it
        // presses it, not the row.
        cell.rewardButton.transform.localPosition += new Vector3(0f, 0f, -SampleInnerStep);
        cell.rewardLabel = build.Label(cell.rewardButton, "Text", 0f, 0f);

        cell.specialPanel = build.Child(root, "Special", 0f, 0f);
        cell.specialFrame = build.Sprite(cell.specialPanel, "Frame", -250f, 0f);
        cell.specialPicture = build.Sprite(cell.specialPanel, "Picture", -250f, 0f);
        cell.specialNameLabel = build.LeftLabel(cell.specialPanel, "Name", -210f, 12f);
        cell.specialDescriptionLabel = build.LeftLabel(cell.specialPanel, "Description", -210f, -14f);
        // "Attempts 2": the caption ends where the count begins, both left
        // of the refill button; the ticket count under them.
        cell.specialFixedLabel = build.RightLabel(cell.specialPanel, "Attempts", 170f, 12f, string.Empty);
        cell.specialCountLabel = build.LeftLabel(cell.specialPanel, "Count", 178f, 12f);
        cell.specialRefillButton = build.Button(cell.specialPanel, "Refill", 250f, 0f, 60f, 40f);
        // Over the row's own button as the timed stage's is: at one depth a
        // finger on Refill pressed either, the row's entry as often as not.
        cell.specialRefillButton.transform.localPosition += new Vector3(0f, 0f, -SampleInnerStep);
        cell.specialItemObject = build.Child(cell.specialPanel, "Ticket", 170f, -14f);
        build.RightLabel(cell.specialItemObject, "Caption", 0f, 0f, "Tickets");
        cell.specialItemLabel = build.LeftLabel(cell.specialPanel, "TicketCount", 178f, -14f);
        return root;
    }

    public const float StarSize = 26f;
    public const float ActStarSize = 24f;
    public const float ActStarsX = 128f;
    public const float EventTimeSize = 18f;
    public const float StateSize = 44f;

    private static UISpriteWidget[] Glyphs(PrefabBuilder build, GameObject panel)
    {
        UISpriteWidget[] glyphs = new UISpriteWidget[5];
        // Hidden until the row shows its chapter's number with them.
        for (int i = 0; i < glyphs.Length; i++)
        {
            glyphs[i] = build.Sprite(panel, "Glyph" + i, -60f + 20f * i, -14f);
            glyphs[i].gameObject.SetActive(false);
        }
        return glyphs;
    }

    // Type 154: the back and next-act buttons above the list of the act's
    // chests and stages.
    public static GameObject ActWindow(PrefabBuilder build)
    {
        PveActWindow window = build.Window<PveActWindow>("PveActWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -260f, 420f, 80f, 60f);
        window.nextActButton = build.Button(root, "NextAct", 260f, 420f, 80f, 60f);
        ScrollArea list = build.Scroll(root, "List", 0f, 0f, ListClip);
        window.listRoot = list.scroll;
        return window.gameObject;
    }

    // The act's three chests, each with its stars and its glow (hidden).
    public static GameObject ChestHeader(PrefabBuilder build)
    {
        PveActChestHeader header = build.Root<PveActChestHeader>("PveActChestHeader");
        GameObject root = header.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(600f, 64f, 1f);
        for (int i = 0; i < 3; i++)
        {
            // A chest's caption says the stars it needs ("3-star chest"),
            // on one line inside the row.
            header.chestButtons[i] = build.Button(root, "Chest" + i, -200f + 200f * i, 0f, ChestWidth, 54f);
            header.chestGlows[i] = build.Sprite(header.chestButtons[i], "Glow", 0f, 0f).gameObject;
            header.chestGlows[i].SetActive(false);
            header.thresholdLabels[i] = build.Label(header.chestButtons[i], "Stars", 0f, 0f);
            header.thresholdLabels[i].transform.localScale = new Vector3(ChestTextSize, ChestTextSize, 1f);
        }
        return root;
    }

    public const float ChestWidth = 190f;
    public const float ChestTextSize = 24f;

    // A stage row: picture, kind, name, number, three stars over their
    // backgrounds, the attempts, the state sprite and its turning marker.
    public const float StateButtonLift = 1f;

    public static GameObject ActStageCell(PrefabBuilder build)
    {
        PveActStageCell cell = build.Root<PveActStageCell>("PveActStageCell");
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(600f, 64f, 1f);
        cell.stageButton = build.Button(root, "Button", 0f, 0f, 600f, 64f);
        cell.frame = build.Sprite(root, "Frame", -250f, 0f);
        cell.picture = build.Sprite(root, "Picture", -250f, 0f);
        // The stage's kind on the line under its name, before its number (on
        // the name's line it stood over the name's first letter).
        cell.kindFrame = build.Sprite(root, "KindFrame", -198f, -14f);
        cell.kindSprite = build.Sprite(root, "Kind", -198f, -14f);
        cell.nameLabel = build.LeftLabel(root, "Name", -210f, 12f);
        cell.numberSprites = new[] { build.Sprite(root, "Digit0", -160f, -14f), build.Sprite(root, "Digit1", -140f, -14f) };
        cell.starBackgrounds = new UISpriteWidget[3];
        cell.earnedStars = new UISpriteWidget[3];
        for (int i = 0; i < 3; i++)
        {
            cell.starBackgrounds[i] = build.Sprite(root, "StarBack" + i, 60f + 30f * i, 0f, TextConst.starSprites[0], StarSize);
            cell.earnedStars[i] = build.Sprite(root, "Star" + i, 60f + 30f * i, 0f, TextConst.starSprites[2], StarSize);
        }
        cell.attemptsLabel = build.Label(root, "Attempts", 180f, 0f);
        cell.stateSprite = build.Sprite(root, "State", 250f, 0f, PveActStageCell.OpenSprite, StateSize);
        cell.stateMarker = build.Sprite(root, "StateMarker", 250f, 0f).gameObject;
        cell.secondButton = build.Button(root, "StateButton", 250f, 0f, 60f, 60f);
        // It lies on the row's own button, which covers the whole row: a
        // step nearer the camera, so that a tap on it reaches it rather than
        // meeting both at one distance.
        cell.secondButton.transform.localPosition += new Vector3(0f, 0f, -StateButtonLift);
        return root;
    }

    // Type 21: the chest's stars, its rewards in a row, the claim button and
    // the claimed mark (hidden), and a close button.
    public static GameObject ChestRewardWindow(PrefabBuilder build)
    {
        PveChestRewardWindow window = build.Window<PveChestRewardWindow>("PveChestRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 140f, 60f, 60f);
        window.thresholdLabel = build.Label(root, "Stars", 0f, 100f);
        window.itemRoot = build.Child(root, "Items", 0f, 20f).transform;
        GameObject claim = build.Button(root, "Claim", 0f, -100f, 160f, 60f);
        window.claimButton = claim.AddComponent<UIButtonTint>();
        window.claimedMark = StateMarks.Tick(build, root, "Claimed", 0f, -100f).gameObject;
        window.claimedMark.SetActive(false);
        window.stateLabel = build.Label(root, "State", 0f, -40f);
        return window.gameObject;
    }
}
