using System.Collections.Generic;

// The package an act unlocks: the first win of the act's last stage puts
// the act's level package on offer for its two hours (an act of no package
// unlocks none), and the stage's result carries the offers as they stand,
// so the act's window announces it. The offer is the player's reward list's
// too ("act package <act>"), for the roads to read on the server.
internal sealed partial class GameWorld
{
    private void UnlockActPackage(PlayerState player, int act, Dictionary<string, object> answer)
    {
        if (!SampleGameContent.HasLimitPackage(act))
            return;
        answer[OfferKeys.Section] = LoopbackLimitPackages.Unlock(act, Now());
        player.rewards.Add("act package " + Number(act));
    }
}
