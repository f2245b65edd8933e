using System.Collections.Generic;
using System.IO;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class GameUtilTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Reset();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        // Each row: a text and its pieces at ',' joined by '|' (with their count).
        [TestCase("a,b,,c", "a|b||c", 4)]
        [TestCase("abc", "abc", 1)]
        [TestCase(",", "|", 2)]
        [TestCase("", "", 0)]
        [TestCase(null, "", 0)]
        public void Split_KeepsEmptyPiecesAndGivesNoneForTheEmptyText(string text, string expected, int count)
        {
            List<string> pieces = GameUtil.Split(text, ',');
            Assert.AreEqual(count, pieces.Count);
            Assert.AreEqual(expected, string.Join("|", pieces.ToArray()));
        }

        // Each row: a pair text and its pieces joined by '|'.
        [TestCase("a=1;b=2", "a|1|b|2")]
        [TestCase(" a=1;b=2; ", "a|1|b|2")]
        [TestCase("a=1;b", "")]
        [TestCase("ab", "")]
        [TestCase("", "")]
        [TestCase(null, "")]
        public void SplitPairs_GivesKeysAndValuesOnlyWhenTheyPairUp(string text, string expected)
        {
            Assert.AreEqual(expected, string.Join("|", GameUtil.SplitPairs(text)));
        }

        // Each row: a text and its entries as key:value joined by '|', with the default "0".
        [TestCase("x", "x:0")]
        [TestCase("a=1;b= 2 ;c", "a:1|b: 2 |c:0")]
        [TestCase(" k ;", "k:0")]
        [TestCase("a=1;;a=2", "a:2")]
        [TestCase("a=1=2", "a:0")]
        [TestCase("   ", "")]
        [TestCase(null, "")]
        public void ParseKeyValues_StoresValuesOrTheDefault(string text, string expected)
        {
            List<string> entries = new List<string>();
            foreach (KeyValuePair<string, string> entry in GameUtil.ParseKeyValues(text, "0"))
                entries.Add(entry.Key + ":" + entry.Value);
            Assert.AreEqual(expected, string.Join("|", entries.ToArray()));
        }

        [TestCase("abcdef", 3, "abc...")]
        [TestCase("abc", 3, "abc")]
        [TestCase("ab\U0001F600cd", 3, "ab...")]
        [TestCase("ab\U0001F600cd", 4, "ab\U0001F600...")]
        public void Truncate_CutsLongTextsWithAnEllipsis(string text, int max, string expected)
        {
            Assert.AreEqual(expected, GameUtil.Truncate(text, max));
        }

        [Test]
        public void GetType_FindsAGameClassAndLogsOnceForAName()
        {
            Assert.AreSame(typeof(PrototypeManager), GameUtil.GetType("PrototypeManager"));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));

            Assert.IsNull(GameUtil.GetType("NoSuchGameClass"));
            Assert.AreEqual(1, TestLog.CountContaining("NoSuchGameClass", TestLog.Error));
        }

        [Test]
        public void CreateInstanceByName_CreatesOnlyClassesOfTheAskedKind()
        {
            Assert.IsInstanceOf<HeroPrototype>(GameUtil.CreateInstanceByName<BasePrototype>("HeroPrototype"));
            Assert.IsNull(GameUtil.CreateInstanceByName<BasePrototype>("NoSuchGameClass"));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));

            // A class of the game that is no record is refused before its
            // constructor runs: that constructor would write the missing
            // pending-list file.
            string pendingFile = ConfigVersionManager.Instance.PendingListPath;
            File.Delete(pendingFile);
            Assert.IsNull(GameUtil.CreateInstanceByName<BasePrototype>("ConfigVersionManager"));
            Assert.AreEqual(1, TestLog.CountContaining("ConfigVersionManager", TestLog.Error));
            Assert.IsFalse(File.Exists(pendingFile));

            Assert.IsInstanceOf<TextManager>(GameUtil.CreateInstanceOfType<TextManager>(typeof(TextManager)));
            Assert.IsNull(GameUtil.CreateInstanceOfType<TextManager>(null));
        }

        [Test]
        public void LoadXmlResource_ParsesATextResourceAndRefusesOthers()
        {
            TestResources.AddText("layouts/panel", "<Panel Width=\"3\"/>");
            TestResources.AddText("layouts/broken", "<Panel");

            Assert.AreEqual("3", GameUtil.LoadXmlResource("layouts/panel").DocumentElement.GetAttribute("Width"));
            Assert.IsNull(GameUtil.LoadXmlResource("layouts/missing"));
            Assert.IsNull(GameUtil.LoadXmlResource("layouts/broken"));
            Assert.AreEqual(1, TestLog.CountContaining("layouts/broken", TestLog.Error));
        }
    }
}
