using System.Collections.Generic;

// The log-in rewards and goals, as the hub and the goal list reach them.
public interface ILoginRewards
{
    void SendRequest(int kind);

    // Posts MainCityWindow.LoginEntriesComplete once every entry is claimed.
    void CheckEntriesComplete();

    // The goals with the player's progress, in the list's order.
    List<LoginEntry> Entries { get; }

    // The claim of a reached goal, by its record id.
    void SendClaim(int id);
}

// What the windows reach of the log-in rewards, which stand outside them.
public static class LoginRewardHooks
{
    // Null: the hub's log-in reward button sends nothing and never hides by
    // itself; the goal list is empty and claims nothing.
    public static ILoginRewards Rewards;
}
