// The store channel part of the game's static helpers, beside the channel
// table it reads.
public static partial class GameUtil
{
    // The game's own name of the store channel the game was installed from
    // (StoreChannel's table); null while the channel is unknown.
    public static string GetChannelCode()
    {
        IStoreChannelSource source = StoreChannel.Source;
        string id = source != null ? source.GetChannelId() : null;
        return id != null ? StoreChannel.NameOf(id) : null;
    }
}
