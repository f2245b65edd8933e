using System.Collections.Generic;

// What a player holds besides the campaign's state: the VIP level, and what
// the named starting states hand a prepared player. Each value is written
// with the player and read back with it.
internal sealed partial class GameWorld
{
    // The highest VIP level a player of the world can have.
    public const int VipLevels = 15;

    public sealed partial class PlayerState
    {
        public int vipLevel;
    }

    private static void PrepareHoldings(PlayerState player, SampleGameContent.PreparedPlayer prepared)
    {
    }

    private static void DescribeMore(PlayerState player, Dictionary<string, object> described)
    {
        described["vip"] = player.vipLevel;
    }

    private static void ReadMore(PlayerState player, StateReader entry)
    {
        player.vipLevel = (int)entry.Long("vip", 0, VipLevels);
    }
}
