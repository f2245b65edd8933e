using System.Collections.Generic;

public class RewardStateItemData
{
    private int m_Id;
    private bool m_Done;

    public int id { get { return m_Id; } set { m_Id = value; } }
    public bool done { get { return m_Done; } set { m_Done = value; } }
}

public class RewardItemData
{
    private int m_Value;
    private int m_Id;
    private bool m_Done;

    public RewardItemData(int value, int id)
    {
        m_Value = value;
        m_Id = id;
    }

    public int value { get { return m_Value; } set { m_Value = value; } }
    public int id { get { return m_Id; } set { m_Id = value; } }
    public bool done { get { return m_Done; } set { m_Done = value; } }
}

// Reward records and id lists with a done flag. Nothing fills them yet: the
// manager stands so that its records and questions exist. Main thread only.
public class RewardRecordManager : BaseObject, ILoginDataHook
{
    public List<RewardStateItemData> stateListA = new List<RewardStateItemData>();
    public List<RewardStateItemData> stateListB = new List<RewardStateItemData>();
    public List<RewardStateItemData> stateListC = new List<RewardStateItemData>();
    public List<RewardItemData> rewards = new List<RewardItemData>();

    public RewardRecordManager()
    {
        SetEnabled(true);
    }

    // Any entry of the id that is not done yet counts.
    public bool HasOpenEntry(int id)
    {
        foreach (RewardStateItemData entry in stateListA)
        {
            if (entry.id == id && !entry.done)
                return true;
        }
        return false;
    }

    // A repeated id is an error (ArgumentException), not a silent replacement.
    public SortedDictionary<int, RewardItemData> BuildRewardMap()
    {
        SortedDictionary<int, RewardItemData> map = new SortedDictionary<int, RewardItemData>();
        foreach (RewardItemData reward in rewards)
            map.Add(reward.id, reward);
        return map;
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }
}
