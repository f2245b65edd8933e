using NexilEngine;

// The small standalone windows: the info text column, the multi-select, the
// redeem code, the quit confirm, the feature intro and the popup menu with
// its two popups, the advance ring with its marker and the face-off.
public static class SmallWindowPrefabs
{
    // Type 63: the advance button in the middle of the ring, the player's
    // level, name and currencies above it with their captions, the crystals
    // held over those a step needs, the step's gold, the seven bonuses each
    // under its attribute's name in two columns, and the two gain panels
    // below, a row apart.
    public const float BonusTop = -110f;
    public const float BonusRowStep = 36f;
    public const int BonusRows = 4;
    // Each column: the name ends at its x, the value starts a little right.
    public static readonly float[] BonusColumns = { -90f, 210f };
    public const float BonusValueGap = 15f;

    public static GameObject AdvanceRingWindow(PrefabBuilder build)
    {
        AdvanceRingWindow window = build.Window<AdvanceRingWindow>("AdvanceRingWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 280f, 440f, 60f, 60f);
        window.ringRoot = build.Child(root, "Ring", 0f, 0f);
        GameObject advance = build.Button(window.ringRoot, "Advance", 0f, 120f, 120f, 120f);
        window.advanceButton = advance.AddComponent<UIButtonTint>();
        window.ringEffect = build.Child(window.ringRoot, "RingEffect", 0f, 120f);
        window.advanceEffect = build.Child(window.ringRoot, "AdvanceEffect", 0f, 120f);
        // Held over needed: "10/1".
        window.litCountLabel = build.Label(root, "LitCount", -8f, 250f);
        window.litCountLabel.pivot = UIWidget.UIWidgetPivot.Right;
        build.Label(root, "Slash", 0f, 250f, "/");
        window.ringSizeLabel = DrawPrefabs.LeftLabel(build, root, "RingSize", 8f, 250f);
        TextLabels.RightCaption(build, root, "CostCaption", -10f, -30f, HeroAdvanceWindow.GoldCaptionText);
        window.costLabel = DrawPrefabs.LeftLabel(build, root, "Cost", 10f, -30f);
        window.stageHintLabel = build.Label(root, "StageHint", 0f, -70f);
        TextLabels.RightCaption(build, root, "LevelCaption", -190f, 400f, HeroAdvanceWindow.LevelCaptionText);
        window.levelLabel = DrawPrefabs.LeftLabel(build, root, "Level", -170f, 400f);
        window.nameLabel = build.Label(root, "Name", 40f, 400f);
        TextLabels.RightCaption(build, root, "CurrencyCaption", -190f, 360f, HeroAdvanceWindow.GoldCaptionText);
        window.currencyLabel = DrawPrefabs.LeftLabel(build, root, "Currency", -170f, 360f);
        TextLabels.RightCaption(build, root, "SecondCurrencyCaption", 130f, 360f, GreatSoldierDetailWindow.GemsCaptionText);
        window.secondCurrencyLabel = DrawPrefabs.LeftLabel(build, root, "SecondCurrency", 150f, 360f);
        window.badgeSprite = build.Sprite(root, "Badge", 200f, 400f);
        for (int i = 0; i < window.bonusLabels.Length; i++)
        {
            float x = BonusColumns[i / BonusRows];
            float y = BonusTop - (i % BonusRows) * BonusRowStep;
            TextLabels.RightCaption(build, root, "BonusCaption" + i, x, y, global::AdvanceRingWindow.BonusAttributes[i]);
            window.bonusLabels[i] = DrawPrefabs.LeftLabel(build, root, "Bonus" + i, x + BonusValueGap, y);
        }
        // The two gains a row apart under the bonuses: both panels stand at
        // the window's middle, and only what they hold differs.
        float gainTop = BonusTop - BonusRows * BonusRowStep - 20f;
        window.gainPanelA = GainPanel(build, root, "GainA", gainTop);
        window.gainPanelB = GainPanel(build, root, "GainB", gainTop - BonusRowStep);
        return window.gameObject;
    }

    private static GainPanel GainPanel(PrefabBuilder build, GameObject root, string name, float y)
    {
        GainPanel gain = new GainPanel();
        gain.panel = build.Child(root, name, 0f, 0f);
        // The name ends left of the middle and the value starts right of it,
        // so that a long name never runs into its value.
        gain.nameLabel = build.Label(gain.panel, "Name", -8f, y);
        gain.nameLabel.pivot = UIWidget.UIWidgetPivot.Right;
        gain.valueLabel = DrawPrefabs.LeftLabel(build, gain.panel, "Value", 8f, y);
        return gain;
    }

    // A marker of the ring: its lit and unlit looks.
    public static GameObject RingLamp(PrefabBuilder build)
    {
        RingLamp lamp = build.Root<RingLamp>("RingLamp");
        GameObject root = lamp.gameObject;
        lamp.unlitLook = build.Sprite(root, "Unlit", 0f, 0f).gameObject;
        lamp.litLook = build.Sprite(root, "Lit", 0f, 0f).gameObject;
        return root;
    }

    // Type 202: the two portraits at their rest places and the highlight
    // with its animation player's clip holder.
    public static GameObject FaceOffWindow(PrefabBuilder build)
    {
        FaceOffWindow window = build.Window<FaceOffWindow>("FaceOffWindow");
        GameObject root = window.rootWidget.gameObject;
        window.leftPortrait = build.Sprite(root, "LeftPortrait", -50f, 0f);
        window.rightPortrait = build.Sprite(root, "RightPortrait", 50f, 0f);
        window.highlight = build.Child(root, "Highlight", 0f, 0f);
        window.highlight.AddComponent<Animation>();
        build.Sprite(window.highlight, "Flash", 0f, 0f);
        return window.gameObject;
    }

    // Type 155: a close button over a one-column table of entries.
    public static GameObject InfoTextWindow(PrefabBuilder build)
    {
        InfoTextWindow window = build.Window<InfoTextWindow>("InfoTextWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 420f, 60f, 60f);
        // The tables stand each entry's left edge at their origin: the
        // column starts at the window's left margin (at the middle the texts
        // ran off the right edge, the titles wholly).
        UITableLayout column = build.Child(root, "Content", InfoTextLeft, 40f).AddComponent<UITableLayout>();
        column.columnCount = 1;
        window.content = column.gameObject;
        return window.gameObject;
    }

    // A title above its body; the entry's own table stacks the two and its
    // box is sized from them when it is filled.
    public static GameObject InfoTextEntry(PrefabBuilder build)
    {
        InfoTextEntryView view = build.Root<InfoTextEntryView>("InfoTextEntry");
        GameObject root = view.gameObject;
        UITableLayout stack = root.AddComponent<UITableLayout>();
        stack.columnCount = 1;
        root.AddComponent<BoxCollider>();
        // Hung from their top left corners where the entry's table puts them
        // (the title's top at the entry's, the body's under the title's
        // line), so the touch box the entry sizes before its table first
        // arranges it is where they stand.
        view.titleLabel = build.Label(root, "Title", 0f, 0f);
        view.titleLabel.pivot = UIWidget.UIWidgetPivot.TopLeft;
        view.bodyLabel = build.Label(root, "Body", 0f, -InfoTitleLine);
        view.bodyLabel.pivot = UIWidget.UIWidgetPivot.TopLeft;
        view.bodyLabel.lineWidth = InfoTextWidth;
        return root;
    }

    // The title's line in design units, the dressing's size of a label.
    public const float InfoTitleLine = 26f;

    public const float InfoTextLeft = -280f;
    public const int InfoTextWidth = 560;

    // Type 157: four options with their check marks, select all, confirm
    // and close.
    public static GameObject MultiSelectWindow(PrefabBuilder build)
    {
        MultiSelectWindow window = build.Window<MultiSelectWindow>("MultiSelectWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 300f, 60f, 60f);
        window.optionButtons = new GameObject[OptionCount];
        window.checkMarks = new GameObject[OptionCount];
        for (int i = 0; i < OptionCount; i++)
        {
            GameObject option = build.Button(root, "Option" + (i + 1), 0f, 180f - i * 100f, 400f, 80f);
            build.Label(option, "Label", 0f, 0f);
            window.optionButtons[i] = option;
            window.checkMarks[i] = StateMarks.Tick(build, option, "Check", -160f, 0f).gameObject;
        }
        window.selectAllButton = build.Button(root, "SelectAll", -110f, -260f, 180f, 70f);
        window.confirmButton = build.Button(root, "Confirm", 110f, -260f, 180f, 70f);
        return window.gameObject;
    }

    private const int OptionCount = 4;

    // Type 167: the code field, confirm, and the two close buttons.
    public static GameObject RedeemCodeWindow(PrefabBuilder build)
    {
        RedeemCodeWindow window = build.Window<RedeemCodeWindow>("RedeemCodeWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        GameObject field = build.Button(root, "Code", 0f, 40f, 400f, 80f);
        window.codeInput = field.AddComponent<UITextInput>();
        window.codeInput.label = build.Label(field, "CodeLabel", -190f, 0f);
        // What the bare field takes.
        build.Label(root, "CodeHint", 0f, 115f, "Enter a gift code");
        // Cancel and Confirm a pair under the field, alike and either side
        // of its middle (Confirm stood centred, Cancel off to its left).
        window.confirmButton = build.Button(root, "Confirm", 110f, -100f, 180f, 70f);
        window.closeButton = build.Button(root, "Close", 240f, 180f, 60f, 60f);
        window.closeButton2 = build.Button(root, "Cancel", -110f, -100f, 180f, 70f);
        return window.gameObject;
    }

    // Type 143: the question with OK and cancel.
    public static GameObject QuitConfirmWindow(PrefabBuilder build)
    {
        QuitConfirmWindow window = build.Window<QuitConfirmWindow>("QuitConfirmWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.messageLabel = build.Label(root, "Message", 0f, 40f);
        window.okButton = build.Button(root, "Ok", -110f, -90f, 180f, 70f);
        window.cancelButton = build.Button(root, "Cancel", 110f, -90f, 180f, 70f);
        return window.gameObject;
    }

    // Type 113: picture, title, text and the go button.
    public static GameObject FeatureIntroWindow(PrefabBuilder build)
    {
        FeatureIntroWindow window = build.Window<FeatureIntroWindow>("FeatureIntroWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.pictureSprite = build.Sprite(root, "Picture", 0f, 160f);
        window.titleLabel = build.Label(root, "Title", 0f, 40f);
        window.textLabel = build.Label(root, "Text", 0f, -40f);
        window.goButton = build.Button(root, "Go", 0f, -180f, 200f, 70f);
        return window.gameObject;
    }

    // Type 58: the two popup buttons, the spare one, four icons and five
    // tinted tabs. In the game it is the rankings' window: its tabs are the
    // ranking pages (the third, which has no list, is not shown), each
    // opening the ranking window on its page; the popups belong to no
    // ranking and stay hidden; a close button leads back.
    public static GameObject PopupMenuWindow(PrefabBuilder build)
    {
        PopupMenuWindow window = build.Window<PopupMenuWindow>("PopupMenuWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.popupButtonA = build.Button(root, "PopupA", -150f, -300f, 140f, 70f);
        window.popupButtonB = build.Button(root, "PopupB", 0f, -300f, 140f, 70f);
        window.spareButton = build.Button(root, "Spare", 150f, -300f, 140f, 70f);
        window.popupButtonA.SetActive(false);
        window.popupButtonB.SetActive(false);
        window.spareButton.SetActive(false);
        for (int i = 0; i < window.iconSprites.Length; i++)
            window.iconSprites[i] = build.Sprite(root, "Icon" + i, -180f + i * 120f, 200f);
        RankingTabs tabs = root.AddComponent<RankingTabs>();
        for (int i = 0, shown = 0; i < window.tabSprites.Length; i++)
        {
            bool listed = i + 1 != (int)RankingPage.Page3;
            GameObject tab = build.Button(root, "Tab" + i, -240f + shown * 160f, 360f, 150f, 60f);
            window.tabSprites[i] = tab.GetComponent<UISpriteWidget>();
            window.tabTints[i] = tab.AddComponent<UIButtonTint>();
            tab.SetActive(listed);
            if (listed)
            {
                tabs.tabs[i] = tab;
                shown++;
            }
        }
        tabs.closeButton = build.Button(root, "Close", 280f, 470f, 80f, 60f);
        return window.gameObject;
    }

    public static GameObject SimplePopup(PrefabBuilder build)
    {
        SimplePopup popup = build.Root<SimplePopup>("SimplePopup");
        GameObject root = popup.gameObject;
        popup.root = build.Sprite(root, "Background", 0f, 0f);
        popup.popupOnShow = true;
        popup.closeButton = build.Button(root, "Close", 200f, 150f, 60f, 60f);
        return root;
    }

    public static GameObject ListPopup(PrefabBuilder build)
    {
        ListPopup popup = build.Root<ListPopup>("ListPopup");
        GameObject root = popup.gameObject;
        popup.root = build.Sprite(root, "Background", 0f, 0f);
        popup.popupOnShow = true;
        popup.closeButton = build.Button(root, "Close", 200f, 330f, 60f, 60f);
        for (int i = 0; i < popup.rows.Length; i++)
        {
            ListPopupRow row = build.Child(root, "Row" + i, 0f, 270f - i * 60f).AddComponent<ListPopupRow>();
            row.first = build.Label(row.gameObject, "Name", -100f, 0f);
            row.second = build.Label(row.gameObject, "Value", 100f, 0f);
            popup.rows[i] = row;
        }
        return root;
    }
}
