using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class TextManagerTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        // The text as the only copy of the text table, then loaded.
        private static TextManager Load(string text)
        {
            TestResources.Clear();
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.TextTableName, text);
            TextManager.Instance.Load();
            return TextManager.Instance;
        }

        [Test]
        public void GetText_OfTheSampleTable_GivesTheTextsAsWritten()
        {
            TextManager texts = TextManager.Instance;
            texts.Load();

            Assert.AreEqual("The download failed.", texts.GetText(30056));
            Assert.AreEqual("<Cancel> & back", texts.GetText(30149));
            // An entry without its text attribute has the empty text, silently.
            Assert.AreEqual("", texts.GetText(1000303));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Warning));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void GetText_OfAMissingId_GivesThePlaceholderAndOneWarningPerCall()
        {
            TextManager texts = TextManager.Instance;
            texts.Load();

            Assert.AreEqual(TextManager.PlaceholderPrefix + "99999", texts.GetText(99999));
            Assert.AreEqual(TextManager.PlaceholderPrefix + "99999", texts.GetText(99999));

            Assert.AreEqual(5, TextManager.PlaceholderPrefix.Length);
            Assert.AreEqual(2, TestLog.CountContaining(TextManager.MissingTextWarning + "99999.", TestLog.Warning));
        }

        [Test]
        public void Load_StopsAtABadEntryAndKeepsTheOnesBefore()
        {
            TextManager texts = Load(SampleConfigSet.Table("Texts", "Id=\"10001\" Content=\"a\"",
                                                          "Id=\"10002\" Content=\"b\"", "Id=\"abc\" Content=\"c\"",
                                                          "Id=\"10004\" Content=\"d\""));

            Assert.AreEqual(2, texts.Texts.Count);
            Assert.AreEqual("b", texts.GetText(10002));
            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.LoadFailedMessage +
                                                       ConfigVersionManager.TextTableName, TestLog.Error));
            Assert.AreEqual(1, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void Load_AgainAddsAndReplacesButKeepsTextsTheNewFileLacks()
        {
            Load(SampleConfigSet.Table("Texts", "Id=\"10001\" Content=\"a\"", "Id=\"10002\" Content=\"b\""));
            TextManager texts = Load(SampleConfigSet.Table("Texts", "Id=\"10002\" Content=\"B\"",
                                                          "Id=\"10002\" Content=\"B2\"", "Content=\"zero\"",
                                                          "Id=\"10003\" Content=\"c\""));

            Assert.AreEqual("a", texts.GetText(10001));
            Assert.AreEqual("B2", texts.GetText(10002));
            Assert.AreEqual("c", texts.GetText(10003));
            Assert.AreEqual("zero", texts.GetText(0));
        }

        [Test]
        public void Load_OfAMissingOrEmptyFile_LogsAndKeepsWhatIsLoaded()
        {
            Load(SampleConfigSet.Table("Texts", "Id=\"10001\" Content=\"a\""));
            TestLog.Clear();

            Load("");
            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.EmptyTableMessage, TestLog.Plain));
            TestResources.Clear();
            TextManager.Instance.Load();

            Assert.AreEqual("a", TextManager.Instance.GetText(10001));
            Assert.AreEqual(2, TestLog.CountContaining(PrototypeManager.EmptyTableMessage, TestLog.Plain));
        }

        [Test]
        public void ResetInstance_GivesANewEmptyManager()
        {
            TextManager first = Load(SampleConfigSet.Table("Texts", "Id=\"10001\" Content=\"a\""));

            TextManager.ResetInstance();

            Assert.AreNotSame(first, TextManager.Instance);
            Assert.IsEmpty(TextManager.Instance.Texts);
        }

        [Test]
        public void ReadKeyValueText_ReadsTheAssetsKeyValueLines()
        {
            TestResources.AddText("lang/english", Encoding.UTF8.GetBytes("// title\nTitle = The game\nQuit=Leave\n"));
            TextAsset asset = (TextAsset)Resources.Load("lang/english");

            var table = TextManager.ReadKeyValueText(asset);

            Assert.AreEqual(2, table.Count);
            Assert.AreEqual("The game", table["Title"]);
            Assert.AreEqual("Leave", table["Quit"]);
        }
    }
}
