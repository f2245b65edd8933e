using System.Collections.Generic;

// One star chest of an act as the chest window shows it: its rewards (item
// id and count), the stars it needs and its state: 0 below the stars, 1
// claimable, 2 claimed.
public class PVERewardUIData
{
    public const int Locked = 0;
    public const int Claimable = 1;
    public const int Claimed = 2;

    public List<KeyValuePair<int, int>> rewards = new List<KeyValuePair<int, int>>();
    private int m_Threshold;
    private int m_State;

    public int Threshold
    {
        get { return m_Threshold; }
        set { m_Threshold = value; }
    }

    public int State
    {
        get { return m_State; }
        set { m_State = value; }
    }

    public void Init(List<KeyValuePair<int, int>> list, int threshold, int state)
    {
        rewards = list ?? new List<KeyValuePair<int, int>>();
        m_Threshold = threshold;
        m_State = state;
    }
}
