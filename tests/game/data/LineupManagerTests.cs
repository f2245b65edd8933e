using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    // The lineup managers over a hero manager with heroes made for the test.
    [TestFixture]
    public class LineupManagerTests
    {
        private const int FirstHero = 10011001;
        private const int SecondHero = 10011002;
        private const int SameGroupHero = 10011003;

        private PlayerModelWorld m_World;
        private HeroManager m_Heroes;
        private FeatureManager518 m_Lineup;
        private readonly List<string> m_Tips = new List<string>();

        [SetUp]
        public void StartTheManagers()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(FirstHero, "AltKey", "1"),
                                        PlayerModelWorld.Hero(SecondHero, "AltKey", "2"),
                                        PlayerModelWorld.Hero(SameGroupHero, "AltKey", "1"),
                                        PlayerModelWorld.Hero(10431, "AltKey", "9"));
            PlayerModelWorld.LoadTable("HeroPostionPrototype",
                                       Position(0, 1), Position(1, 1), Position(2, 5), Position(3, 10),
                                       Position(4, 15), Position(5, 20), Position(6, 25), Position(7, 30));
            m_Heroes = new HeroManager();
            m_Heroes.Start();
            m_Heroes.PutHero(1, new HeroItemData(1, 1, 0, 0, FirstHero, null));
            m_Heroes.PutHero(2, new HeroItemData(2, 1, 0, 0, SecondHero, null));
            m_Heroes.PutHero(3, new HeroItemData(3, 1, 0, 0, SameGroupHero, null));
            m_Heroes.PutHero(4, new HeroItemData(4, 1, 0, 0, 10431, null));
            m_Lineup = new FeatureManager518();
            m_Lineup.Start();
            TestPrefabs.Register(UIManager.TipPath, TestPrefabs.New("Tip"));
            m_Tips.Clear();
            UIManager.Instance.showTipText = delegate(NexilEngine.GameObject tip, string text) { m_Tips.Add(text); };
        }

        [TearDown]
        public void ReleaseThem()
        {
            UIManager.Instance.showTipText = null;
            if (UIManager.Instance.tip != null)
                NexilEngine.Object.DestroyImmediate(UIManager.Instance.tip);
            UIManager.ReleaseInstance();
            m_Lineup.Release();
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        private static string Position(int position, int level)
        {
            return "Id=\"" + (10080001 + position) + "\" Position=\"" + position + "\" Level=\"" + level + "\"";
        }

        private static Dictionary<string, object> Login(object[] lineup, object[] roster)
        {
            Dictionary<string, object> login = new Dictionary<string, object>();
            if (lineup != null)
                login[FeatureManager517.LineupSectionKey] = new Dictionary<string, object>
                    { { FeatureManager517.LineupKey, new List<object>(lineup) } };
            if (roster != null)
                login[FeatureManager517.RosterSectionKey] = new Dictionary<string, object>
                    { { FeatureManager517.RosterKey, new List<object>(roster) } };
            return login;
        }

        private static FriendshipFlag Bond(int bondId, bool active)
        {
            BasePrototype record = new BasePrototype();
            record.Id = bondId;
            FriendshipFlag entry = new FriendshipFlag();
            entry.bond = record;
            entry.active = active;
            return entry;
        }

        [Test]
        public void TheLoginData_FillsLineupRosterAndDistinctGroups_AndTheManagerIsTheRosterSource()
        {
            m_Lineup.OnLoginData(Login(new object[] { "5", 0L, 7, "0" }, new object[] { "1", "3", "0", "2", "99" }));

            CollectionAssert.AreEqual(new long[] { 5, 0, 7, 0 }, m_Lineup.GetLineup());
            Assert.AreEqual(2, m_Lineup.SortEntries());
            CollectionAssert.AreEqual(new long[] { 1, 3, 0, 2, 99 }, m_Lineup.GetRoster());
            // Heroes 1 and 3 share group 1; id 0 and the unknown 99 add nothing.
            CollectionAssert.AreEqual(new[] { 1, 2 }, m_Lineup.GetGroups());
            Assert.AreSame(m_Lineup, PlayerModelHooks.Roster);
            CollectionAssert.AreEqual(new[] { 1, 2 }, PlayerModelHooks.Roster.RosterGroupIds);
        }

        [TestCase(false, TestName = "Lineup_NoSection_KeepsTheOldLineup_AndRewritesTheFightValue")]
        [TestCase(true, TestName = "Lineup_EmptyList_KeepsTheOldLineup_AndRewritesTheFightValue")]
        public void AnAbsentOrEmptyLineup_KeepsTheLineup_ButStillRewritesTheFightValue(bool emptyList)
        {
            object[] second = emptyList ? new object[0] : null;
            m_Lineup.ParseList(new Dictionary<string, object>
                { { FeatureManager517.LineupKey, new List<object> { "1", "2" } } });
            PlayerModelWorld.Store.SetValue(PlayerAttributeStore.FightValue, "stale");

            m_Lineup.OnLoginData(Login(second, null));

            CollectionAssert.AreEqual(new long[] { 1, 2 }, m_Lineup.GetLineup());
            Assert.AreEqual("0", PlayerModelWorld.Store.GetValue(PlayerAttributeStore.FightValue));
        }

        [Test]
        public void AnElementThatIsNotAnId_EndsTheList_WithTheElementsReadBeforeIt()
        {
            m_Lineup.ParseRoster(new Dictionary<string, object>
                { { FeatureManager517.RosterKey, new List<object> { "1", "x2", "2" } } });

            CollectionAssert.AreEqual(new long[] { 1 }, m_Lineup.GetRoster());
            CollectionAssert.AreEqual(new[] { 1 }, m_Lineup.GetGroups());
        }

        [TestCase(12, 4)]
        [TestCase(0, 0)]
        [TestCase(1, 2)]
        [TestCase(30, 6)]
        public void OpenPositions_CountOnlyPositionsUpToFive(int level, int expected)
        {
            PlayerModelWorld.Store.SetValue(PlayerAttributeStore.Level, level.ToString());
            Assert.AreEqual(expected, m_Lineup.CountOpenPositions());
            Assert.AreEqual(8, m_Lineup.GetSlotUnlockTable().Count);
            Assert.AreEqual(15, m_Lineup.GetSlotUnlockTable()[4]);
        }

        [TestCase(15, GameMain.StateRunning, 1)]
        [TestCase(16, GameMain.StateRunning, 0)]
        [TestCase(15, 2, 0)]
        public void ALevelUp_ShowsTheTip_OnlyInGameAtALevelThatOpensAPosition(int level, int state, int tips)
        {
            using (MainBehaviourScope main = new MainBehaviourScope(false))
            {
                main.Main.gameState = state;
                PlayerModelWorld.Store.SetValue(PlayerAttributeStore.Level, level.ToString());
                NotificationCenter.Instance.PostNotification(FeatureManager517.LevelUpNotification, this, null);
                Assert.AreEqual(tips, m_Tips.Count);
                if (tips > 0)
                    Assert.AreEqual(FeatureManager517.NewPositionTip, m_Tips[0]);
            }
        }

        [Test]
        public void AReleasedManager_NoLongerHearsLevelUps_NorIsTheRosterSource()
        {
            m_Lineup.Release();
            using (MainBehaviourScope main = new MainBehaviourScope(false))
            {
                main.Main.gameState = GameMain.StateRunning;
                PlayerModelWorld.Store.SetValue(PlayerAttributeStore.Level, "15");
                NotificationCenter.Instance.PostNotification(FeatureManager517.LevelUpNotification, this, null);
            }
            Assert.AreEqual(0, m_Tips.Count);
            Assert.IsNull(PlayerModelHooks.Roster);
            Assert.IsNull(m_Lineup.GetLineup());
        }

        [Test]
        public void PrototypeIds_GiveMinusOneForEmptyOrUnknownPlaces()
        {
            m_Lineup.OnLoginData(Login(new object[] { "4", "0", "77" }, new object[] { "2", "4" }));

            CollectionAssert.AreEqual(new[] { 10431, -1, -1 }, m_Lineup.GetLineupPrototypeIds());
            CollectionAssert.AreEqual(new[] { SecondHero, 10431 }, m_Lineup.GetRosterPrototypeIds());
            Assert.IsNull(new FeatureManager517().GetLineupPrototypeIds());
        }

        [Test]
        public void Bonds_FirstRefreshOnlyRecords_ThenChangesAreReportedOnce()
        {
            FriendshipFlag a = Bond(501, true), b = Bond(502, true), c = Bond(503, true);
            FriendshipFlag laterA = Bond(501, true), inactive = Bond(504, false);
            m_Heroes.GetHero(1).bondEntries.AddRange(new[] { a, b, inactive });
            m_Heroes.GetHero(3).bondEntries.AddRange(new[] { laterA, c });
            m_Lineup.ParseRoster(new Dictionary<string, object>
                { { FeatureManager517.RosterKey, new List<object> { "1", "3" } } });
            List<FriendshipFlag> added, removed;

            Assert.IsFalse(m_Lineup.RefreshBonds(out added, out removed));
            CollectionAssert.AreEqual(new[] { a, b, c }, added);
            CollectionAssert.IsEmpty(removed);
            Assert.IsTrue(m_Lineup.IsBondsRecorded);
            Dictionary<int, FriendshipFlag> recorded = m_Lineup.GetActiveBonds();
            Assert.AreSame(a, recorded[501]);

            Assert.IsFalse(m_Lineup.RefreshBonds(out added, out removed));
            CollectionAssert.IsEmpty(added);
            CollectionAssert.IsEmpty(removed);
            Assert.AreSame(recorded, m_Lineup.GetActiveBonds());

            // Hero 3 leaves: bond 503 ends; 501 stays through hero 1.
            m_Lineup.ParseRoster(new Dictionary<string, object>
                { { FeatureManager517.RosterKey, new List<object> { "1", "2" } } });
            m_Heroes.GetHero(2).bondEntries.Add(inactive);
            Assert.IsTrue(m_Lineup.RefreshBonds(out added, out removed));
            CollectionAssert.IsEmpty(added);
            CollectionAssert.AreEqual(new[] { c }, removed);
            CollectionAssert.AreEquivalent(new[] { 501, 502 }, m_Lineup.GetActiveBonds().Keys);
        }

        [Test]
        public void TryAddBond_RefusesNullInactiveAndRepeatedBonds()
        {
            Dictionary<int, FriendshipFlag> bonds = new Dictionary<int, FriendshipFlag>();
            Assert.IsFalse(m_Lineup.TryAddBond(null, Bond(1, true)));
            Assert.IsFalse(m_Lineup.TryAddBond(bonds, null));
            Assert.IsFalse(m_Lineup.TryAddBond(bonds, Bond(1, false)));
            Assert.IsTrue(m_Lineup.TryAddBond(bonds, Bond(1, true)));
            Assert.IsFalse(m_Lineup.TryAddBond(bonds, Bond(1, true)));
            Assert.AreEqual(1, bonds.Count);
        }
    }
}
