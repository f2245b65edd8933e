// One battle soul: its kind's configuration record, its count and what holds
// it (0 while the soul is free). The soul windows write extraValue and the holder.
// The windows show the count as the soul's level and extraValue as its
// progress (in ten-thousandths of the next level).
public class BattleSoulItemData
{
    private BasePrototype m_Prototype;
    private int m_PrototypeId;
    private long m_SoulId;
    private int m_InitialCount;
    private int m_ExtraValue;
    private long m_HolderId;

    public BattleSoulItemData(long soulId, long holderId, int prototypeId, int initialCount)
    {
        m_SoulId = soulId;
        m_HolderId = holderId;
        m_PrototypeId = prototypeId;
        m_InitialCount = initialCount;
        m_Prototype = PrototypeManager.Instance.GetPrototype<BasePrototype>(prototypeId);
    }

    public static BattleSoulItemData CreateDefault()
    {
        return new BattleSoulItemData(10001, 0, 1001, 1);
    }

    public BasePrototype Prototype { get { return m_Prototype; } set { m_Prototype = value; } }
    public int PrototypeId { get { return m_PrototypeId; } set { m_PrototypeId = value; } }
    public long SoulId { get { return m_SoulId; } set { m_SoulId = value; } }
    public int InitialCount { get { return m_InitialCount; } set { m_InitialCount = value; } }
    public int ExtraValue { get { return m_ExtraValue; } set { m_ExtraValue = value; } }
    public long HolderId { get { return m_HolderId; } set { m_HolderId = value; } }

    // Null when the id names no battle-soul kind.
    public BattleSoulPrototype SoulPrototype { get { return m_Prototype as BattleSoulPrototype; } }
    public int Level { get { return m_InitialCount; } }
    public int Progress { get { return m_ExtraValue; } }
}
