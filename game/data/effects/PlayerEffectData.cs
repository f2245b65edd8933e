using System.Collections.Generic;

// One timed effect of the player: its type and the server time (ms) it ends.
public class PlayerEffectData
{
    public const string EndTimeKey = "endTime";
    public const string TypeKey = "type";

    public long endTime;
    public int effectType;

    public PlayerEffectData()
    {
    }

    public PlayerEffectData(long endTime, int effectType)
    {
        this.endTime = endTime;
        this.effectType = effectType;
    }

    public static PlayerEffectData Parse(Dictionary<string, object> entry)
    {
        return new PlayerEffectData(PlayerDataKeys.ReadLong(entry, EndTimeKey), PlayerDataKeys.ReadInt(entry, TypeKey));
    }
}
