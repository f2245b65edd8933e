using NexilEngine;

// The prefabs of the battle's presentation: the floating number (a digit
// sprite that the popup copies for every further digit) and the floating
// label (a sprite and a text, one of which it shows), each popup's template
// being the child that is copied into the battle window; a unit's head bar
// and the battle's overlay, and the fallen hero's mark; the battle's
// digit number window.
public static class BattlePrefabs
{
    public static readonly Vector3 DigitScale = new Vector3(24f, 32f, 1f);

    // Where a popup's own object stands while its copy shows in the battle
    // window: beyond every camera's reach, so that its template is not drawn.
    public static readonly Vector3 PopupAway = new Vector3(0f, 0f, 5000f);

    public static GameObject FloatingNumber(PrefabBuilder build)
    {
        FloatingBattleNumber number = build.Root<FloatingBattleNumber>("FloatingNumber");
        number.transform.localPosition = PopupAway;
        GameObject template = build.Child(number.gameObject, "Digits", 0f, 0f);
        UISpriteWidget digit = build.Sprite(template, "Digit", 0f, 0f);
        digit.transform.localScale = DigitScale;
        number.popupTemplate = template.transform;
        return number.gameObject;
    }

    public static GameObject FloatingLabel(PrefabBuilder build)
    {
        FloatingLabel label = build.Root<FloatingLabel>("FloatingLabel");
        label.transform.localPosition = PopupAway;
        GameObject template = build.Child(label.gameObject, "Label", 0f, 0f);
        build.Sprite(template, "Icon", 0f, 0f).transform.localScale = new Vector3(64f, 32f, 1f);
        build.Label(template, "Text", 0f, 0f);
        label.popupTemplate = template.transform;
        return label.gameObject;
    }

    public static readonly Vector3 BarScale = new Vector3(80f, 7f, 1f);
    public static readonly Vector3 BarBackScale = new Vector3(86f, 13f, 1f);
    public static readonly Vector3 EnergyScale = new Vector3(25f, 4f, 1f);
    public const float EnergyPitch = 27.5f;
    public const float NameSize = 20f;
    public const int EnergySegments = 3;
    public const int RankMarks = 3;
    public const string BarSprite = "white";
    public const string RankSprite = "star_full";
    public static readonly Color BarBack = new Color(0.05f, 0.05f, 0.08f, 0.75f);
    public static readonly Color HealthColour = new Color(0.35f, 0.92f, 0.35f, 1f);
    public static readonly Color TrailColour = new Color(1f, 0.78f, 0.3f, 1f);
    public static readonly Color EnergyColour = new Color(0.35f, 0.7f, 1f, 1f);

    // The name over the health bar and its trailing bar on a dark back,
    // three energy segments under them and the rank marks beside them; it
    // follows its unit.
    public static GameObject HeadBar(PrefabBuilder build)
    {
        SpriteHeadBar bar = build.Root<SpriteHeadBar>("HeadBar");
        bar.gameObject.AddComponent<HudFollower>();
        bar.nameLabel = build.Label(bar.gameObject, "Name", 0f, 17f);
        bar.nameLabel.transform.localScale = new Vector3(NameSize, NameSize, 1f);
        UISpriteWidget back = build.Sprite(bar.gameObject, "Back", 0f, -3f, BarSprite);
        back.transform.localScale = BarBackScale;
        back.color = BarBack;
        back.depth = 0;
        bar.trailBar = FilledBar(build, bar.gameObject, "Trail", 0f, 0f, BarScale, TrailColour, 1);
        bar.healthBar = FilledBar(build, bar.gameObject, "Health", 0f, 0f, BarScale, HealthColour, 2);
        for (int i = 0; i < EnergySegments; i++)
            bar.energySegments.Add(FilledBar(build, bar.gameObject, "Energy" + i, EnergyPitch * (i - 1), -6.5f,
                                             EnergyScale, EnergyColour, 2));
        bar.extraBar = FilledBar(build, bar.gameObject, "Extra", 0f, -11f, new Vector3(80f, 1.5f, 1f),
                                 new Color(1f, 1f, 1f, 0.35f), 1);
        for (int i = 0; i < RankMarks; i++)
        {
            UISpriteWidget rank = build.Sprite(bar.gameObject, "Rank" + i, -52f, -3f, RankSprite);
            rank.transform.localScale = new Vector3(14f, 14f, 1f);
            rank.depth = 3;
            bar.rankMarks.Add(rank.gameObject);
        }
        return bar.gameObject;
    }

    private static UISpriteWidget FilledBar(PrefabBuilder build, GameObject parent, string name, float x, float y,
                                            Vector3 scale, Color colour, int depth)
    {
        UISpriteWidget sprite = build.Sprite(parent, name, x, y, BarSprite);
        sprite.transform.localScale = scale;
        sprite.kind = UISpriteWidget.UISpriteKind.Filled;
        sprite.fillShape = UISpriteWidget.UIFillShape.Horizontal;
        sprite.color = colour;
        sprite.depth = depth;
        return sprite;
    }

