using System.Collections.Generic;

// The welfare kinds the sample world opens to every player, by the numbers
// the hub's activity buttons stand for: the count rewards, the level
// rewards, the timed gift and the progress rewards.
internal sealed partial class GameWorld
{
    public static readonly int[] OpenWelfareKindNumbers =
    {
        MainCityWindow.CountRewardKind, MainCityWindow.LevelRewardKind, MainCityWindow.TimedRewardKind,
        MainCityWindow.ProgressRewardKind,
    };

    private static List<object> OpenWelfareKinds()
    {
        List<object> kinds = new List<object>();
        foreach (int kind in OpenWelfareKindNumbers)
            kinds.Add(Number(kind));
        return kinds;
    }
}
