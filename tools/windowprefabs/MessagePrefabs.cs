using NexilEngine;

// The messages: the four-tab window, the message cell with every part of its
// three layouts, and the more row.
public static class MessagePrefabs
{
    private static readonly Vector4 ListClip = new Vector4(0f, 0f, 600f, 560f);
    private const float TimeSize = 20f;

    // Type 103: four tabs, each over its page with its list, and close.
    public static GameObject MessageWindow(PrefabBuilder build)
    {
        MessageWindow window = build.Window<MessageWindow>("MessageWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 380f, 60f, 60f);
        for (int tab = 0; tab < global::MessageWindow.Tabs; tab++)
        {
            window.tabToggles[tab] = build.Toggle(root, "Tab" + tab, -150f + tab * 100f, 320f, tab == 0);
            GameObject page = build.Child(root, "Page" + tab, 0f, 0f);
            GameObject list = build.Child(page, "List" + tab, 0f, 0f);
            UIWidgetPanel clip = list.AddComponent<UIWidgetPanel>();
            clip.clipMode = UIClipMode.ClipAlpha;
            clip.clipRange = ListClip;
            window.listAreas[tab] = list.AddComponent<UIDragScrollPanel>();
        }
        return window.gameObject;
    }

    public static GameObject MessageCell(PrefabBuilder build)
    {
        MessageCell cell = build.Root<MessageCell>("MessageCell");
        GameObject root = cell.gameObject;
        // 580 wide: the subject and the time on the top line, the content
        // under them from the left edge, the answers and the follow-up on
        // the right. The time ends at the right edge, small: from the
        // middle it stood over the title, and over a notice's one line.
        root.AddComponent<BoxCollider>().size = new Vector3(580f, 80f, 1f);
        cell.plainObject = build.Sprite(root, "Plain", 0f, 0f).gameObject;
        cell.noticeObject = build.Sprite(root, "Notice", 0f, 0f).gameObject;
        cell.subjectLabel = build.LeftLabel(root, "Subject", -270f, 28f);
        cell.timeLabel = build.RightLabel(root, "Time", 262f, 26f, string.Empty);
        cell.timeLabel.transform.localScale = new Vector3(TimeSize, TimeSize, 1f);
        cell.lineTextA = build.LeftLabel(root, "LineA", -270f, 0f);
        cell.lineTextB = build.LeftLabel(root, "LineB", -270f, 0f);
        cell.contentText = build.LeftLabel(root, "Content", -270f, 0f);
        cell.statusLabel = build.Label(root, "Status", 150f, -26f);
        // The name starts at the button's place: its box is fitted to the
        // printed name from there to the right.
        cell.nameButton = build.Button(root, "NameButton", -270f, -26f, 120f, 30f);
        cell.nameButton.GetComponent<BoxCollider>().center = new Vector3(60f, 0f, 0f);
        cell.nameLabel = build.LeftLabel(cell.nameButton, "Name", 0f, 0f);
        cell.acceptButton = build.Button(root, "Accept", 110f, -24f, 70f, 36f);
        cell.refuseButton = build.Button(root, "Refuse", 190f, -24f, 70f, 36f);
        // Only a note from another player shows its sender button, on the
        // bottom line beside the sender's name, clear of the note's line.
        cell.openSenderButton = build.Button(root, "OpenSender", 235f, -24f, 70f, 36f);
        cell.openSenderButton.SetActive(false);
        cell.followUpButton = build.Button(root, "FollowUp", 235f, -4f, 70f, 36f);
        // The spare button does nothing: it stays out of sight.
        cell.spareButton = build.Button(root, "Spare", 250f, 28f, 40f, 30f);
        cell.spareButton.SetActive(false);
        return root;
    }

    public static GameObject MessageMoreRow(PrefabBuilder build)
    {
        MessageCell cell = build.Root<MessageCell>("MessageMoreRow");
        GameObject root = cell.gameObject;
        root.AddComponent<BoxCollider>().size = new Vector3(580f, 60f, 1f);
        cell.moreButton = root;
        build.Label(root, "More", 0f, 0f);
        return root;
    }
}
