using System.Collections.Generic;

namespace GameTests.Battle
{
    // A unit record whose seven values are given: its strength is
    // 0.2 hp + attack + both defences + 10 x the three ratios.
    internal class ScoredUnit : BaseItemData
    {
        public float Health, Strength, Ratio;

        public ScoredUnit(long id, int category, int kind, float hp, float attack)
        {
            this.id = id;
            this.kind = kind;
            Health = hp;
            Strength = attack;
            prototype = new HeroPrototype();
            prototype.Id = (int)id;
            prototype.ParamQ = category;
        }

        public override float GetValue100011() { return Health; }
        public override float GetValue100012() { return Strength; }
        public override float GetValue10003() { return Ratio; }
    }

    // A lineup whose roster and units are made in code.
    internal class CodeLineup : FeatureManager517
    {
        private readonly Dictionary<long, BaseItemData> m_Units = new Dictionary<long, BaseItemData>();

        public CodeLineup(params BaseItemData[] units)
        {
            roster = new List<long>();
            foreach (BaseItemData unit in units)
                Add(unit);
        }

        public CodeLineup Add(BaseItemData unit)
        {
            m_Units[unit.id] = unit;
            roster.Add(unit.id);
            return this;
        }

        public override BaseItemData GetUnit(long id)
        {
            BaseItemData unit;
            return m_Units.TryGetValue(id, out unit) ? unit : null;
        }
    }

    // A bond's configuration record; the team bonds are those listed.
    internal class CodeBond : BasePrototype
    {
        public static readonly List<int> TeamBonds = new List<int>();

        public static FriendshipFlag Entry(int id, bool active)
        {
            FriendshipFlag entry = new FriendshipFlag();
            entry.bond = new CodeBond { Id = id };
            entry.active = active;
            return entry;
        }

        public static bool IsTeam(BasePrototype bond)
        {
            return TeamBonds.Contains(bond.Id);
        }
    }

    // The team-skill records of table 1058 made in code, removed again.
    // A battle scene whose leads get the side controllers the test makes (over
    // lineups made in code) in place of those over the lineup managers.
    internal class SideControllerScene : BattleScene
    {
        private readonly System.Func<int, ISideBonus> m_Create;

        public SideControllerScene(System.Func<int, ISideBonus> create)
        {
            m_Create = create;
        }

        public override ISideBonus CreateSideController(int side)
        {
            return m_Create(side);
        }
    }

    internal class TeamSkillTable : System.IDisposable
    {
        private readonly List<int> m_Ids = new List<int>();

        public TeamSkillTable Add(int id, int category, int kind, int skillId)
        {
            TeamSkillPrototype record = new TeamSkillPrototype { Id = id, Category = category, Kind = kind, SkillId = skillId };
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(TeamSkillPrototype.Table, out table))
            {
                table = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[TeamSkillPrototype.Table] = table;
            }
            table[id] = record;
            PrototypeManager.Instance.RecordsById[id] = record;
            m_Ids.Add(id);
            return this;
        }

        public void Dispose()
        {
            PrototypeManager.Instance.RecordsByTable.Remove(TeamSkillPrototype.Table);
            foreach (int id in m_Ids)
                PrototypeManager.Instance.RecordsById.Remove(id);
            SideSkillController.IsTeamBond = null;
            CodeBond.TeamBonds.Clear();
            BattleScene.LowHpThreshold = 0f;
        }
    }
}
