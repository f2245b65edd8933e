using System.Collections.Generic;

// One props entry of the bag: how many of one configuration id the player
// holds, with the record resolved once.
public class PropsItemData
{
    public PropsPrototype prototype;
    public int count;
    public int configId;

    public PropsItemData(int count, int configId)
    {
        this.count = count;
        this.configId = configId;
        prototype = PrototypeManager.Instance.GetPrototype<PropsPrototype>(configId);
    }

    // A missing key or a text that is no number raises, so that no
    // half-read entry is made.
    public static PropsItemData FromData(Dictionary<string, object> data)
    {
        int count = PlayerDataKeys.ReadInt(data, BagKeys.Count);
        int configId = PlayerDataKeys.ReadInt(data, BagKeys.ConfigId);
        return new PropsItemData(count, configId);
    }

    public int Count
    {
        get { return count; }
        set { count = value; }
    }

    public int ConfigId
    {
        get { return configId; }
        set { configId = value; }
    }
}