    // The mark over a fallen hero between the waves of a wave battle.
    public static GameObject FallenMarker(PrefabBuilder build)
    {
        GameObject marker = build.Root("FallenMarker");
        build.Sprite(marker, "Mark", 0f, 0f).transform.localScale = new Vector3(48f, 48f, 1f);
        return marker;
    }

    public const int NumberDigits = 6;

    // Type 183: six digit sprites in a row, the number's area a button that
    // closes the window when tapped.
    public static GameObject DigitNumberWindow(PrefabBuilder build)
    {
        DigitNumberWindow window = build.Window<DigitNumberWindow>("DigitNumberWindow");
        window.popupOnOpen = false;
        GameObject root = window.rootWidget.gameObject;
        GameObject area = build.Button(root, "NumberArea", 0f, 120f, 160f, 48f);
        UIEventMessenger closer = area.AddComponent<UIEventMessenger>();
        closer.target = window.gameObject;
        closer.messageName = "Close";
        GameObject row = build.Child(root, "Digits", 0f, 120f);
        window.digits = new UISpriteWidget[NumberDigits];
        for (int i = 0; i < NumberDigits; i++)
        {
            UISpriteWidget digit = build.Sprite(row, "Digit" + i, global::DigitNumberWindow.DigitPitch * i, 0f,
                                                global::DigitNumberWindow.DigitSpritePrefix + "0");
            digit.transform.localScale = DigitScale;
            window.digits[i] = digit;
        }
        return window.gameObject;
    }

    // The battle window's top row, inside the design screen (x within
    // +-360): the round on the left, the three switches on the right.
    public const float TopRowY = 560f;
    // Wide enough for "Speed x1" with its outline and a margin.
    public const float SwitchWidth = 126f;
    public const float SwitchHeight = 52f;
    public static readonly float[] SwitchX = { 0f, 132f, 264f };
    // The speed button's caption for each of the three speeds.
    public static readonly string[] SpeedCaptions = { "Speed x1", "Speed x2", "Speed x3" };
    public const float SwitchCaptionSize = 21f;

    // Type 23: the three switches along the top, the speed's three captions
    // on its button (the chosen one shows), the round label under its
    // caption, the continue button, the popup with its fade out and the hint.
    public static GameObject BattleWindow(PrefabBuilder build)
    {
        BattleWindow window = build.Window<BattleWindow>("BattleWindow");
        window.popupOnOpen = false;
        window.useScreenAdapter = false;
        GameObject root = window.rootWidget.gameObject;
        window.barsButton = build.Button(root, "Bars", SwitchX[0], TopRowY, SwitchWidth, SwitchHeight);
        window.speedButton = build.Button(root, "Speed", SwitchX[1], TopRowY, SwitchWidth, SwitchHeight);
        for (int i = 0; i < window.speedIndicators.Length; i++)
        {
            window.speedIndicators[i] = build.Label(window.speedButton, "Speed" + i, 0f, 0f, SpeedCaptions[i]);
            window.speedIndicators[i].transform.localScale = new Vector3(SwitchCaptionSize, SwitchCaptionSize, 1f);
        }
        window.autoButton = build.Button(root, "Auto", SwitchX[2], TopRowY, SwitchWidth, SwitchHeight);
        window.continueButton = build.Button(root, "Continue", 0f, -200f, 160f, 64f);
        build.Label(root, "RoundCaption", -270f, TopRowY + 20f, "Round");
        window.roundLabel = build.Label(root, "Round", -270f, TopRowY - 16f);
        window.popup = build.Sprite(root, "Popup", 100f, 45f, "battle_popup").gameObject;
        window.popupFadeOut = window.popup.AddComponent<UIAlphaTween>();
        window.popupFadeOut.enabled = false;
        window.hintObject = build.Label(root, "Hint", 0f, -120f).gameObject;
        return window.gameObject;
    }

    public const float FormationRowY = 280f;

