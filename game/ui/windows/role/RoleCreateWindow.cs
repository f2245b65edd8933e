using System.Globalization;
using NexilEngine;

// A new account's role (type 5, in the role-creation scene): one of the two
// roles, a name typed or drawn from the server's name lists, and the
// creation request; its answer starts entering the game on the chosen
// server. The stage behind the window hears the choice through the
// role-chosen notification.
public class RoleCreateWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window5;
    public const string CreateRequest = "CreateRole";
    public const string RoleChosenNotification = "RoleChosen";
    public const string RoleIndexParam = "roleIndex";
    public const string NameParam = "name";
    public const string ChannelParam = "channel";
    public const int NameRule = RenameWindow.NameRule;
    public const int NoNameText = RandomNames.NoNameText;
    public const int FirstRole = 1;
    public const int SecondRole = 2;
    public const string AccountLogText = "Role created for account ";

    // 0 while role 1 is chosen, 1 for role 2: the index of the role's name
    // list and of its voice.
    public static int selectedRoleIndex;

    public GameObject createButton;
    public GameObject roleButton1;
    public GameObject roleButton2;
    public GameObject randomNameButton;
    public UITextInput nameInput;
    // Set up with the window's stage; destroyed when the window hides.
    public GameObject stageObject;
    public GameObject stageExtra;
    public ServerManager serverManager;
    public int role = FirstRole;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        serverManager = ManagerRegistry.Instance.GetManager<ServerManager>();
        ButtonEvent.OnClick(createButton, OnCreate);
        ButtonEvent.OnClick(roleButton1, OnFirstRole);
        ButtonEvent.OnClick(roleButton2, OnSecondRole);
        ButtonEvent.OnClick(randomNameButton, OnRandomName);
        m_Observers.Add(RewardCenterManager.TextListsNotification, OnNamesArrived);
        m_Observers.Add(CreateRequest, OnCreated);
        selectedRoleIndex = 0;
        base.Show();
    }

    // Every opening starts with the first role and asks for the name lists,
    // whose arrival fills in the first random name.
    public override void AdaptScreen()
    {
        SelectRole(FirstRole);
        LoginData.Instance.RequestRewardCenter();
        base.AdaptScreen();
    }

    public override void Hide()
    {
        if (stageObject != null)
            Destroy(stageObject);
        if (stageExtra != null)
            Destroy(stageExtra);
        stageObject = null;
        stageExtra = null;
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void SelectRole(int chosen)
    {
        role = chosen;
        if (chosen == FirstRole)
            selectedRoleIndex = 0;
        else if (chosen == SecondRole)
            selectedRoleIndex = 1;
        NotificationCenter.Instance.PostNotification(RoleChosenNotification, this, chosen);
    }

    // The chosen role's list; an empty name tips only when the player asked.
    public void ShowRandomName(bool showTip)
    {
        RandomNames.Fill(nameInput, selectedRoleIndex, showTip);
    }

    public void OnFirstRole(ButtonScript sender, object value, object arg1, object arg2)
    {
        ChooseRole(FirstRole);
    }

    public void OnSecondRole(ButtonScript sender, object value, object arg1, object arg2)
    {
        ChooseRole(SecondRole);
    }

    public void OnRandomName(ButtonScript sender, object value, object arg1, object arg2)
    {
        ShowRandomName(true);
    }

    public void OnNamesArrived(Notification notification)
    {
        ShowRandomName(false);
    }

    // The name goes to the server as data, after the name rule's check
    // (which tips on its own when it refuses).
    public void OnCreate(ButtonScript sender, object value, object arg1, object arg2)
    {
        string name = nameInput != null ? nameInput.text ?? string.Empty : string.Empty;
        if (!TextValidator.Instance.Validate(name, NameRule, 0))
            return;
        Notification request = new Notification(CreateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(RoleIndexParam, selectedRoleIndex);
        request.SetParam(NameParam, name);
        request.SetParam(ChannelParam, GameUtil.GetChannelCode() ?? string.Empty);
        request.SendWithRetry(true, true, null);
    }

    // Every answer that reaches here is a success: the role exists, and
    // entering the game starts.
    public void OnCreated(Notification answer)
    {
        LoginData login = LoginData.Instance;
        if (GameUtil.GetChannelCode() == ServerManager.ServerNumberChannel)
        {
            string account = login.guestNumber.ToString(CultureInfo.InvariantCulture);
            LogUtil.Log(AccountLogText + account);
            PlatformDevice.Instance.OnGameLogin(account);
        }
        login.roleState = 0;
        ServerManager manager = serverManager ?? ManagerRegistry.Instance.GetManager<ServerManager>();
        if (manager != null)
            manager.SelectServer(false);
        else
            LogUtil.LogError("No server manager to enter the game with the new role");
    }

    private void ChooseRole(int chosen)
    {
        if (role == chosen)
            return;
        SelectRole(chosen);
        ShowRandomName(false);
    }
}
