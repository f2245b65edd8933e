// What the server manager asks of the login windows: the login window's
// enter-game operation and the server list window. Tests put a recording
// stand-in in their place (LoginScreens.Current).
public interface ILoginScreens
{
    // The login window's own logic, which ends in SendEnterServer.
    void EnterGame(ServerManager manager);

    void OpenServerList();
}

public static class LoginScreens
{
    public const int LoginWindowType = 1;
    public const int ServerListWindowType = 6;

    private static ILoginScreens s_Current = new DefaultScreens();

    // The login window while it shows; null otherwise.
    public static ILoginEntry ShownWindow;

    // Null puts the default back: the shown login window decides how to enter
    // (without one, enter goes straight to SendEnterServer), and the server
    // list window opens through the window manager.
    public static ILoginScreens Current
    {
        get { return s_Current; }
        set { s_Current = value ?? new DefaultScreens(); }
    }

    private sealed class DefaultScreens : ILoginScreens
    {
        public void EnterGame(ServerManager manager)
        {
            ILoginEntry window = ShownWindow;
            if (window != null)
                window.EnterGame();
            else
                manager.SendEnterServer();
        }

        public void OpenServerList()
        {
            UIManager.Instance.OpenWindow(false, (EnumUIType)ServerListWindowType, new object[0]);
        }
    }
}
