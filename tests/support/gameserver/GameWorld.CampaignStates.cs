// The campaign's own starting states of the game server's world.
internal sealed partial class GameWorld
{
    // The every-feature player one win short of the first act's end: its
    // last stage open and not won, the second act not reached. No package
    // is on offer: its notice, which a win may open at random, would stand
    // in the way back from the fights.
    private PlayerState PrepareFirstActEnding()
    {
        PlayerState player = PrepareEveryFeature();
        lock (m_Lock)
        {
            int[] first = SampleGameContent.FirstActStages;
            player.stages[first[first.Length - 1]] = 0;
            foreach (int stage in SampleGameContent.SecondActStages)
                player.stages.Remove(stage);
            Notify();
        }
        LoopbackLimitPackages.OfferNone();
        return player;
    }
}
