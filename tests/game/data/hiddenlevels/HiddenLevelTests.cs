using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.HiddenLevels
{
    [TestFixture]
    public class HiddenLevelTests
    {
        private PlayerModelWorld m_World;
        private List<string> m_Calls;
        private bool m_Switch;
        private HiddenLevelStandIn m_Services;

        [SetUp]
        public void SetTheHooks()
        {
            m_World = new PlayerModelWorld();
            m_Calls = new List<string>();
            m_Switch = true;
            m_Services = new HiddenLevelStandIn();
            m_Services.SwitchOn = () => m_Switch;
            m_Services.Box = (text, ok) => { m_Calls.Add("box:" + text); ok(); };
            m_Services.Scene = id => m_Calls.Add("scene:" + id + " " + SelectedStage());
        }

        [TearDown]
        public void ResetTheHooks()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        // The campaign's selected stage when the scene changes, or "none"
        // without a campaign.
        private static string SelectedStage()
        {
            FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
            if (campaign == null)
                return "none";
            return "stage:" + campaign.selectedStage + "/" + campaign.selectionTag + "/" + campaign.selectedGrade;
        }

        private HiddenLevelManager Started(string normal, string developers, string member)
        {
            List<string> records = new List<string>();
            string[] texts = { normal, developers, member };
            for (int i = 0; i < 3; i++)
                if (texts[i] != null)
                    records.Add("Id=\"" + (HiddenLevelManager.NormalRecord + i) + "\" TextF=\"" + texts[i] + "\"");
            PlayerModelWorld.LoadTable("TextPairPrototype", records.ToArray());
            HiddenLevelManager manager = new HiddenLevelManager(m_Services);
            manager.Start();
            return manager;
        }

        [TestCase("1=5,3=20", new[] { "1=5", "3=20" })]
        [TestCase("7=100", new[] { "7=100" })]
        [TestCase("nothing", new string[0])]
        [TestCase("1=5,,2,4=9=1", new[] { "1=5", "4=9" })]
        [TestCase("", new string[0])]
        public void ThePairsOfAText(string text, string[] pairs)
        {
            List<string> read = new List<string>();
            foreach (KeyValuePair<string, string> pair in HiddenLevelManager.ParsePairs(text))
                read.Add(pair.Key + "=" + pair.Value);
            Assert.That(read, Is.EqualTo(pairs));
        }

        [Test]
        public void TheStartFillsEachTableAndSkipsABadPair()
        {
            HiddenLevelManager manager = Started("1=5,3=20", "x=4,2=30", null);
            Assert.That(manager.normalChances[(EnumSpecialHideNormalLevelType)1], Is.EqualTo(5));
            Assert.That(manager.normalChances[(EnumSpecialHideNormalLevelType)3], Is.EqualTo(20));
            Assert.That(manager.developersChances.Count, Is.EqualTo(1));
            Assert.That(manager.developersChances[(EnumSpecialHideDevelopersLevelType)2], Is.EqualTo(30));
            Assert.That(manager.memberChances, Is.Empty);
            Assert.That(manager.State, Is.EqualTo(EnumObjectState.Started));
        }

        [Test]
        public void ACertainChanceOffersAndConfirmingEntersTheLevel()
        {
            FeatureManager468 campaign = new FeatureManager468();
            campaign.Start();
            campaign.SelectStage(10102);
            campaign.selectionTag = 7;
            HiddenLevelManager manager = Started("1=100", "5=100", "2=100");
            Assert.That(manager.TryNormalLevel((EnumSpecialHideNormalLevelType)1), Is.True);
            Assert.That(manager.TryDevelopersLevel((EnumSpecialHideDevelopersLevelType)5), Is.True);
            Assert.That(manager.TryMemberLevel((EnumSpecialHideMemberLevelType)2), Is.True);
            string p = TextManager.PlaceholderPrefix;
            Assert.That(m_Calls, Is.EqualTo(new[]
            {
                "box:" + p + "30152", "scene:10109999 stage:10109999/10111/1",
                "box:" + p + "1000754", "scene:10106666 stage:10106666/10111/1",
                "box:" + p + "1000753", "scene:10108888 stage:10108888/10111/1",
            }));
        }

        [Test]
        public void WithoutACampaignTheLevelIsStillEntered()
        {
            HiddenLevelManager manager = Started("1=100", null, null);
            Assert.That(manager.TryNormalLevel((EnumSpecialHideNormalLevelType)1), Is.True);
            Assert.That(m_Calls[1], Is.EqualTo("scene:10109999 none"));
        }

        // The sample data's chance table, read through the configuration
        // loader: the start reads all three records without an error.
        [Test]
        public void TheSampleDatasChanceTextsFillTheTables()
        {
            string name = ConfigVersionManager.ConfigPrefix + "HiddenLevelChances.xml";
            SampleConfigSet.AddBuiltIn(name, SampleGameContent.HiddenLevelChanceTableText());
            Assert.IsTrue(PrototypeManager.Instance.LoadTable(name), name);
            TestLog.Clear();
            HiddenLevelManager manager = new HiddenLevelManager(m_Services);
            manager.Start();
            Assert.That(TestLog.CountContaining("", TestLog.Error), Is.EqualTo(0));
            Assert.That(manager.normalChances[(EnumSpecialHideNormalLevelType)2], Is.EqualTo(5));
            Assert.That(manager.developersChances.Count, Is.EqualTo(3));
            Assert.That(manager.developersChances[(EnumSpecialHideDevelopersLevelType)SampleGameContent.EliteTabTrigger],
                        Is.EqualTo(100));
            Assert.That(manager.memberChances[(EnumSpecialHideMemberLevelType)1], Is.EqualTo(5));
        }

        // Without a stand-in the switch is the tutorial progress manager's
        // flag, which the login data's tutorial part sets: off without the
        // manager, without the key or with "false".
        [TestCase(false, null, false)]
        [TestCase(true, null, false)]
        [TestCase(true, "false", false)]
        [TestCase(true, "true", true)]
        public void TheSwitchIsTheTutorialManagersFlagFromTheLoginData(bool withManager, string sent, bool offered)
        {
            m_Services.SwitchOn = null;
            if (withManager)
            {
                FeatureManager420 tutorial = new FeatureManager420();
                tutorial.Start();
                Dictionary<string, object> guide = new Dictionary<string, object> { { FeatureManager420.FinishedKey, "true" } };
                if (sent != null)
                    guide[FeatureManager420.HiddenLevelsKey] = sent;
                tutorial.ApplyLoginData(guide);
            }
            HiddenLevelManager manager = Started("1=100", null, null);
            Assert.That(manager.TryNormalLevel((EnumSpecialHideNormalLevelType)1), Is.EqualTo(offered));
            Assert.That(m_Calls.Count, Is.EqualTo(offered ? 2 : 0));
        }

        [TestCase(true, 0)]      // a chance of 0
        [TestCase(true, 9)]      // a trigger not in the table
        [TestCase(false, 1)]     // the switch off
        public void NoOffer(bool switchOn, int trigger)
        {
            HiddenLevelManager manager = Started("1=100,0=0", null, null);
            m_Switch = switchOn;
            TestLog.Clear();
            for (int i = 0; i < 50; i++)
                Assert.That(manager.TryNormalLevel((EnumSpecialHideNormalLevelType)trigger), Is.False);
            Assert.That(m_Calls, Is.Empty);
            if (!switchOn)
                Assert.That(TestLog.Count(), Is.EqualTo(0));
        }

        [Test]
        public void OneInAHundredThousandWinsOnExactlyOneDraw()
        {
            int wins = 0;
            for (int r = 0; r < 100000; r++)
                if (HiddenLevelManager.RollChance(1, 100000, r))
                    wins++;
            Assert.That(wins, Is.EqualTo(1));
            Assert.That(HiddenLevelManager.RollChance(1, 100000, 99999), Is.True);
            Assert.That(HiddenLevelManager.RollChance(0, 100, 99), Is.False);
            Assert.That(HiddenLevelManager.RollChance(150, 100, 0), Is.True);
        }
    }
}
