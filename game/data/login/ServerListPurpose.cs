// Why the server list is requested (carried back as the request's context).
public enum ServerListPurpose
{
    // Choose the default server.
    ChooseDefault = 0,
    // Open the server list window.
    OpenList = 1,
    // Go on into the game with the current server.
    EnterCurrent = 2,
}
