using NexilEngine;

// The small shared views and dialogs: the message box, the floating tip and
// the two-page result popup; the group choice, text entry, settings, help
// text, static info and network wait windows.
public static class CommonPrefabs
{
    // The sample atlas's panel.
    public const string MessagePlateSprite = "panel";

    // The message box: both layouts' buttons, the close button and the text.
    // A dialog's own plate, centred across and at the height given, drawn
    // under the dialog's texts and buttons; a window that lays one keeps it.
    public const int DialogPlateDepth = 1;

    public static UISpriteWidget DialogPlate(PrefabBuilder build, GameObject parent, float y, float width, float height)
    {
        UISpriteWidget plate = build.Sprite(parent, "Plate", 0f, y, MessagePlateSprite);
        plate.kind = UISpriteWidget.UISpriteKind.Sliced;
        plate.transform.localScale = new Vector3(width, height, 1f);
        plate.depth = DialogPlateDepth;
        return plate;
    }

    // The message box's plate across, and the room its text keeps inside
    // it on either side.
    public const float MessagePlateWidth = 620f;
    public const int MessageMargin = 30;

    public static GameObject MessageBox(PrefabBuilder build)
    {
        MessageBoxView view = build.Root<MessageBoxView>("MessageBox");
        GameObject root = view.gameObject;
        view.root = build.Child(root, PrefabBuilder.WindowRootName, 0f, 0f).transform;
        GameObject panel = view.root.gameObject;
        // Over every window: taps beside the box reach nothing under it, and
        // the box's text and buttons stand on a plate of their own.
        build.Button(panel, "Shade", 0f, 0f, 720f, 1280f);
        DialogPlate(build, panel, 20f, MessagePlateWidth, 360f);
        view.messageLabel = build.Label(panel, "Message", 0f, 40f);
        // A long message wraps inside the plate (in one line it ran past the
        // plate's sides, over the captions of the window under the box).
        view.messageLabel.lineWidth = (int)MessagePlateWidth - 2 * MessageMargin;
        view.okPairButton = build.Button(panel, "OkPair", -110f, -90f, 180f, 70f);
        view.cancelButton = build.Button(panel, "Cancel", 110f, -90f, 180f, 70f);
        view.okSingleButton = build.Button(panel, "Ok", 0f, -90f, 180f, 70f);
        view.closeButton = build.Button(panel, "Close", 250f, 150f, 60f, 60f);
        return root;
    }

    // The tip's plate against its text's size: a margin of a few letters
    // beside the text and half a line above and below it.
    public const float TipPlateWidth = 1.2f;
    public const float TipPlateHeight = 2.4f;

    public static GameObject Tip(PrefabBuilder build)
    {
        TipView view = build.Root<TipView>("Tip");
        UISpriteWidget background = build.Sprite(view.gameObject, "Background", 0f, 0f);
        view.tipLabel = build.Label(view.gameObject, "Text", 0f, 0f);
        // The tip stands over whatever window is open: its text on a plate
        // that follows the text's size, or it reads into the captions under it.
        UIStretchToArea plate = background.gameObject.AddComponent<UIStretchToArea>();
        plate.widgetContainer = view.tipLabel;
        plate.mode = UIStretchToArea.UIStretchMode.WidthAndHeight;
        plate.relativeSize = new Vector2(TipPlateWidth, TipPlateHeight);
        return view.gameObject;
    }

    // Its button turns the page, or closes the popup from the last.
    public static GameObject ResultPopup(PrefabBuilder build)
    {
        ResultPopup popup = build.Root<ResultPopup>("ResultPopup");
        GameObject root = popup.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        popup.titleLabel = build.Label(root, "Title", 0f, 160f);
        popup.firstPageLabel = build.Label(root, "FirstPage", 0f, 40f);
        popup.secondPageLabel = build.Label(root, "SecondPage", 0f, 40f);
        GameObject next = build.Button(root, "Next", 0f, -160f, 180f, 70f);
        UIEventMessenger messenger = next.AddComponent<UIEventMessenger>();
        messenger.target = root;
        messenger.messageName = "Next";
        return root;
    }

