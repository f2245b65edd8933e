using System.Globalization;
using NexilEngine;

// One server of the server list: its number, name and state mark. A tap on
// a server that may be entered makes it the chosen one, closes the list and
// tells the login window; a closed server shows its notice instead.
public class ServerListCell : MonoBehaviour
{
    public const int ClosedText = 1000750;
    public static string NumberSuffix = ".";
    public static string ChosenLog = "Server chosen: ";

    public GameObject selectButton;
    public UITextWidget numberLabel;
    public UITextWidget nameLabel;
    public GameObject stateMark1;
    public GameObject stateMark2;
    public GameObject stateMark0;
    public GameObject stateMark3;
    public ServerInfo server;

    private void Start()
    {
        if (selectButton != null)
            UIManager.Instance.AddButtonEvent(selectButton, ButtonEvent.Click, OnClicked, null, null);
    }

    public void SetData(ServerInfo shown)
    {
        server = shown;
        Draw();
    }

    public ServerInfo GetServer()
    {
        return server;
    }

    private void Draw()
    {
        if (server == null)
            return;
        numberLabel.text = server.id.ToString(CultureInfo.InvariantCulture) + NumberSuffix;
        nameLabel.text = server.name;
        LoginWindow.ShowStateMark(server.state, stateMark0, stateMark1, stateMark2, stateMark3);
    }

    public void OnClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (server == null)
            return;
        LogUtil.Log(ChosenLog + server);
        if (server.state == ServerState.Closed)
        {
            UIManager.Instance.ShowMessageBox(!string.IsNullOrEmpty(server.message)
                                                  ? server.message
                                                  : TextManager.Instance.GetText(ClosedText));
            return;
        }
        LoginData.Instance.currentServerId = server.id;
        UIManager.Instance.CloseWindows(new EnumUIType[] { ServerListWindow.WindowType });
        NotificationCenter.Instance.PostNotification(LoginKeys.ServerListNotification, this, null);
    }
}
