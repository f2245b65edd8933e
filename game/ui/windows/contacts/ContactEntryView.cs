using NexilEngine;

// One entry of the contact lists (and, with only its more button, the row
// that asks for the next page): another player's name and numbers, and the
// buttons its relation offers.
public class ContactEntryView : MonoBehaviour
{
    public const string MoreNotification = "ContactMoreRow";
    public const int LimitReachedText = 30092;
    public const int MessageToSelfText = 30096;
    public const int ContactCountAttribute = 100052;
    public const int ContactLimitAttribute = 1000129;

    public UITextWidget number1Label;
    public UITextWidget nameLabel;
    public GameObject flagAMark;
    public GameObject flagAAltMark;
    public UITextWidget timeLabel;
    public UITextWidget number2Label;
    public GameObject infoButton;
    public GameObject addButton;
    public GameObject thirdButton;
    public GameObject messageButton;
    public GameObject stateBMark;
    public GameObject moreButton;
    public FeatureManager373 contactManager;
    public ContactData contact;

    protected void Start()
    {
        contactManager = ManagerRegistry.Instance.GetManager<FeatureManager373>();
        ButtonEvent.OnClick(infoButton, OnInfoClick);
        ButtonEvent.OnClick(addButton, OnAddClick);
        ButtonEvent.OnClick(thirdButton, OnThirdClick);
        ButtonEvent.OnClick(messageButton, OnMessageClick);
        ButtonEvent.OnClick(moreButton, OnMoreClick);
    }

    public void SetData(ContactData data)
    {
        contact = data;
        if (contact == null)
            return;
        WindowText.SetText(number1Label, WindowText.Number(contact.number1));
        ChatText.ShowPlain(nameLabel, contact.name);
        WindowText.SetText(number2Label, WindowText.Number(contact.number2));
        WindowText.SetText(timeLabel, string.Empty + TimeHelper.Instance.FormatDateTime(contact.time));
        switch (contact.relation)
        {
            case 0:
                Show(infoButton, true);
                Show(addButton, false);
                Show(messageButton, false);
                Show(timeLabel, false);
                Show(flagAMark, contact.flagA == 1);
                Show(flagAAltMark, contact.flagA != 1);
                Show(thirdButton, contact.flagB != 1);
                Show(stateBMark, contact.flagB == 1);
                break;
            case 1:
                Show(infoButton, false);
                Show(addButton, false);
                Show(thirdButton, false);
                Show(stateBMark, false);
                Show(timeLabel, false);
                Show(flagAMark, false);
                Show(flagAAltMark, false);
                Show(messageButton, true);
                break;
            case 2:
                Show(infoButton, false);
                Show(addButton, true);
                Show(thirdButton, false);
                Show(stateBMark, false);
                Show(messageButton, false);
                Show(timeLabel, true);
                Show(flagAMark, false);
                Show(flagAAltMark, false);
                break;
        }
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

    // The contact count against its limit, both read as numbers; a value
    // that does not read counts as 0.
    public static bool LimitReached()
    {
        PlayerAttributeStore store = PlayerAttributeStore.Instance;
        return AttributeFloat(store, ContactCountAttribute) >= AttributeFloat(store, ContactLimitAttribute);
    }

    private static float AttributeFloat(PlayerAttributeStore store, int id)
    {
        float value;
        return float.TryParse(store.GetValue(id), System.Globalization.NumberStyles.Float,
                              System.Globalization.CultureInfo.InvariantCulture, out value) ? value : 0f;
    }

    public void OnInfoClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact != null)
            UIManager.Instance.OpenWindow(false, ContactActionWindow.WindowType, new object[] { contact });
    }

    public void OnAddClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (LimitReached())
            UIManager.Instance.ShowTip(WindowText.Text(LimitReachedText));
        else if (contact != null && contactManager != null)
            contactManager.SendIdRequest(contact.id);
    }

    public void OnThirdClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact != null && contactManager != null)
            contactManager.SendKeyRequest(contact.playerKey);
    }

    public void OnMessageClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact == null)
            return;
        if (contact.playerKey == LoginData.Instance.OwnPlayerKey)
            UIManager.Instance.ShowTip(WindowText.Text(MessageToSelfText));
        else
            UIManager.Instance.OpenWindow(false, ContactMessageWindow.WindowType, new object[] { contact });
    }

    public void OnMoreClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        NotificationCenter.Instance.PostNotification(MoreNotification, this, gameObject);
    }
}
