using System.Collections.Generic;

// The log-in rewards and goals, as the hub and the goal list reach them.
public interface ILoginRewards
{
    void SendRequest(int kind);

    // Posts LoginManager.EntriesComplete once every entry is claimed.
    void CheckEntriesComplete();

    // The goals with the player's progress, in the list's order.
    List<LoginEntry> Entries { get; }

    // The claim of a reached goal, by its record id.
    void SendClaim(int id);
}
