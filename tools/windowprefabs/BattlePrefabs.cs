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

    public static GameObject FloatingNumber(PrefabBuilder build)
    {
        FloatingBattleNumber number = build.Root<FloatingBattleNumber>("FloatingNumber");
        GameObject template = build.Child(number.gameObject, "Digits", 0f, 0f);
        UISpriteWidget digit = build.Sprite(template, "Digit", 0f, 0f);
        digit.transform.localScale = DigitScale;
        number.popupTemplate = template.transform;
        return number.gameObject;
    }

    public static GameObject FloatingLabel(PrefabBuilder build)
    {
        FloatingLabel label = build.Root<FloatingLabel>("FloatingLabel");
        GameObject template = build.Child(label.gameObject, "Label", 0f, 0f);
        build.Sprite(template, "Icon", 0f, 0f).transform.localScale = new Vector3(64f, 32f, 1f);
        build.Label(template, "Text", 0f, 0f);
        label.popupTemplate = template.transform;
        return label.gameObject;
    }

    public static readonly Vector3 BarScale = new Vector3(80f, 8f, 1f);
    public const int EnergySegments = 3;
    public const int RankMarks = 3;

    // The name over the health bar and its trailing bar, three energy
    // segments under them and the rank marks beside them; it follows its unit.
    public static GameObject HeadBar(PrefabBuilder build)
    {
        SpriteHeadBar bar = build.Root<SpriteHeadBar>("HeadBar");
        bar.gameObject.AddComponent<HudFollower>();
        bar.nameLabel = build.Label(bar.gameObject, "Name", 0f, 14f);
        bar.trailBar = FilledBar(build, bar.gameObject, "Trail", 0f, 0f);
        bar.healthBar = FilledBar(build, bar.gameObject, "Health", 0f, 0f);
        for (int i = 0; i < EnergySegments; i++)
            bar.energySegments.Add(FilledBar(build, bar.gameObject, "Energy" + i, -27f + 27f * i, -10f));
        bar.extraBar = FilledBar(build, bar.gameObject, "Extra", 0f, -18f);
        for (int i = 0; i < RankMarks; i++)
            bar.rankMarks.Add(build.Sprite(bar.gameObject, "Rank" + i, -48f, 0f).gameObject);
        return bar.gameObject;
    }

    private static UISpriteWidget FilledBar(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        UISpriteWidget sprite = build.Sprite(parent, name, x, y);
        sprite.transform.localScale = BarScale;
        sprite.kind = UISpriteWidget.UISpriteKind.Filled;
        sprite.fillShape = UISpriteWidget.UIFillShape.Horizontal;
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

    // The close-up's strip with the skill's name.
    public static GameObject BattleOverlay(PrefabBuilder build)
    {
        BattleOverlay overlay = build.Root<BattleOverlay>("BattleOverlay");
        overlay.skillLabel = build.Label(overlay.gameObject, "SkillName", 0f, 0f);
        return overlay.gameObject;
    }
}
