// The login window's enter-game operation, which ends in the server
// manager's SendEnterServer; the window offers it while it shows.
public interface ILoginEntry
{
    void EnterGame();
}