    // Type 24: the switches along the top, the six slot buttons in two
    // rows of three beside their area, the start, hint and continue buttons.
    public static GameObject FormationBattleWindow(PrefabBuilder build)
    {
        FormationBattleWindow window = build.Window<FormationBattleWindow>("FormationBattleWindow");
        window.popupOnOpen = false;
        window.useScreenAdapter = false;
        GameObject root = window.rootWidget.gameObject;
        // The three switches where the fight's overlay has them across, all
        // inside the narrowest screen; the round at the left.
        window.autoButton = build.Button(root, "Auto", SwitchX[2], FormationRowY, SwitchWidth, SwitchHeight);
        for (int i = 0; i < window.autoIndicators.Length; i++)
            window.autoIndicators[i] = build.Sprite(window.autoButton, "Auto" + i, 0f, 0f, "auto_" + i);
        window.speedButton = build.Button(root, "Speed", SwitchX[1], FormationRowY, SwitchWidth, SwitchHeight);
        for (int i = 0; i < window.speedIndicators.Length; i++)
            window.speedIndicators[i] = build.Sprite(window.speedButton, "Speed" + i, 0f, 0f, "speed_" + (i + 1));
        window.barsButton = build.Button(root, "Bars", SwitchX[0], FormationRowY, SwitchWidth, SwitchHeight);
        window.roundLabel = build.Label(root, "Round", -270f, FormationRowY);
        GameObject slots = build.Child(root, "Slots", -300f, -160f);
        window.slotArea = build.Child(slots, "SlotArea", 0f, 0f);
        for (int i = 0; i < global::FormationBattleWindow.Slots; i++)
            window.slotButtons[i] = build.Button(slots, "Slot" + i, 100f * (i % 3), -110f * (i / 3), 90f, 100f);
        // Inside the design screen's right edge (360): the whole button in reach.
        window.startButton = build.Button(root, "Start", 280f, -240f, 140f, 64f);
        window.hintButton = build.Button(root, "Hint", 0f, -120f, 300f, 48f);
        window.continueButton = build.Button(root, "Continue", 0f, -200f, 160f, 64f);
        return window.gameObject;
    }

    // The marker of a hero the wave battle places, following its unit.
    public static GameObject UnitMarker(PrefabBuilder build)
    {
        HudFollower marker = build.Root<HudFollower>("UnitMarker");
        build.Sprite(marker.gameObject, "Mark", 0f, 0f).transform.localScale = new Vector3(32f, 32f, 1f);
        return marker.gameObject;
    }

    // Type 25: the hero's stand sliding in, the skill's
    // name growing out of nothing beside it.
    public static GameObject BattleCutInWindow(PrefabBuilder build)
    {
        BattleCutInWindow window = build.Window<BattleCutInWindow>("BattleCutInWindow");
        window.popupOnOpen = false;
        window.useScreenAdapter = false;
        // The root has no slide of its own: it would take the side view's x.
        GameObject root = window.rootWidget.gameObject;
        window.modelParent = build.Child(root, "Model", -160f, -120f).transform;
        GameObject stand = build.Child(root, "Stand", -160f, -60f);
        build.Sprite(stand, "Frame", 0f, 0f, "cutin_frame").transform.localScale = new Vector3(420f, 240f, 1f);
        Slide(stand, new Vector3(-600f, -60f, 0f), new Vector3(-160f, -60f, 0f));
        UIAlphaTween fade = stand.AddComponent<UIAlphaTween>();
        fade.from = 0f;
        fade.to = 1f;
        fade.duration = 0.2f;
        window.tweenPart1 = stand.transform;
        GameObject streak = build.Child(root, "Streak", 0f, 0f);
        build.Sprite(streak, "Line", 0f, 0f, "cutin_streak").transform.localScale = new Vector3(960f, 24f, 1f);
        Slide(streak, new Vector3(960f, 0f, 0f), Vector3.zero);
        window.tweenPart2 = streak.transform;
        window.spritePanel = build.Child(root, "SkillName", 160f, 40f).transform;
        window.sprite = build.Sprite(window.spritePanel.gameObject, "Name", 0f, 0f, "cutin_name");
        UIScaleTween grow = window.sprite.gameObject.AddComponent<UIScaleTween>();
        grow.from = new Vector3(0f, 0f, 1f);
        grow.to = new Vector3(256f, 64f, 1f);
        grow.duration = 0.2f;
        Slide(window.sprite.gameObject, new Vector3(40f, 0f, 0f), Vector3.zero);
        return window.gameObject;
    }

    private static void Slide(GameObject target, Vector3 from, Vector3 to)
    {
        UIPositionTween slide = target.AddComponent<UIPositionTween>();
        slide.from = from;
        slide.to = to;
        slide.duration = 0.25f;
    }

    // Between waves: the title over the wave counter, sliding in.
    public static GameObject StageBanner(PrefabBuilder build)
    {
        StageBanner banner = build.Root<StageBanner>("StageBanner");
        banner.titleLabel = build.Label(banner.gameObject, "Title", 0f, 20f);
        banner.counterLabel = build.Label(banner.gameObject, "Counter", 0f, -20f);
        UIPositionTween slide = banner.gameObject.AddComponent<UIPositionTween>();
        slide.from = new Vector3(-600f, 0f, 0f);
        slide.to = Vector3.zero;
        slide.duration = 0.3f;
        slide.enabled = false;
        return banner.gameObject;
    }

    public static GameObject RoundsPanel(PrefabBuilder build)
    {
        RoundsPanel panel = build.Root<RoundsPanel>("RoundsPanel");
        build.Sprite(panel.gameObject, "Frame", 0f, 0f).transform.localScale = new Vector3(120f, 40f, 1f);
        panel.label = build.Label(panel.gameObject, "Rounds", 0f, 0f);
        return panel.gameObject;
    }
}
