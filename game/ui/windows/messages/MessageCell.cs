using NexilEngine;

// One message of the message window, laid out by its kind: a rich line with
// the sender's name (requests to answer, news about the player), a plain
// text with its follow-up button, or a notice. The entry's fields are read
// as the message: text1 the content, text2 the sender's name, text3 the
// sender's key, text4 the title, long1 the time, type the kind, number2 the
// subtype and targetId the follow-up. Another player's name and texts are
// shown with markup off.
public class MessageCell : MonoBehaviour
{
    public const string MoreNotification = "MessageMoreRow";
    public const int RichKind = 1;
    public const int TextKind = 2;
    public const int NoticeKind = 3;
    public const string LinePrefix = "";
    public const string LineSeparator = ": ";
    public const string PlainSeparator = " - ";
    public const string AnsweredText = "Answered";
    public const string SubtypeLogText = "Message subtype: ";
    public static readonly string[] SubtypeSuffixes = { " visited you", " challenged you", " sent you a gift" };
    private static readonly string[] TagTexts =
    {
        "Request", "Request", "Reply", "Reply", "Visit", "Challenge", "Gift", "Note", "Note", "Note",
    };

    public UITextWidget lineTextA;
    public UITextWidget lineTextB;
    public UITextWidget contentText;
    public UITextWidget timeLabel;
    public UITextWidget subjectLabel;
    public UITextWidget statusLabel;
    public UITextWidget nameLabel;
    public GameObject openSenderButton;
    public GameObject acceptButton;
    public GameObject refuseButton;
    public GameObject spareButton;
    public GameObject moreButton;
    public GameObject nameButton;
    public GameObject followUpButton;
    public GameObject plainObject;
    public GameObject noticeObject;
    public EntryItemData message;
    public string[] subtypeTags = new string[10];
    public FeatureManager347 messageManager;

    // The tags and the manager before the window's first SetData, which
    // comes before the cell's first frame.
    protected void Awake()
    {
        for (int i = 0; i < subtypeTags.Length; i++)
            subtypeTags[i] = TagTexts[i];
        messageManager = ManagerRegistry.Instance.GetManager<FeatureManager347>();
    }

    protected void Start()
    {
        ButtonEvent.OnClick(openSenderButton, OnOpenSenderClick);
        ButtonEvent.OnClick(acceptButton, delegate { Answer(1); });
        ButtonEvent.OnClick(refuseButton, delegate { Answer(0); });
        ButtonEvent.OnClick(spareButton, delegate { });
        ButtonEvent.OnClick(nameButton, delegate { });
        ButtonEvent.OnClick(moreButton, delegate
        {
            NotificationCenter.Instance.PostNotification(MoreNotification, this, gameObject);
        });
        ButtonEvent.OnClick(followUpButton, OnFollowUpClick);
    }

    public void SetData(EntryItemData data)
    {
        message = data;
        Refresh();
    }

    public void Refresh()
    {
        if (message == null)
            return;
        if (!string.IsNullOrEmpty(message.text4))
            ChatText.ShowPlain(subjectLabel, message.text4);
        // The date as the event pages write theirs: the clock's own date
        // form spells its parts in characters the game's font lacks.
        if (timeLabel != null && message.long1 > 0)
            WindowText.SetText(timeLabel, EventWindows.Date(message.long1));
        switch (message.type)
        {
            case RichKind:
                RichLayout();
                break;
            case TextKind:
                Show(acceptButton, false);
                Show(refuseButton, false);
                Show(statusLabel, false);
                Show(lineTextA, false);
                Show(contentText, false);
                Show(noticeObject, false);
                Show(nameButton, false);
                Show(lineTextB, true);
                ChatText.ShowPlain(lineTextB, message.text1);
                Show(followUpButton, message.targetId > 0);
                break;
            case NoticeKind:
                Show(followUpButton, false);
                Show(acceptButton, false);
                Show(refuseButton, false);
                Show(statusLabel, false);
                Show(lineTextA, false);
                Show(lineTextB, false);
                Show(nameButton, false);
                Show(plainObject, false);
                Show(noticeObject, true);
                Show(contentText, true);
                ChatText.ShowPlain(contentText, message.text1);
                break;
        }
    }

    // A subtype the tags do not cover shows no tag rather than failing.
    public string TagOf(int subtype)
    {
        return subtype >= 0 && subtype < subtypeTags.Length && subtypeTags[subtype] != null ? subtypeTags[subtype]
                                                                                            : string.Empty;
    }

    private void RichLayout()
    {
        Show(followUpButton, false);
        Show(acceptButton, false);
        Show(refuseButton, false);
        Show(statusLabel, false);
        Show(contentText, false);
        Show(noticeObject, false);
        int subtype = message.number2;
        WindowText.SetText(subjectLabel, TagOf(subtype));
        LogUtil.Log(SubtypeLogText + WindowText.Number(subtype));
        bool lineA = subtype == 1 || subtype == 2 || subtype == 3 || subtype == 9;
        Show(lineTextA, lineA);
        Show(lineTextB, !lineA);
        string sender = message.text2 ?? string.Empty;
        string formatted = FeatureManager347.FormatEntryText(sender);
        string line;
        if (subtype >= 1 && subtype <= 3)
        {
            if (subtype == 1)
            {
                Show(acceptButton, true);
                Show(refuseButton, true);
            }
            else if (subtype == 2)
                Show(statusLabel, true);
            else
            {
                WindowText.SetText(statusLabel, AnsweredText);
                Show(statusLabel, true);
            }
            line = LinePrefix + formatted + LineSeparator + message.text1;
        }
        else if (subtype >= 4 && subtype <= 6)
            line = LinePrefix + formatted + SubtypeSuffixes[subtype - 4];
        else if (subtype == 9)
        {
            Show(openSenderButton, true);
            line = sender + PlainSeparator + message.text1;
        }
        else
            line = string.Empty;
        ChatText.ShowPlain(lineTextA, line);
        ChatText.ShowPlain(lineTextB, line);
        if (sender.Length > 0)
        {
            Show(nameButton, true);
            ChatText.ShowPlain(nameLabel, sender);
            FitNameBox();
        }
        else
            Show(nameButton, false);
    }

    // The name button's box covers the printed name.
    private void FitNameBox()
    {
        BoxCollider box = nameButton != null ? nameButton.GetComponent<BoxCollider>() : null;
        if (box == null || nameLabel == null)
            return;
        float width = nameLabel.relativeSize.x * nameLabel.transform.localScale.x;
        Vector3 size = box.size;
        Vector3 centre = box.center;
        box.size = new Vector3(width, size.y, size.z);
        box.center = new Vector3(width / 2f, centre.y, centre.z);
    }

    private static void Show(GameObject target, bool shown)
    {
        GameUtil.SetActive(target, shown);
    }

    private static void Show(Component target, bool shown)
    {
        if (target != null)
            target.gameObject.SetActive(shown);
    }

    private void Answer(int answer)
    {
        if (message != null && messageManager != null)
            messageManager.RequestEntryUpdate(message.id, answer, message.text3);
    }

    public void OnOpenSenderClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (message != null)
            UIManager.Instance.OpenWindow(false, ContactNoteWindow.WindowType, new object[] { message.text3 });
    }

    public void OnFollowUpClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (message != null && message.targetId > 0 && messageManager != null)
            messageManager.RequestEnter(message.targetId);
    }
}
