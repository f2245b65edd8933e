using System.Collections.Generic;

// The team side of a battle: created by a side's lead unit on the first wave
// and handed to the leads of later waves. It chooses the side's team skills
// from table 1058 (through an active team bond of the side's units or, with
// none, through their dominant unit category), measures the team's strength,
// and tells when its lead has fallen below the low-hit-point threshold. The
// player's side reads the player's lineup, the other side the viewed
// player's. Its choice is drawn once per controller: the battle record keeps
// it, and the units on the ground read it from there. Main thread only.
public class SideSkillController : ISideBonus
{
    public const string Label = "SideSkills";
    public const int PlayerSide = 1;
    public const int Categories = 4;

    // Whether a bond's configuration record is a team bond (its team flag);
    // the bond records install it. Null: no bond is a team bond.
    public static System.Func<BasePrototype, bool> IsTeamBond;

    public object owner;
    public string label;
    public FeatureManager517 lineup;
    public float[] categoryScores;
    public int side;
    public int mode;
    public bool lowHp;
    public float teamScore;
    private List<int> m_Chosen;
    private bool m_HasChosen;
    private bool m_Scored;

    public SideSkillController(int side)
        : this(side, FindLineup(side))
    {
    }

    public SideSkillController(int side, FeatureManager517 lineup)
    {
        label = Label;
        mode = 1;
        categoryScores = new float[Categories];
        this.side = side;
        this.lineup = lineup;
        RemainingUses = 1;
    }

    private static FeatureManager517 FindLineup(int side)
    {
        if (side == PlayerSide)
            return ManagerRegistry.Instance.GetManager<FeatureManager518>();
        return ManagerRegistry.Instance.GetManager<FeatureManager519>();
    }

    // Whether the team skills were drawn (by the simulation's controller only).
    public bool HasChosen
    {
        get { return m_HasChosen; }
    }

    // ---- the team skills ----

    public List<int> ChooseTeamSkillRecords()
    {
        List<int> bonds = new List<int>();
        List<int> bondCategories = new List<int>();
        foreach (BaseItemData unit in RosterUnits(false))
        {
            foreach (FriendshipFlag entry in unit.bondEntries)
            {
                if (entry == null || !entry.active || entry.bond == null || IsTeamBond == null ||
                    !IsTeamBond(entry.bond) || bonds.Contains(entry.bond.Id))
                    continue;
                bonds.Add(entry.bond.Id);
                bondCategories.Add(CategoryOf(unit));
            }
        }
        if (bonds.Count > 0)
        {
            int at = bonds.Count == 1 ? 0 : NexilEngine.Random.Range(0, bonds.Count);
            return FindTeamSkillRecords(bondCategories[at], 1);
        }
        List<int> dominant = CollectDominantCategories(lineup != null ? lineup.GetRoster() : null);
        if (dominant.Count == 0)
            return null;
        int picked = dominant[0];
        if (dominant.Count > 1)
        {
            List<int> best = new List<int>();
            float top = float.MinValue;
            foreach (int index in dominant)
            {
                if (categoryScores[index] > top)
                {
                    top = categoryScores[index];
                    best.Clear();
                    best.Add(index);
                }
                else if (categoryScores[index] == top)
                {
                    best.Add(index);
                }
            }
            picked = best.Count == 1 ? best[0] : best[NexilEngine.Random.Range(0, best.Count)];
        }
        return FindTeamSkillRecords(picked + 1, 0);
    }

    // The category indices (0 to 3) shared by the most non-lead units; their
    // scores add to categoryScores.
    public List<int> CollectDominantCategories(List<long> unitIds)
    {
        int[] counts = new int[Categories];
        if (unitIds != null && lineup != null)
        {
            foreach (long id in unitIds)
            {
                BaseItemData unit = id != 0 ? lineup.GetUnit(id) : null;
                if (unit == null || IsLeadKind(unit))
                    continue;
                int category = CategoryOf(unit);
                if (category < 1 || category > Categories)
                    continue;
                counts[category - 1]++;
                categoryScores[category - 1] += Score(unit);
            }
        }
        List<int> kept = new List<int>();
        int most = 0;
        for (int i = 0; i < Categories; i++)
        {
            if (counts[i] == 0 || counts[i] < most)
                continue;
            if (counts[i] > most)
            {
                most = counts[i];
                kept.Clear();
            }
            kept.Add(i);
        }
        return kept;
    }

