using NexilEngine;

// The contacts: the three-tab list window with its entry and more row, the
// contact's actions, text, message and information windows, the note, and
// the two visit bars.
public static class ContactPrefabs
{
    private static readonly Vector4 ListClip = new Vector4(0f, 0f, 600f, 520f);
    // The second tab's reused entries.
    public const int SecondListSlots = 10;

    private const float PlateY = -8f;
    private const float PlateWidth = 680f;
    private const float PlateHeight = 860f;

    // Type 95: close, the limit-checked request, search with its field, the
    // next page, three tabs over three pages and the counts.
    public static GameObject ContactsWindow(PrefabBuilder build)
    {
        ContactsWindow window = build.Window<ContactsWindow>("ContactsWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // Its own plate over the city, from over the Close to the search
        // row, above the hub's bar (the list floated on the shade).
        CommonPrefabs.DialogPlate(build, root, PlateY, PlateWidth, PlateHeight);
        window.closeButton = build.Button(root, "Close", 280f, 380f, 60f, 60f);
        for (int tab = 0; tab < global::ContactsWindow.Tabs; tab++)
        {
            window.tabToggles[tab] = build.Toggle(root, "Tab" + tab, -120f + tab * 120f, 320f, tab == 0);
            GameObject page = build.Child(root, "Page" + tab, 0f, 0f);
            window.pages[tab] = page;
            GameObject list = build.Child(page, "List" + tab, 0f, 0f);
            UIWidgetPanel clip = list.AddComponent<UIWidgetPanel>();
            clip.clipMode = UIClipMode.ClipAlpha;
            clip.clipRange = ListClip;
            window.contents[tab] = list.AddComponent<UIDragScrollPanel>();
        }
        for (int i = 0; i < SecondListSlots; i++)
        {
            GameObject slot = build.Child(window.contents[1], "Slot" + i, 0f, 200f - 65f * i);
            slot.transform.localPosition = new Vector3(0f, 200f - 65f * i, 0.3f);
            Entry(build, slot.AddComponent<ContactEntryView>());
        }
        // The pages' own row apart from the search's under it on every
        // screen (the pages stretch with the screen's height).
        // Each count after the words of what it counts.
        build.RightLabel(window.pages[0], "ListSizeTitle", -175f, -250f, "Friends");
        window.listSizeLabel = build.LeftLabel(window.pages[0], "ListSize", -165f, -250f);
        build.RightLabel(window.pages[0], "CountATitle", 95f, -250f, "Gifts sent");
        window.countALabel = build.LeftLabel(window.pages[0], "CountA", 105f, -250f);
        // Every gift at once, on the gifts' page.
        window.limitedButton = build.Button(window.pages[2], "Limited", 150f, -250f, 140f, 50f);
        GameObject search = build.Button(root, "SearchField", -60f, -410f, 220f, 50f);
        window.searchInput = search.AddComponent<UITextInput>();
        window.searchInput.label = build.Label(search, "SearchLabel", -95f, 0f);
        window.searchButton = build.Button(root, "Search", 100f, -410f, 90f, 50f);
        window.nextPageButton = build.Button(window.pages[1], "NextPage", 190f, -300f, 80f, 50f);
        build.RightLabel(window.pages[2], "CountBTitle", -50f, -250f, "Gifts to take");
        window.countBLabel = build.LeftLabel(window.pages[2], "CountB", -40f, -250f);
        return window.gameObject;
    }

    public static GameObject ContactEntry(PrefabBuilder build)
    {
        return Entry(build, build.Root<ContactEntryView>("ContactEntry"));
    }

    // The entry's parts on the view's object: the template, or one of the
    // second tab's slots.
    private static GameObject Entry(PrefabBuilder build, ContactEntryView view)
    {
        GameObject root = view.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        box.size = new Vector3(EntryWidth, 60f, 1f);
        // The name over the two numbers (the level, the VIP level) on the
        // left, the time in the middle in a smaller hand, the buttons right.
        view.nameLabel = build.Label(root, "Name", -180f, 12f);
        // Each number after its word (two bare numbers under the name said
        // nothing of what they count).
        Small(build.RightLabel(root, "Number1Caption", -232f, -16f, "Lv"), 18f);
        view.number1Label = Small(build.LeftLabel(root, "Number1", -227f, -16f), 18f);
        Small(build.RightLabel(root, "Number2Caption", -162f, -16f, "VIP"), 18f);
        view.number2Label = Small(build.LeftLabel(root, "Number2", -157f, -16f), 18f);
        view.timeLabel = Small(build.Label(root, "Time", -10f, -16f), 16f);
        view.flagAMark = build.Sprite(root, "FlagA", -262f, 0f).gameObject;
        view.flagAAltMark = build.Sprite(root, "FlagAAlt", -262f, 0f).gameObject;
        // Today's gift sent: a tick where the button that sends it stood.
        view.stateBMark = StateMarks.Tick(build, root, "StateB", 245f, 0f, StateMarks.SmallSize).gameObject;
        view.infoButton = build.Button(root, "Info", 140f, 0f, 90f, 44f);
        view.addButton = build.Button(root, "Add", 240f, 0f, 90f, 44f);
        view.thirdButton = build.Button(root, "Third", 240f, 0f, 90f, 44f);
        view.messageButton = build.Button(root, "Message", 140f, 0f, 110f, 44f);
        return root;
    }

    public const float EntryWidth = 560f;

    private static void Hint(PrefabBuilder build, GameObject parent, string name, int textId, float y)
    {
        build.Label(parent, name, -80f, y).gameObject.AddComponent<TextIdLabel>().textId = textId;
    }

    private static UITextWidget Small(UITextWidget label, float size)
    {
        label.transform.localScale = new Vector3(size, size, 1f);
        return label;
    }

    // The row after a page of the contact list that asks for the next.
    public static GameObject ContactMoreRow(PrefabBuilder build)
    {
        ContactEntryView view = build.Root<ContactEntryView>("ContactMoreRow");
        GameObject root = view.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(EntryWidth, 60f, 1f);
        view.moreButton = root;
        build.Label(root, "More", 0f, 0f);
        return root;
    }

    // Type 96: the contact's name and the five buttons.
    public static GameObject ContactActionWindow(PrefabBuilder build)
    {
        ContactActionWindow window = build.Window<ContactActionWindow>("ContactActionWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.titleLabel = build.Label(root, "Title", 0f, 150f);
        window.closeButton = build.Button(root, "Close", 180f, 170f, 60f, 60f);
        window.noteButton = build.Button(root, "Note", 0f, 80f, 200f, 50f);
        window.confirmedButton = build.Button(root, "Confirmed", 0f, 20f, 200f, 50f);
        window.infoButton = build.Button(root, "Info", 0f, -40f, 200f, 50f);
        window.lineupButton = build.Button(root, "Lineup", 0f, -100f, 200f, 50f);
        return window.gameObject;
    }

    public static GameObject ContactTextWindow(PrefabBuilder build)
    {
        ContactTextWindow window = build.Window<ContactTextWindow>("ContactTextWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 180f, 120f, 60f, 60f);
        return window.gameObject;
    }

    public static GameObject ContactMessageWindow(PrefabBuilder build)
    {
        ContactMessageWindow window = build.Window<ContactMessageWindow>("ContactMessageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.input = Input(build, root, "Text");
        build.Label(root, "TextHint", -30f, 85f, "A message to your friend");
        window.closeButton = build.Button(root, "Close", 180f, 120f, 60f, 60f);
        window.sendButton = build.Button(root, "Send", 0f, -80f, 160f, 60f);
        return window.gameObject;
    }

    public static GameObject ContactInfoWindow(PrefabBuilder build)
    {
        ContactInfoWindow window = build.Window<ContactInfoWindow>("ContactInfoWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        // Its own plate under the numbers and the buttons, Close in its corner:
        // the window stands over the contacts' list.
        CommonPrefabs.DialogPlate(build, root, 20f, 520f, 360f);
        // Each number with what it is beside it: the contact's strength, the
        // fights against it today, the player's own strength.
        window.extraLabel = build.Label(root, "Extra", 80f, 80f);
        window.levelLabel = build.Label(root, "Level", 80f, 40f);
        window.ownValueLabel = build.Label(root, "OwnValue", 80f, 0f);
        Hint(build, root, "ExtraHint", global::ContactInfoWindow.StrengthHintText, 80f);
        Hint(build, root, "LevelHint", global::ContactInfoWindow.FightsHintText, 40f);
        Hint(build, root, "OwnValueHint", global::ContactInfoWindow.OwnStrengthHintText, 0f);
        window.closeButton = build.Button(root, "Close", 180f, 140f, 60f, 60f);
        window.closeButton2 = build.Button(root, "Back", -90f, -100f, 140f, 60f);
        window.lineupButton = build.Button(root, "Lineup", 90f, -100f, 140f, 60f);
        return window.gameObject;
    }

    // Type 100: the text field, close and send.
    public static GameObject ContactNoteWindow(PrefabBuilder build)
    {
        ContactNoteWindow window = build.Window<ContactNoteWindow>("ContactNoteWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.inputField = Input(build, root, "Text");
        build.Label(root, "TextHint", -30f, 85f, "A note to the sender");
        window.closeButton = build.Button(root, "Close", 180f, 120f, 60f, 60f);
        window.sendButton = build.Button(root, "Send", 0f, -80f, 160f, 60f);
        return window.gameObject;
    }

    private static UITextInput Input(PrefabBuilder build, GameObject parent, string name)
    {
        GameObject field = build.Button(parent, name, 0f, 20f, 320f, 60f);
        UITextInput input = field.AddComponent<UITextInput>();
        input.label = build.Label(field, name + "Label", -150f, 0f);
        return input;
    }

    // Type 101: the two labels and the seven buttons in a row.
    public static GameObject VisitBarWindow(PrefabBuilder build)
    {
        VisitBarWindow window = build.Window<VisitBarWindow>("VisitBarWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Bar", 0f, -360f);
        window.attributeLabel = build.Label(root, "Attribute", -150f, -320f);
        window.visitedNameLabel = build.Label(root, "VisitedName", 50f, -320f);
        for (int i = 0; i < window.buttons.Length; i++)
            window.buttons[i] = build.Button(root, "Button" + (i + 1), -270f + i * 90f, -370f, 84f, 60f);
        return window.gameObject;
    }

    // Type 102: the two labels and three buttons.
    public static GameObject VisitBarLiteWindow(PrefabBuilder build)
    {
        VisitBarLiteWindow window = build.Window<VisitBarLiteWindow>("VisitBarLiteWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Bar", 0f, -360f);
        window.attributeLabel = build.Label(root, "Attribute", -150f, -320f);
        window.visitedNameLabel = build.Label(root, "VisitedName", 50f, -320f);
        for (int i = 0; i < window.buttons.Length; i++)
            window.buttons[i] = build.Button(root, "Button" + (i + 1), -100f + i * 100f, -370f, 80f, 60f);
        return window.gameObject;
    }
}
