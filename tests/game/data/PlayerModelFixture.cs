using System.Collections.Generic;
using System.Text;
using NUnit.Framework;

namespace GameTests.Data
{
    // Stands in for the own line-up manager: its roster and their groups.
    internal sealed class StandInRoster : IRosterSource
    {
        public readonly List<long> roster = new List<long>();
        public readonly List<int> groups = new List<int>();

        public List<long> Roster
        {
            get { return roster; }
        }

        public List<int> RosterGroupIds
        {
            get { return groups; }
        }
    }

    // Stands in for the team managers: the fight value's team is the given
    // list, its members the hero manager's heroes.
    internal sealed class StandInFightTeams : IFightTeams
    {
        public readonly List<long> members = new List<long>();
        public HeroManager heroes;
        // The members looked up: one a member for every computation of the value.
        public int lookups;

        public List<long> FirstTeamMembers
        {
            get { return members; }
        }

        public List<long> SecondTeamMembers
        {
            get { return new List<long>(); }
        }

        public IFightValueHero FindHero(long id)
        {
            lookups++;
            return heroes != null ? heroes.GetHero(id) : null;
        }

        public IFightValueHero FindSecondTeamMember(long id)
        {
            return null;
        }
    }

    // A receiver that keeps the requests routed to it.
    internal sealed class RecordingReceiver : CommandBase
    {
        public readonly List<Notification> executed = new List<Notification>();

        protected override void OnExecute(Notification notification)
        {
            executed.Add(notification);
        }
    }

    // The player model's world for one test: an empty configuration store
    // with the records a test loads, a fresh attribute store, no feature
    // behind the player model's hooks, and a count of attribute-changed posts.
    internal sealed class PlayerModelWorld : System.IDisposable
    {
        public const string HeroClass = "HeroPrototype";

        private static int s_Tables;
        private readonly NotificationHandler m_Counter;
        public int attributePosts;

        public PlayerModelWorld()
        {
            SampleConfigSet.Reset();
            PlayerAttributeStore.Release();
            PlayerModelHooks.Reset();
            TestNotices.Reset();
            TeamFightValue.Teams = null;
            PlayerGoods.Holdings = null;
            m_Counter = notification => attributePosts++;
            NotificationCenter.Instance.AddObserver(PlayerAttributeStore.ChangedNotification, m_Counter);
            TestLog.Clear();
        }

        public static PlayerAttributeStore Store
        {
            get { return PlayerAttributeStore.Instance; }
        }

        public void Dispose()
        {
            NotificationCenter.Instance.RemoveObserver(PlayerAttributeStore.ChangedNotification, m_Counter);
            PlayerModelHooks.Reset();
            TestNotices.Reset();
            TeamFightValue.Teams = null;
            PlayerGoods.Holdings = null;
            PlayerAttributeStore.Release();
            PrototypeManager.Instance.Clear();
        }

        // One table of the record class, through the store's own loader.
        public static void LoadTable(string recordClass, params string[] records)
        {
            string name = ConfigVersionManager.ConfigPrefix + "PlayerModel" + (++s_Tables) + ".xml";
            SampleConfigSet.AddBuiltIn(name, SampleConfigSet.Table(recordClass, records));
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), recordClass);
        }

        // A hero record's attribute text: its id, a model, then the pairs.
        public static string Hero(int id, params string[] pairs)
        {
            StringBuilder text = new StringBuilder();
            text.Append("Id=\"").Append(id).Append("\" Models=\"model").Append(id).Append('"');
            for (int i = 0; i + 1 < pairs.Length; i += 2)
                text.Append(' ').Append(pairs[i]).Append("=\"").Append(pairs[i + 1]).Append('"');
            return text.ToString();
        }

        public static void LoadHeroes(params string[] records)
        {
            LoadTable(HeroClass, records);
        }

        // A server entry of a unit.
        public static Dictionary<string, object> UnitEntry(object id, object level, object advance, object exp,
                                                           object prototypeId)
        {
            return new Dictionary<string, object>
            {
                { PlayerDataKeys.UnitId, id },
                { PlayerDataKeys.UnitLevel, level },
                { PlayerDataKeys.UnitAdvance, advance },
                { PlayerDataKeys.UnitExp, exp },
                { PlayerDataKeys.UnitPrototypeId, prototypeId },
                { PlayerDataKeys.UnitIdTable, new Dictionary<string, object>() },
            };
        }

        public static Dictionary<string, object> ShardEntry(object count, object shardId)
        {
            return new Dictionary<string, object>
            {
                { PlayerDataKeys.ShardCount, count },
                { PlayerDataKeys.ShardId, shardId },
            };
        }
    }
}
