// The battle's fixed constants: the base percentages of the hit-outcome roll
// (dodge, then block, then critical, as cumulative thresholds), the damage
// modifiers of a block and a critical hit, and the switch that scripted fights
// use to turn the random outcomes off. Main thread only.
public class BattleSettings
{
    private static BattleSettings s_Instance;

    private bool m_SuppressRandomOutcomes;
    private int m_CriticalChance = 3;
    private int m_CriticalDamageBonus = 50;
    private int m_DodgeChance = 1;
    private int m_BlockChance = 1;
    private int m_BlockDamageReduction = 30;

    public static BattleSettings Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new BattleSettings();
            return s_Instance;
        }
    }

    // The game's restart drops the singleton; the next use builds a fresh one.
    public static void ResetInstance()
    {
        s_Instance = null;
    }

    public bool SuppressRandomOutcomes
    {
        set { m_SuppressRandomOutcomes = value; }
    }

    // Raised by one for every skill step the battle plays.
    public int ActionCount { get; set; }

    // Raised by one for every strike the playback plays.
    public int StrikeCount { get; set; }

    public int CriticalChance
    {
        get { return m_CriticalChance; }
    }

    public int CriticalDamageBonus
    {
        get { return m_CriticalDamageBonus; }
    }

    public int DodgeChance
    {
        get { return m_DodgeChance; }
    }

    public int BlockChance
    {
        get { return m_BlockChance; }
    }

    public int BlockDamageReduction
    {
        get { return m_BlockDamageReduction; }
    }

    public int DodgeThreshold(int a, int b)
    {
        return m_SuppressRandomOutcomes ? 0 : m_DodgeChance + a + b;
    }

    public int BlockThreshold(int a, int b)
    {
        return m_SuppressRandomOutcomes ? 0 : m_BlockChance + a + b;
    }

    public int CriticalThreshold(int a, int b)
    {
        return m_SuppressRandomOutcomes ? 0 : m_CriticalChance + a + b;
    }
}
