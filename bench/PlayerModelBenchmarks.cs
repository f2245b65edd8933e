using System.Collections.Generic;

namespace GameData.Benchmarks
{
    // The fight value's team: six heroes of the hero manager.
    public class BenchTeams : IFightTeams
    {
        private readonly List<long> m_Members = new List<long>();
        private readonly HeroManager m_Heroes;

        public BenchTeams(HeroManager heroes, List<long> members)
        {
            m_Heroes = heroes;
            m_Members = members;
        }

        public List<long> FirstTeamMembers
        {
            get { return m_Members; }
        }

        public List<long> SecondTeamMembers
        {
            get { return null; }
        }

        public IFightValueHero FindHero(long id)
        {
            return m_Heroes.GetHero(id);
        }

        public IFightValueHero FindSecondTeamMember(long id)
        {
            return null;
        }
    }

    // The managed halves of the hero record benchmark.
    public static class PlayerModelBenchmarks
    {
        private const int kHeroRecord = 10010001;
        private static bool s_Ready;
        private static HeroPrototype s_Hero;

        // One hero record in the store, six heroes of it in the team.
        private static void Prepare()
        {
            if (s_Ready)
                return;
            s_Ready = true;
            s_Hero = new HeroPrototype
            {
                Id = kHeroRecord, Grade = 3, Growth = 12, BaseHp = 500f, BaseAttack = 80f, BaseDefence0 = 20f,
                BaseDefence1 = 10f, StatE = 30, StatF = 7, StatG = 9,
            };
            PrototypeManager.Instance.RecordsById[kHeroRecord] = s_Hero;
            HeroManager heroes = new HeroManager();
            List<long> members = new List<long>();
            for (long id = 1; id <= 6; id++)
            {
                heroes.PutHero(id, new HeroItemData(id, 10, 0, 0, kHeroRecord, null));
                members.Add(id);
            }
            TeamFightValue.Teams = new BenchTeams(heroes, members);
        }

        // Per step: one hero record at level 1 to 100.
        public static float BuildHeroRecords(int count)
        {
            Prepare();
            float total = 0f;
            for (int i = 0; i < count; i++)
                total += new HeroItemData(100 + i, 1 + i % 100, 0, 0, kHeroRecord, null).GetValue100011();
            return total;
        }

        // Baseline, per step: the level formulas' seven values into a new
        // table, in the same precision.
        public static float FillPlainTables(int count)
        {
            Prepare();
            HeroPrototype hero = s_Hero;
            float total = 0f;
            for (int i = 0; i < count; i++)
            {
                int level = 1 + i % 100;
                Dictionary<int, float> values = new Dictionary<int, float>();
                double grown = (double)level * hero.Growth;
                values[100012] = (float)(hero.BaseAttack + grown);
                values[100011] = (float)(hero.BaseHp + level * ((hero.Growth / 20.0) * (hero.StatE + 50)));
                values[100013] = (float)(hero.BaseDefence0 + grown / 4.0);
                values[100014] = (float)(hero.BaseDefence1 + grown / 4.0);
                values[10004] = hero.StatF;
                values[10005] = hero.StatG;
                values[10003] = hero.StatE;
                total += values[100011];
            }
            return total;
        }
    }
}
