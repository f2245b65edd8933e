using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    [TestFixture]
    public class UnitRecordTests
    {
        // Quality 2 (level factor 10), growth 20, no next form.
        private const int Knight = 10010001;
        // Advances into NextKnight.
        private const int Squire = 10010002;
        private const int NextKnight = 10010003;
        // Quality 6 is outside the level-factor table.
        private const int Broken = 10010004;

        private PlayerModelWorld m_World;

        [SetUp]
        public void LoadTheHeroes()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadHeroes(
                PlayerModelWorld.Hero(Knight, "Grade", "2", "Growth", "20", "BaseHp", "100", "BaseAttack", "80",
                                      "BaseDefence0", "20", "BaseDefence1", "10", "StatE", "10", "StatF", "7",
                                      "StatG", "9", "Attributes", "100062=15", "AltKey", "501", "ParamR", "70",
                                      "IdListD", "71,72"),
                PlayerModelWorld.Hero(Squire, "Grade", "1", "Growth", "4", "BaseAttack", "10", "ParamS",
                                      NextKnight.ToString()),
                PlayerModelWorld.Hero(NextKnight, "Grade", "3", "Growth", "8", "BaseAttack", "50"),
                PlayerModelWorld.Hero(Broken, "Grade", "6"));
            PlayerModelWorld.LoadTable("LevelPairPrototype", "Id=\"10471006\" Level=\"6\" SettingR=\"900\"",
                                       "Id=\"10471007\" Level=\"7\" SettingR=\"1200\"");
        }

        [TearDown]
        public void PutBack()
        {
            m_World.Dispose();
        }

        private static HeroItemData Hero(long id, int level, int exp, int prototypeId)
        {
            return new HeroItemData(id, level, 0, exp, prototypeId, null);
        }

        // The base fill computes G / 20 in double: an integer division would
        // give 100 for growth 19.
        [TestCase(20, 100f, 10, 5, 400f)]
        [TestCase(19, 100f, 10, 5, 385f)]
        [TestCase(3, 0.5f, 0, 1, 8f)]
        public void BaseFill_HitPointsGrowWithTheLevelInDouble(int growth, float baseHp, int statE, int level, float hp)
        {
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(10019999, "Growth", growth.ToString(), "BaseHp",
                                                              baseHp.ToString(System.Globalization.CultureInfo.InvariantCulture),
                                                              "StatE", statE.ToString()));

            HeroItemData hero = Hero(1, level, 0, 10019999);

            Assert.AreEqual(hp, hero.GetAttribute(0, 100011));
        }

        [Test]
        public void Construction_WritesTheSevenBaseValuesInGroupZero_EachRewritingTheFightValue()
        {
            HeroItemData hero = Hero(1, 5, 0, Knight);

            Assert.AreEqual(180f, hero.GetAttribute(0, 100012));
            Assert.AreEqual(400f, hero.GetAttribute(0, 100011));
            Assert.AreEqual(45f, hero.GetAttribute(0, 100013));
            Assert.AreEqual(35f, hero.GetAttribute(0, 100014));
            Assert.AreEqual(7f, hero.GetAttribute(0, 10004));
            Assert.AreEqual(9f, hero.GetAttribute(0, 10005));
            Assert.AreEqual(10f, hero.GetAttribute(0, 10003));
            Assert.AreEqual(7, m_World.attributePosts);
            Assert.AreEqual("0", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue));
            Assert.AreEqual(70, hero.displayId);
            Assert.AreEqual(BaseItemData.OrdinaryKind, hero.kind);
        }

        [Test]
        public void GetAttribute_OfAMissingGroupOrAttribute_IsZeroAndCreatesNothing()
        {
            HeroItemData hero = Hero(1, 1, 0, Knight);

            Assert.AreEqual(0f, hero.GetAttribute(3, 100011));
            Assert.AreEqual(0f, hero.GetAttribute(0, 100099));
            Assert.AreEqual(0f, hero.GetGroup2Attribute(100011));
            Assert.IsFalse(hero.HasGroup(3));
            Assert.IsFalse(hero.HasGroup(2));
        }

        [Test]
        public void AddAttribute_AddsToItsGroupOnly_AndSetAttributeReplaces()
        {
            HeroItemData hero = Hero(1, 5, 0, Knight);

            hero.AddAttribute(3, 100011, 5f);
            hero.AddAttribute(3, 100011, 7f);
            Assert.AreEqual(12f, hero.GetAttribute(3, 100011));
            Assert.AreEqual(400f, hero.GetAttribute(0, 100011));

            hero.SetAttribute(3, 100011, 2f);
            Assert.AreEqual(2f, hero.GetAttributeValue(3, 100011));
            Assert.AreEqual(7 + 3, m_World.attributePosts);
        }

        [Test]
        public void ClearGroup_EmptiesThatGroupOnly_AndKeepsItPresent()
        {
            HeroItemData hero = Hero(1, 5, 0, Knight);
            hero.AddAttribute(5, 100011, 3f);
            hero.AddAttribute(5, 100012, 4f);
            hero.AddAttribute(3, 100011, 6f);
            int posts = m_World.attributePosts;

            hero.ClearGroup(5);
            hero.ClearGroup(6);

            Assert.IsTrue(hero.HasGroup(5));
            Assert.AreEqual(0f, hero.GetAttribute(5, 100011));
            Assert.AreEqual(0f, hero.GetAttribute(5, 100012));
            Assert.AreEqual(6f, hero.GetAttribute(3, 100011));
            Assert.AreEqual(400f, hero.GetAttribute(0, 100011));
            Assert.IsFalse(hero.HasGroup(6));
            Assert.AreEqual(posts, m_World.attributePosts);
        }

        // Groups 0 and 2 to 6 add up; group 1 and (for hit points and
        // attack) group 4 give the percentages.
        [Test]
        public void DerivedMainValues_SumTheGroupsAndApplyTheirPercentages()
        {
            foreach (BaseItemData unit in new BaseItemData[] { Hero(1, 1, 0, Knight), EnemyItemData.CreateFromPrototype(Knight) })
            {
                string name = unit.GetType().Name;
                unit.SetAttribute(0, 100011, 1000f);
                unit.SetAttribute(3, 100011, 200f);
                unit.SetAttribute(1, 100081, 0.1f);
                unit.SetAttribute(4, 100081, 0.05f);
                Assert.AreEqual(1380f, unit.GetValue100011(), name);

                unit.SetAttribute(0, 100012, 100f);
                foreach (int group in new[] { 2, 4, 5, 6 })
                    unit.SetAttribute(group, 100012, 10f);
                unit.SetAttribute(1, 100012, 999f);
                unit.SetAttribute(1, 100082, 0.5f);
                Assert.AreEqual(210f, unit.GetValue100012(), name);

                unit.SetAttribute(0, 100013, 40f);
                unit.SetAttribute(1, 100083, 0.25f);
                unit.SetAttribute(4, 100083, 9f);
                Assert.AreEqual(50f, unit.GetValue100013(), name);

                unit.SetAttribute(0, 100014, 40f);
                unit.SetAttribute(1, 100084, -0.5f);
                Assert.AreEqual(20f, unit.GetValue100014(), name);
            }
        }

        [Test]
        public void SmallValues_OfAHeroAddGroupSix_OfAnEnemyTakeGroupZeroAlone()
        {
            HeroItemData hero = Hero(1, 1, 0, Knight);
            EnemyItemData enemy = EnemyItemData.CreateFromPrototype(Knight);
            foreach (BaseItemData unit in new BaseItemData[] { hero, enemy })
            {
                unit.SetAttribute(6, 10003, 1f);
                unit.SetAttribute(6, 10004, 2f);
                unit.SetAttribute(6, 10005, 3f);
                unit.SetAttribute(3, 10003, 50f);
            }

            Assert.AreEqual(new[] { 11f, 9f, 12f }, new[] { hero.GetValue10003(), hero.GetValue10004(), hero.GetValue10005() });
            Assert.AreEqual(new[] { 10f, 7f, 9f }, new[] { enemy.GetValue10003(), enemy.GetValue10004(), enemy.GetValue10005() });
            Assert.AreEqual(hero.GetValue10003(), hero.GetCombatValue(1));
            Assert.AreEqual(hero.GetValue100012(), hero.GetCombatValue(7));
        }

        [Test]
        public void NextForm_PreviewTakesGroupsZeroAndTwoFromTheAdvancedForm()
        {
            HeroItemData squire = HeroItemData.CreateFromPrototype(Squire);
            squire.SetAttribute(3, 100012, 5f);
            squire.nextForm.SetAttribute(2, 100012, 1f);

            Assert.AreEqual(NextKnight, squire.nextForm.prototypeId);
            Assert.AreEqual(1, squire.nextForm.advance);
            Assert.AreEqual(10f + 4f + 5f, squire.GetValue100012(false));
            Assert.AreEqual(50f + 8f + 1f + 5f, squire.GetValue100012(true));
            Assert.AreEqual(8, squire.GetGrowthValue(true));
            Assert.AreEqual(4, squire.GetGrowthValue(false));

            HeroItemData knight = HeroItemData.CreateWithId(-3, Knight);
            Assert.AreSame(knight, knight.nextForm);
            Assert.AreEqual(-3L, knight.id);
            Assert.AreEqual(knight.GetValue100012(false), knight.GetValue100012(true));
        }

        [TestCase(200, 160f, 60f)]
        [TestCase(100, 160f, 0f)]
        [TestCase(140, 160f, 0f)]
        public void LevelValues_OfAnOrdinaryHero_UseItsQualitysFactor(int exp, float levelValue, float expValue)
        {
            HeroItemData hero = Hero(1, 3, exp, Knight);

            Assert.AreEqual(10, hero.levelFactors[2]);
            Assert.AreEqual(levelValue, hero.GetLevelValue());
            Assert.AreEqual(expValue, hero.GetExpValue());
            Assert.AreEqual(expValue, hero.GetPreviousLevelValue());
        }

        [Test]
        public void LevelValues_OfAQualityOutsideTheFactorTable_AreAnIndexError()
        {
            HeroItemData hero = Hero(1, 3, 0, Broken);

            Assert.Throws<IndexOutOfRangeException>(() => hero.GetLevelValue());
            Assert.Throws<IndexOutOfRangeException>(() => hero.GetExpValue());
        }

        [Test]
        public void LevelValues_OfALeadHero_ComeFromThePlayersLevelRecords()
        {
            HeroItemData lead = Hero(BaseItemData.FirstLeadId, 1, 0, Broken);
            PlayerAttributeStore store = PlayerAttributeStore.Instance;
            store.SetValue(PlayerAttributeStore.Level, 7);
            store.SetValue(PlayerAttributeStore.Experience, 1000);

            Assert.AreEqual(BaseItemData.FirstLeadKind, lead.kind);
            Assert.AreEqual(1200f, lead.GetLevelValue());
            Assert.AreEqual(900f, lead.GetPreviousLevelValue());
            Assert.AreEqual(1000f, lead.GetExpValue());

            store.SetValue(PlayerAttributeStore.Level, 1);
            Assert.AreEqual(0f, lead.GetPreviousLevelValue());
            // No record 10471001 is loaded.
            Assert.AreEqual(0f, lead.GetLevelValue());
        }

        [Test]
        public void Parse_OfALeadHero_MakesItsLevelAndExperienceThePlayers()
        {
            HeroItemData lead = HeroItemData.Parse(PlayerModelWorld.UnitEntry("10432", "12", "0", "345", Knight));
            Assert.AreEqual(BaseItemData.SecondLeadKind, lead.kind);
            Assert.AreEqual("12", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
            Assert.AreEqual("345", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Experience));

            PlayerAttributeStore.Release();
            Dictionary<string, object> entry = PlayerModelWorld.UnitEntry(77L, 4, 2, 30, Knight);
            entry[PlayerDataKeys.UnitIdTable] = new Dictionary<string, object> { { "1000101", "9000000001" } };
            HeroItemData hero = HeroItemData.Parse(entry);

            Assert.AreEqual(77L, hero.id);
            Assert.AreEqual(4, hero.level);
            Assert.AreEqual(2, hero.advance);
            Assert.AreEqual(30, hero.exp);
            Assert.AreEqual(9000000001L, hero.idTable[1000101]);
            Assert.AreSame(hero, hero.nextForm);
            Assert.AreEqual(PlayerAttributeStore.DefaultText, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
            Assert.AreEqual("HeroItemData[id=77, level=4, advance=2, exp=30, prototype=10010001]", hero.ToString());
        }

        private static IEnumerable<TestCaseData> BrokenEntries()
        {
            Dictionary<string, object> noLevel = PlayerModelWorld.UnitEntry(1, 1, 0, 0, Knight);
            noLevel.Remove(PlayerDataKeys.UnitLevel);
            yield return new TestCaseData(noLevel, typeof(KeyNotFoundException)).SetName("MissingKey");
            Dictionary<string, object> noTable = PlayerModelWorld.UnitEntry(1, 1, 0, 0, Knight);
            noTable.Remove(PlayerDataKeys.UnitIdTable);
            yield return new TestCaseData(noTable, typeof(KeyNotFoundException)).SetName("MissingIdTable");
            yield return new TestCaseData(PlayerModelWorld.UnitEntry(1, "x", 0, 0, Knight), typeof(FormatException))
                .SetName("LevelIsNoNumber");
            yield return new TestCaseData(PlayerModelWorld.UnitEntry(1, 1, 0, 0, 10019998), typeof(ArgumentException))
                .SetName("UnknownHeroRecord");
        }

        [TestCaseSource("BrokenEntries")]
        public void Parse_OfABrokenEntry_RaisesAndMakesNoRecord(Dictionary<string, object> entry, Type error)
        {
            Assert.Throws(error, () => HeroItemData.Parse(entry));
            Assert.Throws(error, () => EnemyItemData.Parse(entry));
        }

        [Test]
        public void SetLeadLevelAndExp_ChangesOnlyALeadHero()
        {
            HeroItemData ordinary = Hero(5, 3, 20, Knight);
            HeroItemData lead = Hero(BaseItemData.FirstLeadId, 3, 20, Knight);

            ordinary.SetLeadLevelAndExp(9, 99);
            lead.SetLeadLevelAndExp(9, 99);

            Assert.AreEqual(new[] { 3, 20 }, new[] { ordinary.level, ordinary.exp });
            Assert.AreEqual(new[] { 9, 99 }, new[] { lead.level, lead.exp });
        }

        [Test]
        public void RefreshDisplayId_PicksTheSelectedSkin_OnlyWhenTheIndexIsInsideTheList()
        {
            Dictionary<int, int> own = new Dictionary<int, int> { { 501, 1 } };
            Dictionary<int, int> viewed = new Dictionary<int, int> { { 501, 2 } };
            PlayerModelHooks.OwnSkinSelection = () => own;
            PlayerModelHooks.ViewedSkinSelection = () => viewed;

            HeroItemData hero = HeroItemData.Parse(PlayerModelWorld.UnitEntry(1, 1, 0, 0, Knight));
            EnemyItemData enemy = EnemyItemData.Parse(PlayerModelWorld.UnitEntry(1, 1, 0, 0, Knight));
            UnitItemData527 shown = new UnitItemData527(3, Knight);
            Assert.AreEqual(72, hero.displayId);
            Assert.AreEqual(70, enemy.displayId);
            Assert.AreEqual(72, shown.displayId);

            own[501] = -1;
            hero.RefreshDisplayId();
            Assert.AreEqual(72, hero.displayId);
            own[501] = 0;
            hero.RefreshDisplayId();
            Assert.AreEqual(71, hero.displayId);
        }

        [Test]
        public void StageUnits_TakeTheRecordsValuesWithoutGrowth()
        {
            StageEnemyItemData stage = new StageEnemyItemData(8, Knight);
            stage.bonus = 20f;
            stage.SetAttribute(2, 100011, 1f);
            stage.SetAttribute(3, 100011, 500f);

            Assert.AreEqual(new[] { 1, 10, 0, BaseItemData.StageKind }, new[] { stage.level, stage.advance, stage.exp, stage.kind });
            Assert.AreEqual(10f, stage.GetValue10003());
            Assert.AreEqual(27f, stage.GetValue10004());
            Assert.AreEqual(29f, stage.GetValue10005());
            Assert.AreEqual(101f, stage.GetValue100011());
            Assert.AreEqual(80f, stage.GetValue100012());
            Assert.AreEqual(20f, stage.GetValue100013());
            Assert.AreEqual(10f, stage.GetValue100014());

            PlayerModelHooks.BattleSoulValue = () => 3000000000L;
            UnitItemData528 soul = new UnitItemData528(9, Knight);
            soul.SetAttribute(2, 100012, 1f);
            Assert.IsFalse(soul.HasGroup(0));
            Assert.AreEqual(new[] { 10f, 7f, 9f }, new[] { soul.GetValue10003(), soul.GetValue10004(), soul.GetValue10005() });
            Assert.AreEqual(3000000000f, soul.GetValue100011());
            Assert.AreEqual(81f, soul.GetValue100012());
            Assert.AreEqual(20f, soul.GetValue100013());
            Assert.AreEqual(10f, soul.GetValue100014());

            UnitItemData527 shown = new UnitItemData527(10, Knight);
            for (int index = 1; index <= 7; index++)
                Assert.AreEqual(0f, shown.GetCombatValue(index));
            Assert.AreEqual(new[] { 0, 0, 0 }, new[] { shown.level, shown.advance, shown.exp });
        }

        [Test]
        public void UnitsOfAnUnknownHeroRecord_AreNotMade()
        {
            Assert.Throws<ArgumentException>(() => new StageEnemyItemData(1, 10019998));
            Assert.Throws<ArgumentException>(() => new UnitItemData527(1, 10019998));
            Assert.Throws<ArgumentException>(() => HeroItemData.CreateFromPrototype(10019998));
        }

        [Test]
        public void Construction_HandsTheRecordToTheBondAndUnlockBuilders()
        {
            List<string> built = new List<string>();
            PlayerModelHooks.BuildBondEntries = unit =>
            {
                built.Add("bonds:" + unit.GetAttribute(0, 100011));
                unit.bondEntries.Add(new FriendshipFlag());
            };
            PrototypeManager.Instance.GetPrototype<HeroPrototype>(Knight).MapJ[13000001] = 0;
            PlayerModelWorld.LoadTable("UnlockEntryPrototype", "Id=\"13000001\" Attributes=\"100012=3\"");
            FeatureManager513 unlocks = new FeatureManager513();
            unlocks.Start();
            try
            {
                HeroItemData hero = Hero(1, 5, 0, Knight);
                StageEnemyItemData enemy = new StageEnemyItemData(2, Knight);

                CollectionAssert.AreEqual(new[] { "bonds:400" }, built);
                Assert.AreEqual(183f, hero.GetValue100012());
                Assert.AreEqual(1, hero.unlockEntries.Count);
                Assert.AreEqual(1, enemy.unlockEntries.Count);
            }
            finally
            {
                unlocks.Release();
            }
        }

        // The derived values are kept between writes: each kind of write must
        // show in the next read, as in the fight value computed from it.
        [Test]
        public void DerivedValues_FollowEveryKindOfWrite()
        {
            HeroItemData hero = Hero(21, 1, 0, Knight);
            List<float> attacks = new List<float> { hero.GetValue100012() };

            hero.AddAttribute(3, 100012, 50f);
            attacks.Add(hero.GetValue100012());
            hero.SetAttribute(1, 100082, 0.5f);
            attacks.Add(hero.GetValue100012());
            hero.ClearGroup(3);
            attacks.Add(hero.GetValue100012());
            hero.SetAttribute(0, 100012, 40f);
            attacks.Add(hero.GetValue100012());

            CollectionAssert.AreEqual(new[] { 100f, 150f, 225f, 150f, 60f }, attacks);
            Assert.AreEqual(10f, hero.GetValue10003());
            hero.AddAttribute(6, 10003, 5f);
            Assert.AreEqual(15f, hero.GetValue10003());
        }

        [Test]
        public void EveryAttributeWrite_StoresTheTeamsRecomputedFightValue()
        {
            HeroManager manager = new HeroManager();
            StandInFightTeams teams = new StandInFightTeams { heroes = manager };
            TeamFightValue.Teams = teams;
            HeroItemData hero = Hero(21, 1, 0, Knight);
            manager.PutHero(21, hero);
            teams.members.Add(21);

            hero.AddAttribute(3, 100012, 1000f);

            float expected = GameUtil.ComputeTeamFightValue();
            Assert.AreNotEqual(0f, expected);
            Assert.AreEqual(System.Convert.ToString(expected, System.Globalization.CultureInfo.InvariantCulture), PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue));
            Assert.AreEqual(15, hero.GetExperienceWorth());
        }

        private static string TeamValueText()
        {
            return System.Convert.ToString(GameUtil.ComputeTeamFightValue(), System.Globalization.CultureInfo.InvariantCulture);
        }

        private static string StoredFightValue()
        {
            return PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.FightValue);
        }

        private StandInFightTeams TeamOf(HeroManager manager, long id, HeroItemData hero)
        {
            StandInFightTeams teams = new StandInFightTeams { heroes = manager };
            TeamFightValue.Teams = teams;
            manager.PutHero(id, hero);
            teams.members.Add(id);
            return teams;
        }

        // Every write still posts, but the team's value is computed once, at
        // the read after them; a direct write of the value wins over a
        // waiting one.
        [Test]
        public void Writes_PostEachTime_AndTheFightValueIsComputedOnceAtItsRead()
        {
            StandInFightTeams teams = TeamOf(new HeroManager(), 21, Hero(21, 1, 0, Knight));
            HeroItemData member = teams.heroes.GetHero(21);
            int posts = m_World.attributePosts;
            teams.lookups = 0;

            member.AddAttribute(3, 100012, 1000f);
            member.AddAttribute(3, 100011, 500f);
            member.SetAttribute(4, 100012, 0.5f);
            Assert.AreEqual(posts + 3, m_World.attributePosts);
            Assert.AreEqual(0, teams.lookups);

            string stored = StoredFightValue();
            Assert.AreEqual(1, teams.lookups);
            Assert.AreEqual(stored, StoredFightValue());
            Assert.AreEqual(1, teams.lookups);
            Assert.AreEqual(TeamValueText(), stored);
            Assert.AreNotEqual("0", stored);

            member.AddAttribute(3, 100012, 1f);
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.FightValue, "12");
            Assert.AreEqual("12", StoredFightValue());
        }

        // An observer of the change reads the value of the write it is told of.
        [Test]
        public void AnObserverOfEachWrite_ReadsTheValueThatWriteMade()
        {
            StandInFightTeams teams = TeamOf(new HeroManager(), 21, Hero(21, 1, 0, Knight));
            HeroItemData member = teams.heroes.GetHero(21);
            List<string> seen = new List<string>();
            NotificationHandler reader = notification => seen.Add(StoredFightValue());
            NotificationCenter.Instance.AddObserver(PlayerAttributeStore.ChangedNotification, reader);
            List<string> expected = new List<string>();
            try
            {
                foreach (float attack in new[] { 500f, 2000f, 0f })
                {
                    member.SetAttribute(0, 100012, attack);
                    expected.Add(TeamValueText());
                }
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(PlayerAttributeStore.ChangedNotification, reader);
            }

            CollectionAssert.AreEqual(expected, seen);
            Assert.AreEqual(3, new HashSet<string>(seen).Count);
        }

        // The changes to the team that refresh nothing leave the stored value
        // as the last refresh computed it, also while that value waits for
        // its read.
        [TestCase("clear a group")]
        [TestCase("replace the member")]
        public void AChangeThatRefreshesNothing_LeavesAWaitingValueAsTheRefreshMadeIt(string change)
        {
            HeroManager manager = new HeroManager();
            TeamOf(manager, 21, Hero(21, 1, 0, Knight));
            HeroItemData member = manager.GetHero(21);
            member.AddAttribute(3, 100012, 1000f);
            string atTheRefresh = TeamValueText();

            if (change == "clear a group")
                member.ClearGroup(3);
            else
                manager.PutHero(21, Hero(21, 90, 0, NextKnight));

            Assert.AreNotEqual(atTheRefresh, TeamValueText());
            Assert.AreEqual(atTheRefresh, StoredFightValue());
        }
    }
}
