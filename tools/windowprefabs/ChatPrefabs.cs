using NexilEngine;

// The chat: its window with the three channel lists, the two message cells
// (another player's and the player's own, which the window turns to face
// the other way) and the sender's card.
public static class ChatPrefabs
{
    // The view each list is clipped to; the window moves it as a list grows.
    private static readonly Vector4 ListClip = new Vector4(0f, 0f, 265f, 290f);

    // Type 77: back, the three tabs, the lists, the message and target inputs
    // and send.
    public static GameObject ChatWindow(PrefabBuilder build)
    {
        ChatWindow window = build.Window<ChatWindow>("ChatWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.backButton = build.Button(root, "Back", -280f, 440f, 100f, 60f);
        window.groupTab = build.Toggle(root, "GroupTab", -150f, 370f, false);
        window.worldTab = build.Toggle(root, "WorldTab", 0f, 370f, true);
        window.privateTab = build.Toggle(root, "PrivateTab", 150f, 370f, false);
        window.worldList = List(build, root, "WorldList");
        window.groupList = List(build, root, "GroupList");
        window.privateList = List(build, root, "PrivateList");
        window.publicPart = build.Child(root, "PublicPart", 0f, -380f);
        build.Sprite(window.publicPart, "PublicFrame", 0f, 0f);
        window.messageInput = Input(build, root, "Message", -60f, -400f);
        window.targetInput = Input(build, root, "Target", -60f, -340f);
        window.sendButton = build.Button(root, "Send", 230f, -400f, 120f, 60f);
        return window.gameObject;
    }

    // The lists' containers stand at this size: the lists, their cells and
    // the clip the window keeps (its own units) are laid out for a screen
    // narrower than this one's.
    public const float ListScale = 2f;
    // The message's text wraps inside its bubble, in a hand that shows every
    // letter of the longest message the chat takes within the cell's height.
    public const float ContentSize = 10f;
    public const int ContentWidth = 185;
    public const float CellWidth = 260f;

    // The clipping panel and drag panel on one object; the cells go right
    // under it, so that its child count is the list's length. It sits in a
    // container of its own, which fitting it to the screen scales (its own
    // scale replaced by the screen's stretch), so the list's size stands on
    // the object above that container.
    private static UIDragScrollPanel List(PrefabBuilder build, GameObject parent, string name)
    {
        GameObject sized = build.Child(parent, name + "Size", 0f, 0f);
        sized.transform.localScale = new Vector3(ListScale, ListScale, 1f);
        GameObject box = build.Child(sized, name + PrefabBuilder.ContainerSuffix, 0f, 0f);
        GameObject list = build.Child(box, name, 0f, 0f);
        UIWidgetPanel clip = list.AddComponent<UIWidgetPanel>();
        clip.clipMode = UIClipMode.ClipAlpha;
        clip.clipRange = ListClip;
        // Drawn at twice its units: its clip with it.
        clip.clipFollowsScale = true;
        return list.AddComponent<UIDragScrollPanel>();
    }

    public const int InputTextWidth = 400;

    private static UITextInput Input(PrefabBuilder build, GameObject parent, string name, float x, float y)
    {
        GameObject field = build.Button(parent, name, x, y, 440f, 50f);
        UITextInput input = field.AddComponent<UITextInput>();
        input.label = build.LeftLabel(field, name + "Label", -205f, 0f);
        // One line within the field: a longer text shows its tail while it
        // is typed and its start after, never past the field's edge.
        input.label.lineWidth = InputTextWidth;
        input.label.maxLines = 1;
        return input;
    }

    public static GameObject OtherMessageCell(PrefabBuilder build)
    {
        return MessageCell(build, "ChatMessageOther");
    }

    public static GameObject OwnMessageCell(PrefabBuilder build)
    {
        return MessageCell(build, "ChatMessageOwn");
    }

    // The role's icon in its frame at the left, the name over the bubble and
    // its text, the flag's badge; the whole cell is the button.
    private static GameObject MessageCell(PrefabBuilder build, string name)
    {
        ChatMessageCell cell = build.Root<ChatMessageCell>(name);
        GameObject root = cell.gameObject;
        BoxCollider box = root.AddComponent<BoxCollider>();
        // Everything within the list's clip, which is narrower than the
        // step between two rows is tall.
        box.size = new Vector3(CellWidth, 60f, 1f);
        cell.button = root;
        cell.roleFrame = build.Sprite(root, "RoleFrame", -105f, 0f);
        cell.roleIcon = build.Sprite(root, "RoleIcon", -105f, 0f);
        cell.nameLabel = Sized(build.Label(root, "Name", -40f, 20f), 12f);
        cell.bubble = build.Sprite(root, "Bubble", 25f, -8f).gameObject;
        cell.contentLabel = Sized(build.Label(root, "Content", 25f, -8f), ContentSize);
        cell.contentLabel.lineWidth = ContentWidth;
        cell.contentLabel.maxLines = 0;
        cell.badge = build.Sprite(root, "Badge", 115f, 20f).gameObject;
        return root;
    }

    private static UITextWidget Sized(UITextWidget label, float size)
    {
        label.transform.localScale = new Vector3(size, size, 1f);
        return label;
    }

    // Type 78: the sender's role, name and numbers, and the four buttons.
    public static GameObject ChatPlayerWindow(PrefabBuilder build)
    {
        ChatPlayerWindow window = build.Window<ChatPlayerWindow>("ChatPlayerWindow");
        GameObject root = window.rootWidget.gameObject;
        build.Sprite(root, "Background", 0f, 0f);
        window.closeButton = build.Button(root, "Close", 200f, 160f, 60f, 60f);
        window.roleFrame = build.Sprite(root, "RoleFrame", -140f, 80f);
        window.roleIcon = build.Sprite(root, "RoleIcon", -140f, 80f);
        window.nameLabel = build.Label(root, "Name", -60f, 100f);
        window.numberLabel1 = build.Label(root, "Number1", -60f, 60f);
        window.numberLabel2 = build.Label(root, "Number2", -60f, 20f);
        window.lineupButton = build.Button(root, "Lineup", -150f, -100f, 130f, 60f);
        window.contactButton = build.Button(root, "Contact", 0f, -100f, 130f, 60f);
        window.privateChatButton = build.Button(root, "PrivateChat", 150f, -100f, 130f, 60f);
        return window.gameObject;
    }
}
