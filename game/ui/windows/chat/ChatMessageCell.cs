using NexilEngine;

// One message in a chat list: the sender's name and role, the text in its
// bubble and the badge of a flagged message. Tapping it opens the sender's
// card, or the player's own information for the player's own message.
public class ChatMessageCell : MonoBehaviour
{
    public const EnumUIType OwnInfoWindow = EnumUIType.Window7;
    public const EnumUIType CardWindow = EnumUIType.Window78;
    public const string NamePrefixA = "> ";
    public const string NamePrefixB = ">> ";
    public const string NameSuffix = ":";
    public const string BubbleA = "chat_bubble_a";
    public const string BubbleB = "chat_bubble_b";
    public static readonly Vector3 BubbleScale = new Vector3(205f, 42f, 1f);

    public ChatMessage message;
    public UITextWidget nameLabel;
    public UITextWidget contentLabel;
    public GameObject button;
    public GameObject badge;
    public GameObject bubble;
    public UISpriteWidget roleIcon;
    public UISpriteWidget roleFrame;

    protected void Start()
    {
        if (button != null)
            ButtonEvent.OnClick(button, OnCellClick);
    }

    public void SetData(ChatMessage data)
    {
        message = data;
        Refresh();
    }

    public ChatMessage GetData()
    {
        return message;
    }

    public void Refresh()
    {
        if (message == null)
            return;
        ChatText.ShowPlain(contentLabel, message.ToString());
        GameUtil.SetActive(badge, message.flag != 0);
        bool firstRole = message.role == 0;
        ChatText.ShowRole(roleIcon, roleFrame, message.role);
        ChatText.ShowPlain(nameLabel, (firstRole ? NamePrefixA : NamePrefixB) + message.senderName + NameSuffix);
        if (bubble != null)
        {
            bubble.transform.localScale = BubbleScale;
            AtlasHelper.SetSprite(bubble.GetComponent<UISpriteWidget>(), firstRole ? BubbleA : BubbleB);
        }
    }

    public static bool IsOwn(ChatMessage message)
    {
        string own = LoginData.Instance.OwnPlayerKey;
        return message != null && !string.IsNullOrEmpty(own) && message.senderKey == own;
    }

    // A message of nobody (no key, or the none marker) opens nothing.
    public void OnCellClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (message == null || string.IsNullOrEmpty(message.senderKey) ||
            message.senderKey == PlayerAttributeStore.DefaultText)
            return;
        if (IsOwn(message))
            UIManager.Instance.OpenWindow(false, OwnInfoWindow, new object[0]);
        else
            UIManager.Instance.OpenWindow(false, CardWindow, new object[] { message });
    }
}
