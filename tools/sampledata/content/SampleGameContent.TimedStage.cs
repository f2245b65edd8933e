// The timed stage run on the first act (table 1103): what a run pays, which
// is also what finishing it now costs for each hour left by the plain option
// (0), and the VIP options' cost for each hour left.
public static partial class SampleGameContent
{
    public const int TimedStageAct = FirstAct;
    public static readonly int[,] TimedStageRewards = { { Potion, 2 } };
    public static readonly int[,] TimedStageSecondCost = { { Crystal, 1 } };
}
