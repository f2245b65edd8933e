using System.Collections.Generic;

// The raw identifier of the store channel the game was installed from, as
// the native store-channel bridge reports it; the device bridge implements
// it when it arrives. With none set, the channel is unknown (null).
public interface IStoreChannelSource
{
    string GetChannelId();
}

// The store channel the game was installed from: the bridge's source and
// the table of the game's own names (GameUtil.GetChannelCode reads them).
public static class StoreChannel
{
    // The game's own name of each store channel, by the bridge's raw
    // identifier. The fifth entry is the game's own store: every other
    // channel is "other".
    private static readonly string[,] ChannelTable =
    {
        { "nx.ch.001", "partner01" },
        { "nx.ch.002", "partner02" },
        { "nx.ch.003", "partner03" },
        { "nx.ch.004", "partner04" },
        { "nx.ch.appstore", "appstore" },
        { "nx.ch.006", "partner06" },
        { "nx.ch.007", "partner07" },
        { "nx.ch.008", "partner08" },
        { "nx.ch.009", "partner09" },
        { "nx.ch.010", "partner10" },
        { "nx.ch.011", "partner11" },
        { "nx.ch.012", "partner12" },
        { "nx.ch.013", "partner13" },
        { "nx.ch.014", "partner14" },
        { "nx.ch.015", "partner15" },
        { "nx.ch.016", "partner16" },
        { "nx.ch.017", "partner17" },
        { "nx.ch.018", "partner18" },
        { "nx.ch.019", "partner19" },
        { "nx.ch.020", "partner20" },
        { "nx.ch.021", "partner21" },
        { "nx.ch.022", "partner22" },
        { "nx.ch.023", "partner23" },
        { "nx.ch.024", "partner24" },
        { "nx.ch.025", "partner25" },
        { "nx.ch.026", "partner26" },
    };
    private const int OwnStoreEntry = 4;

    public static IStoreChannelSource Source { get; set; }

    // The game's own name of the bridge's identifier; an identifier outside
    // the table is its own name.
    public static string NameOf(string id)
    {
        for (int i = 0; i < ChannelTable.GetLength(0); i++)
        {
            if (ChannelTable[i, 0] == id)
                return ChannelTable[i, 1];
        }
        return id;
    }

    public static bool IsOther()
    {
        return GameUtil.GetChannelCode() != ChannelTable[OwnStoreEntry, 1];
    }
}
