using NexilEngine;

// A new name for the player (type 150, over the profile): typed or drawn from
// the server's name lists, the rename cards owned, and the rename request,
// which costs premium currency. The answer stores the name that was sent.
public class RenameWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window150;
    public const string RenameRequest = "RenamePlayer";
    public const string NameKey = "name";
    public const int NameRule = 110801;
    public const int RenameCardId = 101763;
    public const long RenameCost = 100;
    public const string CostText = "100";
    public const int RenamedText = 30125;
    public const int NoNameText = RandomNames.NoNameText;

    public GameObject closeButton;
    public GameObject confirmButton;
    public GameObject closeButton2;
    public GameObject randomButton;
    public UITextInput nameInput;
    public UITextWidget costLabel;
    public UITextWidget cardCountLabel;
    public int nameKind;
    // The name of the request in flight, which its answer stores.
    public string pendingName;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        ButtonEvent.OnClick(closeButton, OnClose);
        ButtonEvent.OnClick(confirmButton, OnConfirm);
        ButtonEvent.OnClick(closeButton2, OnClose);
        ButtonEvent.OnClick(randomButton, OnRandom);
        m_Observers.Add(RenameRequest, OnRenamed);
        m_Observers.Add(RewardCenterManager.TextListsNotification, OnNamesArrived);
        nameKind = WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FirstAccountNumber), 0);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // The name lists are asked for afresh every time the window opens.
    protected override void OnShowFinished()
    {
        if (costLabel != null)
            costLabel.text = CostText;
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        if (cardCountLabel != null)
            cardCountLabel.text = WindowText.Number(bag != null ? bag.GetPropsCount(RenameCardId) : 0);
        LoginData.Instance.RequestRewardCenter();
    }

    // A premium balance that is no number counts as 0: the confirmation to
    // recharge opens instead.
    public void OnConfirm(ButtonScript sender, object value, object arg1, object arg2)
    {
        string name = nameInput != null ? nameInput.text : string.Empty;
        if (!TextValidator.Instance.Validate(name, NameRule, 0))
            return;
        long premium;
        if (!WindowText.TryLong(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Premium), out premium))
            premium = 0;
        if (premium >= RenameCost)
        {
            pendingName = name;
            Notification request = new Notification(RenameRequest, this, null);
            request.SetParam(Notification.WaitingKey, true);
            request.SetParam(NameKey, name);
            request.SendWithRetry(true, true, null);
            return;
        }
        CloseSelf();
        FeatureManager491.ShowRechargeConfirmation();
    }

    public void OnRenamed(Notification notification)
    {
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.PlayerName, pendingName ?? string.Empty);
        UIManager.Instance.ShowTip(WindowText.Text(RenamedText));
        CloseSelf();
    }

    public void OnRandom(ButtonScript sender, object value, object arg1, object arg2)
    {
        FillRandomName(true);
    }

    public void OnNamesArrived(Notification notification)
    {
        FillRandomName(false);
    }

    // The next name of the player's list; an empty list tips only when the
    // player asked.
    public void FillRandomName(bool fromButton)
    {
        RandomNames.Fill(nameInput, nameKind, fromButton);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseSelf();
    }

    private void CloseSelf()
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
