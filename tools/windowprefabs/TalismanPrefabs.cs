using NexilEngine;

// The prefabs of the talisman windows: the player effect window, the quick
// snatch result with its rows, the two results of a snatch fight and the
// debris info and snatch windows with the snatch targets' rows, and the
// talisman compose window with its debris ring pages.
public static class TalismanPrefabs
{
    public static readonly Vector4 ResultListClip = new Vector4(0f, 0f, 560f, 444f);
    public static readonly Vector4 IconRowClip = new Vector4(0f, 0f, 240f, 60f);
    public const float SnatchRowPitch = 92f;
    public static readonly Vector4 TargetListClip = new Vector4(0f, 0f, 580f, 560f);

    // Type 168: the prop's count, its button, the pay button and a close button.
    public static GameObject PlayerEffectWindow(PrefabBuilder build)
    {
        PlayerEffectWindow window = build.Window<PlayerEffectWindow>("PlayerEffectWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 220f, 160f, 60f, 60f);
        window.itemButton = build.Button(root, "UseProp", -110f, -80f, 160f, 60f);
        // The count and the price inside their buttons, right of the caption.
        window.propCountLabel = build.Label(window.itemButton, "Count", 55f, 0f);
        window.payButton = build.Button(root, "Pay", 110f, -80f, 160f, 60f);
        build.Label(window.payButton, "Price", 55f, 0f, "20");
        return window.gameObject;
    }

    // Type 174: the fights in a scrolled list, their count, the summary and
    // the continue button.
    public static GameObject QuickSnatchResultWindow(PrefabBuilder build)
    {
        QuickSnatchResultWindow window = build.Window<QuickSnatchResultWindow>("QuickSnatchResultWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        TextLabels.RightCaption(build, root, "AttemptsCaption", -10f, 300f, global::QuickSnatchResultWindow.FightsCaptionText);
        window.attemptCountLabel = build.LeftLabel(root, "Attempts", 10f, 300f);
        ScrollArea list = build.Scroll(root, "List", 0f, 40f, ResultListClip);
        window.listRoot = list.scroll;
        window.summaryLabel = build.Label(root, "Summary", 0f, -230f);
        window.continueButton = build.Button(root, "Continue", 0f, -300f, 180f, 60f);
        return window.gameObject;
    }

    // A fight row 540 x 70: number, the two amounts (the fight's experience
    // and gold), each after its caption, and the goods it won (hidden).
    public static GameObject QuickSnatchRow(PrefabBuilder build)
    {
        QuickSnatchRow row = build.Root<QuickSnatchRow>("QuickSnatchRow");
        GameObject root = row.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(540f, 70f, 1f);
        TextLabels.RightCaption(build, root, "NumberCaption", -200f, 0f, global::QuickSnatchResultWindow.FightCaptionText);
        row.numberLabel = build.LeftLabel(root, "Number", -190f, 0f);
        TextLabels.RightCaption(build, root, "FirstCaption", -100f, 0f, global::QuickSnatchResultWindow.ExperienceCaptionText);
        row.firstAmountLabel = build.LeftLabel(root, "First", -90f, 0f);
        TextLabels.RightCaption(build, root, "SecondCaption", 25f, 0f, global::TalismanComposeWindow.AttributeCaptionTexts[0]);
        row.secondAmountLabel = build.LeftLabel(root, "Second", 35f, 0f);
        row.extraObject = build.Child(root, "Won", 115f, 0f);
        row.extraLabel = build.LeftLabel(row.extraObject, "Name", 0f, 0f);
        row.extraObject.SetActive(false);
        return root;
    }

    // Type 75: the player, the gains, the won and lost groups, three cards
    // and the four buttons (tinted, so that they can be disabled).
    public static GameObject CardFlipRewardWindow(PrefabBuilder build)
    {
        CardFlipRewardWindow window = build.Window<CardFlipRewardWindow>("CardFlipRewardWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameLabel = build.Label(root, "Player", 0f, 330f);
        window.gainTitleLabel = build.Label(root, "GainTitle", 0f, 290f);
        // What the fight brought, each number after its caption.
        TextLabels.RightCaption(build, root, "CoinsCaption", -150f, 250f,
                                global::TalismanComposeWindow.AttributeCaptionTexts[0]);
        TextLabels.RightCaption(build, root, "ExperienceCaption", 90f, 250f, global::NoCardResultWindow.ExperienceCaptionText);
        window.coinsLabel = build.Label(root, "Coins", -120f, 250f, "0");
        window.experienceLabel = build.Label(root, "Experience", 120f, 250f, "0");
        TextLabels.RightCaption(build, root, "FightValueCaption", -150f, 210f,
                                global::TalismanComposeWindow.AttributeCaptionTexts[3]);
        TextLabels.RightCaption(build, root, "ShardsCaption", 150f, 210f, global::CardFlipRewardWindow.ShardCountCaptionText);
        // A power runs to five digits or more: it starts after its caption.
        window.fightValueLabel = build.LeftLabel(root, "FightValue", -140f, 210f);
        window.shardCountLabel = build.LeftLabel(root, "Shards", 160f, 210f);
        window.wonGroup = build.Child(root, "Won", 0f, 160f);
        window.pieceNameLabel = build.Label(window.wonGroup, "Piece", 0f, 0f);
        window.talismanObject = build.Child(root, "TalismanWon", 0f, 160f);
        window.talismanObject.SetActive(false);
        window.lostGroup = build.Child(root, "Lost", 0f, 160f);
        build.Label(window.lostGroup, "Text", 0f, 0f);
        for (int i = 0; i < window.cards.Length; i++)
            window.cards[i] = EventPrefabs.Card(build, root, "Card" + i, 160f * (i - 1));
        window.retryButton = TintedButton(build, root, "Retry", -240f, -260f);
        window.backButton = TintedButton(build, root, "Back", -80f, -260f);
        window.shareButton = TintedButton(build, root, "Share", 80f, -260f);
        window.nextButton = TintedButton(build, root, "Next", 240f, -260f);
        return window.gameObject;
    }

    // Type 76: the player, the gains, four shortcuts and the three buttons.
    public static GameObject NoCardResultWindow(PrefabBuilder build)
    {
        NoCardResultWindow window = build.Window<NoCardResultWindow>("NoCardResultWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.nameLabel = build.Label(root, "Player", 0f, 330f);
        window.gainTitleLabel = build.Label(root, "GainTitle", 0f, 290f);
        // What the fight brought, each number after its caption.
        TextLabels.RightCaption(build, root, "CoinsCaption", -150f, 250f,
                                global::TalismanComposeWindow.AttributeCaptionTexts[0]);
        TextLabels.RightCaption(build, root, "ExperienceCaption", 90f, 250f, global::NoCardResultWindow.ExperienceCaptionText);
        window.coinsLabel = build.Label(root, "Coins", -120f, 250f, "0");
        window.experienceLabel = build.Label(root, "Experience", 120f, 250f, "0");
        for (int i = 0; i < window.shortcutButtons.Length; i++)
            window.shortcutButtons[i] = build.Button(root, "Shortcut" + i, 130f * i - 195f, 60f, 110f, 110f);
        window.replayButton = build.Button(root, "Replay", -200f, -260f, 140f, 60f);
        window.backButton = build.Button(root, "Back", 0f, -260f, 140f, 60f);
        window.nextButton = build.Button(root, "Next", 200f, -260f, 140f, 60f);
        return window.gameObject;
    }

    // Type 71: the piece, its talisman, the held count and the snatch button.
    public static GameObject DebrisInfoWindow(PrefabBuilder build)
    {
        DebrisInfoWindow window = build.Window<DebrisInfoWindow>("DebrisInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.frame = build.Sprite(root, "Frame", -150f, 60f);
        window.icon = build.Sprite(root, "Icon", -150f, 60f);
        window.nameLabel = build.Label(root, "Name", 40f, 90f);
        window.talismanLabel = build.Label(root, "Talisman", 40f, 40f);
        window.ownedGroup = build.Child(root, "Owned", 40f, -10f);
        window.ownedCountLabel = build.Label(window.ownedGroup, "Count", 60f, 0f);
        window.closeButton = build.Button(root, "Close", 220f, 150f, 60f, 60f);
        window.snatchButton = build.Button(root, "Snatch", 0f, -110f, 160f, 60f);
        return window.gameObject;
    }

    // Type 72: the energy and three attributes over a scrolled list of targets.
    public static GameObject DebrisSnatchWindow(PrefabBuilder build)
    {
        DebrisSnatchWindow window = build.Window<DebrisSnatchWindow>("DebrisSnatchWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // Each number under its caption.
        int[] captions = global::TalismanComposeWindow.AttributeCaptionTexts;
        TextLabels.Caption(build, root, "EnergyCaption", -200f, 355f, captions[2]);
        TextLabels.Caption(build, root, "CoinsCaption", -60f, 355f, captions[0]);
        TextLabels.Caption(build, root, "PremiumCaption", 80f, 355f, captions[1]);
        TextLabels.Caption(build, root, "FightValueCaption", 220f, 355f, captions[3]);
        window.energyLabel = build.Label(root, "Energy", -200f, 320f);
        window.coinsLabel = build.Label(root, "Coins", -60f, 320f);
        window.premiumLabel = build.Label(root, "Premium", 80f, 320f);
        window.fightValueLabel = build.Label(root, "FightValue", 220f, 320f);
        ScrollArea list = build.Scroll(root, "Targets", 0f, 0f, TargetListClip);
        window.listRoot = list.scroll;
        window.backButton = build.Button(root, "Back", -150f, -330f, 140f, 60f);
        window.refreshButton = build.Button(root, "Refresh", 150f, -330f, 140f, 60f);
        window.busyOverlay = build.Child(root, "Busy", 0f, 0f);
        build.Sprite(window.busyOverlay, "Shade", 0f, 0f);
        window.busyOverlay.SetActive(false);
        return window.gameObject;
    }

    // A target row 560 x 86: the marks, name, level, info, three goods and
    // the three buttons.
    public static GameObject SnatchTargetRow(PrefabBuilder build)
    {
        SnatchTargetRow row = build.Root<SnatchTargetRow>("SnatchTargetRow");
        GameObject root = row.gameObject;
        row.plainObject = build.Sprite(root, "Plain", -250f, 0f).gameObject;
        row.markedObject = build.Sprite(root, "Marked", -250f, 0f).gameObject;
        row.nameLabel = build.Label(root, "Name", -170f, 20f);
        row.levelLabel = build.Label(root, "Level", -170f, -20f);
        row.infoLabel = build.Label(root, "Info", -60f, -20f);
        for (int i = 0; i < row.icons.Length; i++)
        {
            row.frames[i] = build.Sprite(root, "Frame" + i, -40f + 56f * i, 15f);
            row.icons[i] = build.Sprite(root, "Icon" + i, -40f + 56f * i, 15f);
        }
        row.snatchButton = build.Button(root, "Snatch", 150f, 18f, 90f, 40f);
        row.secondSnatchButton = build.Button(root, "SnatchAgain", 150f, -22f, 90f, 40f);
        row.quickButton = build.Button(root, "Quick", 240f, 0f, 70f, 70f);
        // The list places a row by its top edge, the rows 92 apart.
        return PrefabBuilder.HangBelowTop(root, SnatchRowPitch);
    }

    // Type 66: the tabs, the icon row over the page strip, six attributes,
    // the prop's count, the effect's time and the three buttons. The root
    // takes the touches while a compose animation plays.
    public static readonly float[] ComposeColumns = { -170f, 60f, 270f };

    public static GameObject TalismanComposeWindow(PrefabBuilder build)
    {
        TalismanComposeWindow window = build.Window<TalismanComposeWindow>("TalismanComposeWindow");
        GameObject root = window.rootWidget.gameObject;
        // The guard is a sprite of no picture, sized by its scale, behind the
        // buttons: it takes the touches without a button's face of its own.
        UISpriteWidget guardSprite = build.Sprite(root, "Guard", 0f, 0f);
        guardSprite.transform.localScale = new Vector3(1280f, 1280f, 1f);
        guardSprite.color = new Color(1f, 1f, 1f, 0f);
        BoxCollider guard = guardSprite.gameObject.AddComponent<BoxCollider>();
        guard.size = Vector3.one;
        guard.center = new Vector3(0f, 0f, ScreenBackdrop.TouchBoxDepth);
        window.rootCollider = guard;
        build.Sprite(root, "Background", 0f, 0f);
        // Two rows of three numbers, each after its caption.
        for (int i = 0; i < window.attributeLabels.Length; i++)
        {
            float x = ComposeColumns[i % 3];
            float y = i < 3 ? 380f : 335f;
            TextLabels.RightCaption(build, root, "Attribute" + i + "Caption", x - 8f, y,
                                    global::TalismanComposeWindow.AttributeCaptionTexts[i]);
            window.attributeLabels[i] = DrawPrefabs.LeftLabel(build, root, "Attribute" + i, x, y);
        }
        TextLabels.RightCaption(build, root, "PropCountCaption", 242f, 285f, global::TalismanComposeWindow.PropCaptionText);
        window.propCountLabel = DrawPrefabs.LeftLabel(build, root, "PropCount", 250f, 285f);
        window.firstTab = build.Toggle(root, "FirstTab", -260f, 240f, true);
        window.secondTab = build.Toggle(root, "SecondTab", -170f, 240f, false);
        window.pageContainer = build.Child(root, "Pages", 0f, 20f);
        ScrollArea icons = build.Scroll(root, "Icons", 0f, -230f, IconRowClip);
        window.iconRow = icons.scroll.gameObject;
        window.effectTimerTitle = build.Label(root, "EffectTitle", 180f, -300f, "Effect").gameObject;
        window.effectTimerLabel = build.Label(root, "EffectTime", 260f, -300f);
        window.effectButton = build.Button(root, "Effect", 250f, -240f, 80f, 60f);
        window.backButton = build.Button(root, "Back", -260f, -320f, 120f, 60f);
        window.composeButton = build.Button(root, "Compose", 0f, -320f, 160f, 60f);
        return window.gameObject;
    }

    // A page 300 x 300: the talisman's name and icon; the pieces come at
    // their places on the circle. Its box takes the swipes and taps.
    public static GameObject DebrisRingPage(PrefabBuilder build)
    {
        TalismanDebrisRing ring = build.Root<TalismanDebrisRing>("DebrisRingPage");
        GameObject root = ring.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(300f, 300f, 1f);
        // Inside the page's box, whose edge is 150 up.
        ring.nameLabel = build.Label(root, "Name", 0f, 125f);
        ring.icon = build.Sprite(root, "Icon", 0f, 0f);
        return root;
    }

    private static GameObject TintedButton(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        GameObject button = build.Button(parent, name, x, y, 140f, 60f);
        button.AddComponent<UIButtonTint>();
        return button;
    }
}