    // Type 175: five rows of four icons, each with its highlight, and an
    // apply button per row.
    public static GameObject GroupChoiceWindow(PrefabBuilder build)
    {
        GroupChoiceWindow window = build.Window<GroupChoiceWindow>("GroupChoiceWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 260f, 400f, 60f, 60f);
        window.applyButtons = new GameObject[global::GroupChoiceWindow.GroupKeys.Length];
        for (int row = 0; row < global::GroupChoiceWindow.GroupKeys.Length; row++)
        {
            float y = 280f - row * 130f;
            GameObject line = build.Child(root, "Row" + global::GroupChoiceWindow.GroupKeys[row], 0f, y);
            window.applyButtons[row] = build.Button(line, "Apply", 220f, 0f, 100f, 60f);
            GameObject[] buttons = new GameObject[4];
            UISpriteWidget[] sprites = new UISpriteWidget[4];
            GameObject[] highlights = new GameObject[4];
            for (int i = 0; i < 4; i++)
            {
                buttons[i] = build.Button(line, "Icon" + i, -240f + i * 110f, 0f, 100f, 100f);
                sprites[i] = build.Sprite(buttons[i], "Sprite", 0f, 0f);
                highlights[i] = build.Sprite(buttons[i], "Highlight", 0f, 0f).gameObject;
                highlights[i].SetActive(false);
            }
            SetRow(window, global::GroupChoiceWindow.GroupKeys[row], buttons, sprites, highlights);
        }
        return window.gameObject;
    }

    private static void SetRow(GroupChoiceWindow window, int groupKey, GameObject[] buttons, UISpriteWidget[] sprites,
                               GameObject[] highlights)
    {
        switch (groupKey)
        {
            case 10207:
                window.iconButtons10207 = buttons;
                window.iconSprites10207 = sprites;
                window.highlights10207 = highlights;
                break;
            case 10204:
                window.iconButtons10204 = buttons;
                window.iconSprites10204 = sprites;
                window.highlights10204 = highlights;
                break;
            case 10209:
                window.iconButtons10209 = buttons;
                window.iconSprites10209 = sprites;
                window.highlights10209 = highlights;
                break;
            case 10206:
                window.iconButtons10206 = buttons;
                window.iconSprites10206 = sprites;
                window.highlights10206 = highlights;
                break;
            default:
                window.iconButtons10205 = buttons;
                window.iconSprites10205 = sprites;
                window.highlights10205 = highlights;
                break;
        }
    }

    // Type 166: four choice toggles, the text field and the two buttons.
    public static GameObject TextEntryWindow(PrefabBuilder build)
    {
        TextEntryWindow window = build.Window<TextEntryWindow>("TextEntryWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.choice1Toggle = build.Toggle(root, "Choice1", -180f, 150f, false);
        window.choice2Toggle = build.Toggle(root, "Choice2", -60f, 150f, false);
        window.choice3Toggle = build.Toggle(root, "Choice3", 60f, 150f, false);
        window.choice4Toggle = build.Toggle(root, "Choice4", 180f, 150f, false);
        GameObject field = build.Button(root, "Text", 0f, 40f, 400f, 120f);
        window.input = field.AddComponent<UITextInput>();
        window.input.label = build.Label(field, "TextLabel", -190f, 0f);
        window.sendButton = build.Button(root, "Send", 0f, -100f, 180f, 70f);
        window.closeButton = build.Button(root, "Close", 240f, 220f, 60f, 60f);
        return window.gameObject;
    }

    public const float SwitchMarkSize = 56f;

    private static UISpriteWidget SwitchMark(PrefabBuilder build, GameObject root, string name, float y)
    {
        UISpriteWidget mark = build.Sprite(root, name, -150f, y, global::TextConst.switchSprites[0], SwitchMarkSize);
        // Over the dialog's own plate.
        mark.depth = DialogPlateDepth + 1;
        return mark;
    }

    // Type 134: each switch's on and off buttons over its icon, and its close button.
    public static GameObject SettingsWindow(PrefabBuilder build)
    {
        SettingsWindow window = build.Window<SettingsWindow>("SettingsWindow");
        GameObject root = window.rootWidget.gameObject;
        window.unusedWidget = build.Sprite(root, "Background", 0f, 0f).gameObject;
        // Its own plate under the switches and buttons, Close in its corner.
        DialogPlate(build, root, 60f, 600f, 560f);
        // Each switch's mark as large as its buttons are high: at a bare
        // mark's size its word was too small to read.
        window.firstIcon = SwitchMark(build, root, "EffectsIcon", 120f);
        window.firstOnButton = build.Button(root, "EffectsOn", 100f, 120f, 140f, 60f);
        window.firstOffButton = build.Button(root, "EffectsOff", 100f, 120f, 140f, 60f);
        window.secondIcon = SwitchMark(build, root, "MusicIcon", 30f);
        window.secondOnButton = build.Button(root, "MusicOn", 100f, 30f, 140f, 60f);
        window.secondOffButton = build.Button(root, "MusicOff", 100f, 30f, 140f, 60f);
        window.accountButton = build.Button(root, "Account", 0f, -70f, 200f, 60f);
        window.openButton155 = build.Button(root, "Notices", -110f, -160f, 180f, 60f);
        window.openButton167 = build.Button(root, "Service", 110f, -160f, 180f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 300f, 60f, 60f);
        return window.gameObject;
    }

    // Type 129: the text and its close button.
    public static GameObject HelpTextWindow(PrefabBuilder build)
    {
        HelpTextWindow window = build.Window<HelpTextWindow>("HelpTextWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.textLabel = build.Label(root, "Text", 0f, 60f);
        window.closeButton = build.Button(root, "Close", 240f, 300f, 60f, 60f);
        return window.gameObject;
    }

    // Type 165: a page of fixed content with the game's menu bar below it.
    public static GameObject StaticInfoWindow(PrefabBuilder build)
    {
        StaticInfoWindow window = build.Window<StaticInfoWindow>("StaticInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        window.widget1 = build.Sprite(root, "Background", 0f, 0f).gameObject;
        window.widget2 = build.Label(root, "Title", 0f, 400f).gameObject;
        window.widget3 = build.Label(root, "Text", 0f, 100f).gameObject;
        window.widget4 = build.Sprite(root, "Picture", 0f, -150f).gameObject;
        window.button = build.Button(root, "Close", 260f, 500f, 60f, 60f);
        MenuBar(build, root);
        return window.gameObject;
    }

    // Six buttons along the bottom; the first two dots are the new items'
    // dot and its count.
    private static MainMenuBar MenuBar(PrefabBuilder build, GameObject parent)
    {
        GameObject bar = build.Child(parent, "MenuBar", 0f, -560f);
        MainMenuBar menu = bar.AddComponent<MainMenuBar>();
        menu.unusedWidget = build.Sprite(bar, "Background", 0f, 0f);
        menu.button1 = build.Button(bar, "City", -300f, 0f, 100f, 80f).transform;
        menu.button2 = build.Button(bar, "Lineup", -180f, 0f, 100f, 80f).transform;
        menu.button3 = build.Button(bar, "Stages", -60f, 0f, 100f, 80f).transform;
        menu.button4 = build.Button(bar, "Shop", 60f, 0f, 100f, 80f).transform;
        menu.button5 = build.Button(bar, "Recruit", 180f, 0f, 100f, 80f).transform;
        menu.button6 = build.Button(bar, "Bag", 300f, 0f, 100f, 80f).transform;
        menu.marker1 = build.Sprite(menu.button6.gameObject, "CountDot", 30f, 30f, CityPrefabs.DotSprite);
        menu.marker2 = build.Label(menu.marker1.gameObject, "Count", 0f, 0f);
        menu.marker3 = build.Sprite(menu.button3.gameObject, "StagesDot", 30f, 30f, CityPrefabs.DotSprite);
        menu.marker4 = build.Sprite(menu.button5.gameObject, "RechargeDot", 30f, 30f, CityPrefabs.DotSprite);
        return menu;
    }

    // Type 0, the network wait: its spinner shows a tenth of a second late,
    // and its blocker, over the whole screen, takes every tap meanwhile, so
    // that a tap while a request is out (a second purchase, a window behind)
    // reaches nothing until the answer closes the wait.
    public const string WaitBlockerName = "Blocker";
    public const string SpinnerFirstFrame = "loading_0";
    public const float SpinnerSize = 96f;

    public static GameObject DelayedRevealWindow(PrefabBuilder build)
    {
        DelayedRevealWindow window = build.Window<DelayedRevealWindow>("DelayedRevealWindow");
        GameObject root = window.rootWidget.gameObject;
        window.unusedWidget = build.Button(root, WaitBlockerName, 0f, 0f, 720f, 1280f);
        // Its first frame at a size a person sees, over the clear blocker.
        UISpriteWidget spinnerSprite = build.Sprite(root, "Spinner", 0f, 0f, SpinnerFirstFrame, SpinnerSize);
        spinnerSprite.depth = DialogPlateDepth + 1;
        window.revealObject = spinnerSprite.gameObject;
        window.revealObject.SetActive(false);
        SpriteFrameAnimator spinner = window.revealObject.AddComponent<SpriteFrameAnimator>();
        spinner.sprite = window.revealObject.GetComponent<UISpriteWidget>();
        spinner.namePrefix = "loading_";
        spinner.frameCount = 8;
        spinner.interval = 3;
        spinner.loop = true;
        return window.gameObject;
    }
}
