using NexilEngine;

// What the player can do about one contact (type 96): write a note, send the
// confirmed request (after a confirm box), see the contact's information,
// or look at the contact's line-up. Opened with [the ContactData].
public class ContactActionWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window96;
    public const int ConfirmText = 30150;
    public const string TitlePrefix = "";
    public const string TitleSuffix = "";

    public UITextWidget titleLabel;
    public GameObject closeButton;
    public GameObject noteButton;
    public GameObject confirmedButton;
    public GameObject infoButton;
    public GameObject lineupButton;
    public ContactData contact;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(noteButton, OnNoteClick);
        ButtonEvent.OnClick(confirmedButton, OnConfirmedClick);
        ButtonEvent.OnClick(infoButton, OnInfoClick);
        ButtonEvent.OnClick(lineupButton, OnLineupClick);
        base.Show();
    }

    public override void SetShown(object data)
    {
        contact = OpenData.Get(data, 0) as ContactData;
        if (contact != null)
            ChatText.ShowPlain(titleLabel, TitlePrefix + contact.name + TitleSuffix);
        base.SetShown(data);
    }

    private void CloseSelf()
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseSelf();
    }

    public void OnNoteClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact == null)
            return;
        UIManager.Instance.OpenWindow(false, ContactNoteWindow.WindowType, new object[] { contact });
        CloseSelf();
    }

    public void OnConfirmedClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact == null)
            return;
        ContactData asked = contact;
        UIManager.Instance.ShowConfirmBox(WindowText.FormatText(ConfirmText, asked.name), delegate
        {
            FeatureManager373 contacts = ManagerRegistry.Instance.GetManager<FeatureManager373>();
            if (contacts != null)
                contacts.SendConfirmedRequest(asked.playerKey);
            CloseSelf();
        }, null);
    }

    public void OnInfoClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact == null)
            return;
        UIManager.Instance.OpenWindow(false, ContactInfoWindow.WindowType, new object[] { contact });
        CloseSelf();
    }

    public void OnLineupClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contact == null)
            return;
        RankingManager ranking = ManagerRegistry.Instance.GetManager<RankingManager>();
        if (ranking != null)
            ranking.RequestOpponent(contact.playerKey);
        FeatureManager519 viewed = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        if (viewed != null)
            viewed.NameText = contact.name;
    }
}
