using System.Collections.Generic;

// A feature manager's reading of its part of the player-data answer, which
// the enter-game sequence hands to the managers in a fixed order.
public interface ILoginDataHook
{
    void OnLoginData(Dictionary<string, object> data);
}
