using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.Soldiers
{
    [TestFixture]
    public class GreatSoldierManagerTests
    {
        // Soldier records: quality and group; heroes of character Ares.
        private const int Ares = 10021001;    // quality 4, group 2
        private const int Hera = 10021002;    // quality 5, group 1
        private const int Weak = 10021003;    // quality 3, group 1
        private const int Loner = 10021004;   // quality 5, no group
        private const int Zeus = 10021005;    // quality 6, group 2
        private const int AresHero = 10021101; // a hero record of character Ares

        private MainBehaviourScope m_Main;
        private PlayerModelWorld m_World;
        private HeroManager m_Heroes;
        private GreatSoldierManager m_Soldiers;

        [SetUp]
        public void StartTheManagers()
        {
            m_Main = new MainBehaviourScope(false);
            m_World = new PlayerModelWorld();
            PlayerPrefs.DeleteKey(GreatSoldierKeys.GroupPreference);
            PlayerPrefs.DeleteKey(GreatSoldierKeys.OrderPreference);
            PlayerModelWorld.LoadHeroes(
                PlayerModelWorld.Hero(Ares, "Grade", "4", "ParamU", "2", "AltKey", Ares.ToString()),
                PlayerModelWorld.Hero(Hera, "Grade", "5", "ParamU", "1", "AltKey", Hera.ToString()),
                PlayerModelWorld.Hero(Weak, "Grade", "3", "ParamU", "1", "AltKey", Weak.ToString()),
                PlayerModelWorld.Hero(Loner, "Grade", "5", "AltKey", Loner.ToString()),
                PlayerModelWorld.Hero(Zeus, "Grade", "6", "ParamU", "2", "AltKey", Zeus.ToString()),
                PlayerModelWorld.Hero(AresHero, "Grade", "2", "AltKey", Ares.ToString()));
            m_Heroes = new HeroManager();
            m_Heroes.Start();
            m_Soldiers = new GreatSoldierManager();
            m_Soldiers.Start();
            GreatSoldierManager.Bonuses = record => new List<KeyValuePair<int, int>>
            {
                new KeyValuePair<int, int>(100011, record.level * 10),
            };
        }

        [TearDown]
        public void ReleaseThem()
        {
            GreatSoldierManager.Bonuses = null;
            ManagerRegistry.Instance.RemoveAll();
            PlayerPrefs.DeleteKey(GreatSoldierKeys.GroupPreference);
            PlayerPrefs.DeleteKey(GreatSoldierKeys.OrderPreference);
            m_World.Dispose();
            m_Main.Dispose();
        }

        private static Dictionary<string, object> Entry(int id, int level, int order, string rate = "0.5")
        {
            return new Dictionary<string, object>
            {
                { GreatSoldierKeys.Id, id.ToString() }, { GreatSoldierKeys.Level, level.ToString() },
                { GreatSoldierKeys.Progress, "1" }, { GreatSoldierKeys.Order, order.ToString() }, { GreatSoldierKeys.Rate, rate },
            };
        }

        private void Load(params Dictionary<string, object>[] entries)
        {
            m_Soldiers.OnLoginData(new Dictionary<string, object>
            {
                { GreatSoldierKeys.Section, new Dictionary<string, object> { { GreatSoldierKeys.List, new List<object>(entries) } } },
            });
        }

        [Test]
        public void TheLoginListKeepsAdmittedSoldiersOnceAndGivesTheirBonus()
        {
            HeroItemData hero = new HeroItemData(71, 1, 0, 0, AresHero, null);
            m_Heroes.PutHero(71, hero);
            Load(Entry(Ares, 2, 3), Entry(Weak, 1, 1), Entry(Loner, 1, 1), Entry(Ares, 9, 4), Entry(Hera, 0, 2),
                 Entry(10029999, 1, 1));
            CollectionAssert.AreEquivalent(new[] { Ares, Hera }, new List<int>(m_Soldiers.soldiers.Keys));
            Assert.AreEqual(3, m_Soldiers.GetSoldier(Ares).order);
            Assert.AreEqual(2, m_Soldiers.GetTotalLevel());
            Assert.AreEqual(20f, hero.GetAttribute(GreatSoldierManager.SoldierGroup, 100011));
        }

        [Test]
        public void SortingAndTheRememberedSelection()
        {
            Load(Entry(Zeus, 1, 2), Entry(Ares, 1, 1), Entry(Hera, 1, 5));
            List<GreatSoldierItemData> list;
            int index;
            CollectionAssert.AreEqual(new[] { Hera, Ares, Zeus }, m_Soldiers.BuildSortedList().ConvertAll(r => r.id));
            // Nothing remembered: group 1, order 0 selects the first entry.
            Assert.AreEqual(Hera, m_Soldiers.GetCurrent(out list, out index).id);

            m_Soldiers.Select(2, 2);
            Assert.AreEqual(Zeus, m_Soldiers.GetCurrent(out list, out index).id);
            Assert.AreEqual(2, index);
            m_Soldiers.Select(2, 0);
            Assert.AreEqual(Hera, m_Soldiers.GetCurrent(out list, out index).id);

            // The selection survives a new session; one matching nothing
            // falls back to group 1, order 0.
            m_Soldiers.Select(2, 2);
            GreatSoldierManager next = new GreatSoldierManager();
            next.LoadSoldiers(new Dictionary<string, object> { { GreatSoldierKeys.List, new List<object> { Entry(Zeus, 1, 2) } } });
            Assert.AreEqual(2, next.GetCurrentGroup());
            Assert.AreEqual(2, next.GetCurrentOrder());
            m_Soldiers.Select(2, 7);
            next = new GreatSoldierManager();
            next.LoadSoldiers(new Dictionary<string, object> { { GreatSoldierKeys.List, new List<object> { Entry(Zeus, 1, 2) } } });
            Assert.AreEqual(1, next.GetCurrentGroup());
            Assert.AreEqual(0, next.GetCurrentOrder());
        }

        // (new level, bonus value afterwards): an unchanged level or 0 gives
        // no new bonus, but the values are stored and the notice is posted.
        [TestCase(2, 20f)]
        [TestCase(3, 30f)]
        [TestCase(0, 20f)]
        public void AnUpdatePostsItsSuccessAndBonusesOnlyANewLevel(int level, float bonus)
        {
            HeroItemData hero = new HeroItemData(71, 1, 0, 0, AresHero, null);
            m_Heroes.PutHero(71, hero);
            Load(Entry(Ares, 2, 3));
            List<object> success = new List<object>();
            NotificationHandler observer = n => success.Add(n.GetParam(GreatSoldierKeys.Success));
            NotificationCenter.Instance.AddObserver(GreatSoldierKeys.ChangedNotification, observer);
            try
            {
                new ServerCommandManager().ExecuteCommands(new Dictionary<string, object>
                {
                    { "GreatSoldierUpdateCommand", new Dictionary<string, object>
                        {
                            { GreatSoldierKeys.Level, level.ToString() }, { GreatSoldierKeys.Success, "False" },
                            { GreatSoldierKeys.Progress, "8" }, { GreatSoldierKeys.Rate, "0.25" }, { GreatSoldierKeys.Id, Ares.ToString() },
                        } },
                });
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(GreatSoldierKeys.ChangedNotification, observer);
            }
            CollectionAssert.AreEqual(new object[] { false }, success);
            GreatSoldierItemData stored = m_Soldiers.GetSoldier(Ares);
            Assert.AreEqual(8, stored.progress);
            Assert.AreEqual(0.25f, stored.rate);
            Assert.AreEqual(3, stored.order);
            Assert.AreEqual(bonus, hero.GetAttribute(GreatSoldierManager.SoldierGroup, 100011));
        }
    }
}
