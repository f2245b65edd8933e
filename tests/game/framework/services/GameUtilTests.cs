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

        [TestCase("abcdef", 3, "abc...")]
        [TestCase("abc", 3, "abc")]
        [TestCase("ab\U0001F600cd", 3, "ab...")]
        [TestCase("ab\U0001F600cd", 4, "ab\U0001F600...")]
        public void Ellipsize_CutsLongTextsWithAnEllipsis(string text, int max, string expected)
        {
            Assert.AreEqual(expected, GameUtil.Ellipsize(text, max));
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
