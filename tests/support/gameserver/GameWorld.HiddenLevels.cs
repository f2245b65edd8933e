using System.Collections.Generic;

// The hidden levels: the server opens them for a player (a count of its
// own, kept in the state file with the others) and says so in the tutorial
// part of the login answer; the game's chance tables then decide when one
// is offered. A hidden level's fight sends nothing to the server: it costs
// nothing and keeps no progress.
internal sealed partial class GameWorld
{
    // Every-feature, the levels open: the stage window's elite tab offers
    // the builders' vault.
    public const string HiddenLevelState = "hidden-levels-open";
    private const string HiddenLevelsOpenCount = "hidden.open";

    private void PrepareHiddenLevel()
    {
        lock (m_Lock)
        {
            PlayerState player = PrepareEveryFeature();
            SetCount(player, HiddenLevelsOpenCount, 1);
            Notify();
        }
    }

    private static string HiddenLevelsOpen(PlayerState player)
    {
        return Count(player, HiddenLevelsOpenCount) != 0 ? "true" : "false";
    }

    private static void AddHiddenLevelSwitch(Dictionary<string, object> guide, PlayerState player)
    {
        guide[FeatureManager420.HiddenLevelsKey] = HiddenLevelsOpen(player);
    }
}