    public List<int> FindTeamSkillRecords(int category, int kind)
    {
        List<int> ids = new List<int>();
        foreach (TeamSkillPrototype record in PrototypeManager.Instance.GetList<TeamSkillPrototype>(TeamSkillPrototype.Table))
            if (record.Category == category && record.Kind == kind)
                ids.Add(record.Id);
        return ids;
    }

    // ---- strength and health ----

    public static float Score(BaseItemData unit)
    {
        return 0.2f * unit.GetValue100011() + unit.GetValue100012() + unit.GetValue100013() + unit.GetValue100014() +
               10f * (unit.GetValue10003() + unit.GetValue10004() + unit.GetValue10005());
    }

    public int ComputeTeamScore()
    {
        int visited = 0;
        float sum = 0f;
        foreach (BaseItemData unit in RosterUnits(true))
        {
            sum += Score(unit);
            visited++;
        }
        teamScore = (teamScore + sum) / 200f;
        return visited;
    }

    public bool IsOwnerLowOnHp()
    {
        if (lowHp)
            return true;
        IPropertyOwner unit = owner as IPropertyOwner;
        if (unit == null)
            return false;
        PropertyItem health = unit.GetProperty(BattleUnitKeys.Health);
        PropertyItem maximum = unit.GetProperty(100096);
        if (health == null || maximum == null)
            return false;
        float max = maximum.NumberAsFloat();
        float now = health.NumberAsFloat();
        lowHp = now / max < BattleScene.LowHpThreshold / 100f;
        return lowHp;
    }

    private IEnumerable<BaseItemData> RosterUnits(bool withoutLeads)
    {
        List<long> roster = lineup != null ? lineup.GetRoster() : null;
        if (roster == null)
            yield break;
        foreach (long id in roster)
        {
            BaseItemData unit = id != 0 ? lineup.GetUnit(id) : null;
            if (unit != null && (!withoutLeads || !IsLeadKind(unit)))
                yield return unit;
        }
    }

    private static bool IsLeadKind(BaseItemData unit)
    {
        return unit.kind == 1 || unit.kind == 2;
    }

    // The category of a unit: its hero record's category field (1 to 4).
    public static int CategoryOf(BaseItemData unit)
    {
        return unit.prototype != null ? unit.prototype.ParamQ : 0;
    }

    // ---- the side bonus the lead units play ----

    // The team's strength adds to the lead's attack in its team-skill strikes.
    public float AttackBonus
    {
        get { return teamScore; }
    }

    public int RemainingUses { get; set; }

    public bool Active { get; set; }

    // The skills of the chosen team-skill records; null when none was chosen,
    // so that the lead falls back to its default team skill.
    public List<int> SkillIds
    {
        get
        {
            if (!m_HasChosen)
            {
                m_HasChosen = true;
                List<int> records = ChooseTeamSkillRecords();
                if (records != null)
                {
                    m_Chosen = new List<int>();
                    foreach (int id in records)
                    {
                        TeamSkillPrototype record = FindRecord(id);
                        if (record != null && record.SkillId != 0)
                            m_Chosen.Add(record.SkillId);
                    }
                    if (m_Chosen.Count == 0)
                        m_Chosen = null;
                }
            }
            return m_Chosen;
        }
    }

    private static TeamSkillPrototype FindRecord(int id)
    {
        BasePrototype record;
        return PrototypeManager.Instance.RecordsById.TryGetValue(id, out record) ? record as TeamSkillPrototype : null;
    }

    public void Link(object unit)
    {
        owner = unit;
    }

    // The team's strength is measured once per controller: the scores add up
    // over calls, so a second measure would change the bonus.
    public void Initialise()
    {
        if (m_Scored)
            return;
        m_Scored = true;
        ComputeTeamScore();
    }

    // The team skill becomes playable once the lead is low on health.
    public void Recheck()
    {
        if (!Active && IsOwnerLowOnHp())
            Active = true;
    }
}
