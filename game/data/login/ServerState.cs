// The state of one game server as the server list reports it.
public enum ServerState
{
    Open = 0,
    OpenToo = 1,
    // A player without a role there cannot create one.
    ClosedToNewRoles = 2,
    // Nobody can enter; also every state the client does not know.
    Closed = 3,
}
