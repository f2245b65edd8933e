using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The side skill controller: which team skills a side gets, how strong
    // its team is and when its lead is low on health.
    [TestFixture]
    public class SideSkillTests
    {
        private TeamSkillTable m_Table;

        [SetUp]
        public void MakeTable()
        {
            m_Table = new TeamSkillTable()
                .Add(105801, 1, 0, 71).Add(105802, 1, 0, 72).Add(105803, 2, 0, 73)
                .Add(105804, 1, 1, 74).Add(105805, 3, 1, 75).Add(105806, 4, 0, 76);
        }

        [TearDown]
        public void DropTable()
        {
            m_Table.Dispose();
        }

        private static ScoredUnit Unit(long id, int category, float attack)
        {
            return new ScoredUnit(id, category, 0, 1000f, attack);
        }

        private static List<int> Choose(CodeLineup lineup)
        {
            return new SideSkillController(1, lineup).ChooseTeamSkillRecords();
        }

        [Test]
        public void WithoutATeamBond_TheMostCommonCategoryChooses_TheRecordsOfKindZero()
        {
            CodeLineup lineup = new CodeLineup(Unit(1, 1, 10f), Unit(2, 1, 10f), Unit(3, 2, 900f));
            CollectionAssert.AreEqual(new[] { 105801, 105802 }, Choose(lineup));
        }

        [TestCase(10f, 900f, new[] { 105803 }, TestName = "TiedCounts_TheStrongerCategoryWins")]
        [TestCase(900f, 10f, new[] { 105801, 105802 }, TestName = "TiedCounts_TheStrongerCategoryWins_TheOtherWay")]
        public void TiedCounts_AreDecidedByTheCategoriesScores(float first, float second, int[] records)
        {
            CodeLineup lineup = new CodeLineup(Unit(1, 1, first), Unit(2, 2, second), Unit(3, 1, first),
                                               Unit(4, 2, second));
            CollectionAssert.AreEqual(records, Choose(lineup));
        }

        [Test]
        public void OnlyLeadHeroes_OrAnEmptyRoster_GiveNoList()
        {
            CodeLineup leads = new CodeLineup(new ScoredUnit(10431, 1, 1, 1000f, 10f),
                                              new ScoredUnit(10432, 2, 2, 1000f, 10f));
            Assert.IsNull(Choose(leads));
            Assert.IsNull(Choose(new CodeLineup()));
            Assert.IsNull(new SideSkillController(0, null).ChooseTeamSkillRecords(), "no lineup");
        }

        [Test]
        public void AnActiveTeamBond_ChoosesByTheBondUnitsCategory_AndKindOne()
        {
            SideSkillController.IsTeamBond = CodeBond.IsTeam;
            CodeBond.TeamBonds.Add(9001);
            ScoredUnit bonded = Unit(1, 3, 10f);
            bonded.bondEntries.Add(CodeBond.Entry(9002, true));  // not a team bond
            bonded.bondEntries.Add(CodeBond.Entry(9001, false)); // not active
            ScoredUnit other = Unit(2, 1, 10f);
            other.bondEntries.Add(CodeBond.Entry(9001, true));
            CodeLineup lineup = new CodeLineup(bonded, other, Unit(3, 1, 10f));
            CollectionAssert.AreEqual(new[] { 105804 }, Choose(lineup), "category 1 of the unit with the active team bond");

            bonded.bondEntries[1].active = true;
            CollectionAssert.AreEqual(new[] { 105805 }, Choose(lineup),
                                      "a bond held twice counts once, with the first unit's category");
        }

        [Test]
        public void TheSkillIds_AreTheChosenRecordsSkills_DrawnOnce()
        {
            ScoredUnit unit = Unit(1, 1, 10f);
            CodeLineup lineup = new CodeLineup(unit);
            SideSkillController controller = new SideSkillController(1, lineup);
            Assert.IsFalse(controller.HasChosen);

            CollectionAssert.AreEqual(new[] { 71, 72 }, controller.SkillIds);
            Assert.IsTrue(controller.HasChosen);
            unit.prototype.ParamQ = 2;
            CollectionAssert.AreEqual(new[] { 71, 72 }, controller.SkillIds, "the choice is kept, not drawn again");
            Assert.AreEqual(210f, controller.categoryScores[0], 1e-4f, "the scores were added up once");
        }

        [Test]
        public void TheTeamScore_IsTheRosterStrength_OverTwoHundred_WithoutLeads()
        {
            ScoredUnit strong = new ScoredUnit(1, 1, 0, 1000f, 300f) { Ratio = 5f };
            CodeLineup lineup = new CodeLineup(strong, new ScoredUnit(10431, 1, 1, 1000f, 9999f), Unit(2, 2, 100f));
            SideSkillController controller = new SideSkillController(0, lineup);

            Assert.AreEqual(2, controller.ComputeTeamScore());
            Assert.AreEqual((200f + 300f + 50f + 200f + 100f) / 200f, controller.teamScore, 1e-4f);
            controller.Initialise();
            float once = controller.teamScore;
            controller.Initialise();
            Assert.AreEqual(once, controller.teamScore, "the side measures its team once");
        }

        [TestCase(25f, 249f, true)]
        [TestCase(25f, 250f, false)]
        [TestCase(0f, 1f, false)]
        public void TheLead_IsLowOnHealth_BelowTheThreshold_AndStaysSo(float threshold, float health, bool low)
        {
            BattleScene.LowHpThreshold = threshold;
            BattleTestScope scope = new BattleTestScope();
            try
            {
                SpriteBattleData lead = new SpriteBattleData();
                TableUnitInfo info = BattleTestScope.Info(1, 0, BattleTestScope.Hero(10431));
                info.Kind = 1;
                info.Set(100011, 1000f);
                lead.Init(info, new SpriteBattleData[2][]);
                SideSkillController controller = new SideSkillController(1, new CodeLineup());
                lead.scene = new SideControllerScene(side => controller);
                lead.CreateSideBonus();
                Assert.AreSame(lead, controller.owner);

                lead.GetProperty(BattleUnitKeys.Health).SetValue(health);
                Assert.AreEqual(low, controller.IsOwnerLowOnHp());
                Assert.AreEqual(low, controller.Active, "a health change rechecks the side");
                lead.GetProperty(BattleUnitKeys.Health).SetValue(1000f);
                Assert.AreEqual(low, controller.IsOwnerLowOnHp(), "healing does not undo it");
            }
            finally
            {
                scope.Dispose();
            }
        }

        [Test]
        public void TheTeamSkillAndBossBonusTables_ReadTheirFields_IntoTheirTableNumbers()
        {
            m_Table.Dispose();
            string name = ConfigVersionManager.ConfigPrefix + "BattleRecords.xml";
            SampleConfigSet.AddBuiltIn(name, SampleConfigSet.Table("TeamSkillPrototype",
                "Id=\"10580007\" Category=\"3\" Kind=\"1\" SkillId=\"4242\""));
            string bosses = ConfigVersionManager.ConfigPrefix + "BossRecords.xml";
            SampleConfigSet.AddBuiltIn(bosses, SampleConfigSet.Table("BossDamageBonusPrototype",
                "Id=\"10520007\" Threshold=\"500\" Bonus=\"3\""));
            try
            {
                Assert.IsTrue(PrototypeManager.Instance.LoadTable(name));
                Assert.IsTrue(PrototypeManager.Instance.LoadTable(bosses));
                TeamSkillPrototype team = PrototypeManager.Instance.GetList<TeamSkillPrototype>(TeamSkillPrototype.Table)[0];
                Assert.AreEqual(new[] { 3, 1, 4242 }, new[] { team.Category, team.Kind, team.SkillId });
                CollectionAssert.AreEqual(new[] { 10580007 }, new SideSkillController(1, null).FindTeamSkillRecords(3, 1));
                BossDamageBonusPrototype boss =
                    PrototypeManager.Instance.GetList<BossDamageBonusPrototype>(BossDamageBonusPrototype.Table)[0];
                Assert.AreEqual(new[] { 500, 3 }, new[] { boss.Threshold, boss.Bonus });
            }
            finally
            {
                PrototypeManager.Instance.Clear();
                SampleConfigSet.Reset();
            }
        }
    }
}
