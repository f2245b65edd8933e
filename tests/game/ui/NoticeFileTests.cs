using System.Collections.Generic;
using System.IO;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    [TestFixture]
    public class NoticeFileTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
        }

        [TearDown]
        public void StopBench()
        {
            string temporary = NoticeManager.FilePath + AtomicFile.TemporarySuffix;
            if (Directory.Exists(temporary))
                Directory.Delete(temporary, true);
            m_Bench.Dispose();
        }

        private static void Account(string key)
        {
            LoginData.Instance.accountId = key;
        }

        // The manager of the next use reads the file again.
        private static NoticeManager Reload()
        {
            NoticeManager.Release();
            return NoticeManager.Instance;
        }

        private static string SavedText
        {
            get { return File.ReadAllText(NoticeManager.FilePath, Encoding.UTF8); }
        }

        [Test]
        public void ATableRoundTripsThroughItsText()
        {
            const string text = "A#NewHero|7,1*&NewItems|-2400,1*&";
            NoticeTable table = NoticeFile.Read(text);

            Assert.AreEqual("A", table.name);
            Assert.AreEqual(7L, table.Get(EnumNoticeUI.NewHero)[0].Id);
            Assert.AreEqual(-2400L, table.Get(EnumNoticeUI.NewItems)[0].Id);
            Assert.AreEqual(text, NoticeFile.Write(table));
        }

        [Test]
        public void TheSavedNoticesComeBackForTheSameAccount()
        {
            Account("A");
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            NoticeManager.Instance.AddNotice(EnumNoticeUI.Dungeons, -1600, 6);
            NoticeManager.Instance.Save();
            StringAssert.StartsWith("A#", SavedText);

            Reload();

            CollectionAssert.AreEqual(new[] { "7:1" }, TestNotices.Of(4));
            CollectionAssert.AreEqual(new[] { "-1600:6" }, TestNotices.Of(15));
            CollectionAssert.AreEqual(new[] { "-2400:1" }, TestNotices.Of(29));
        }

        [Test]
        public void AnotherAccountsFileGivesAnEmptyTableAndTheNextSaveIsTheNewAccounts()
        {
            File.WriteAllText(NoticeManager.FilePath, "A#NewHero|7,1*&");
            Account("B");

            NoticeManager notices = Reload();

            Assert.IsNull(TestNotices.Of(4));
            CollectionAssert.AreEqual(new[] { "-2400:1" }, TestNotices.Of(29), "only the start-up notice");
            notices.Save();
            Assert.AreEqual("B#EventGoods|-2400,1*&", SavedText);
        }

        [Test]
        public void AnEmptyKindIsWrittenAndGoneAfterAReload()
        {
            Account("A");
            NoticeManager.Instance.AddNotice(EnumNoticeUI.HeroShardsReady, 2001, 1);
            NoticeManager.Instance.RemoveNoticeById(EnumNoticeUI.HeroShardsReady, 2001);
            NoticeManager.Instance.Save();
            StringAssert.Contains("HeroShardsReady|&", SavedText);

            Reload();

            Assert.IsNull(NoticeManager.Instance.GetNotices(EnumNoticeUI.HeroShardsReady));
        }

        [Test]
        public void WithoutAFileAnEmptyOneIsMadeAndTheStartUpNoticeLightsTheEventGroup()
        {
            Assert.IsFalse(File.Exists(NoticeManager.FilePath));
            m_Bench.Posted.Watch(NoticeManager.NoticeChanged);

            NoticeManager notices = NoticeManager.Instance;

            Assert.IsTrue(File.Exists(NoticeManager.FilePath));
            Assert.AreEqual(string.Empty, SavedText);
            CollectionAssert.AreEqual(new[] { NoticeManager.StartUpEventId + ":1" }, TestNotices.Of(29));
            Assert.IsTrue(notices.HasGroup13Notice());
            CollectionAssert.AreEqual(new object[] { EnumNoticeUI.EventGroup },
                                      m_Bench.Posted.Of(NoticeManager.NoticeChanged));
        }

        // Each broken part is skipped; the good kind beside it loads.
        [TestCase("A#Unknown|1,1*&NewHero|7,1*&")]
        [TestCase("A#NewHero, NewItems|1,1*&NewHero|7,1*&")]
        [TestCase("A#7|1,1*&NewHero|7,1*&")]
        [TestCase("A#-1|1,1*&NewHero|7,1*&")]
        [TestCase("A#RechargeGroup|1,1*&None|1,1*&NewHero|7,1*&")]
        [TestCase("A#NewHero|x,1*7,1*&")]
        [TestCase("A#NewHero|7,99999999999*7,1*&")]
        [TestCase("A#NewHero|7*,1*7,1*7,1,1*&")]
        [TestCase("A#NewHero|7,1*&|1,1*&NewHero&&")]
        [TestCase("A#newhero|7,1*&")]
        public void AMalformedPartIsSkippedAndTheRestLoads(string text)
        {
            File.WriteAllText(NoticeManager.FilePath, text);
            Account("A");

            Reload();

            CollectionAssert.AreEqual(new[] { "7:1" }, TestNotices.Of(4), text);
            Assert.IsNull(TestNotices.Of(1));
            Assert.IsNull(TestNotices.Of(12));
        }

        // Ids fill the long range, counts the int range, as invariant integers.
        [TestCase("9223372036854775807,1", 9223372036854775807L, 1)]
        [TestCase("-9223372036854775808,1", -9223372036854775808L, 1)]
        [TestCase("+7, 2147483647", 7L, 2147483647)]
        [TestCase(" -7 ,-2147483648", -7L, -2147483648)]
        [TestCase("9223372036854775808,1", 0L, 0)]
        [TestCase("-9223372036854775809,1", 0L, 0)]
        [TestCase("7,2147483648", 0L, 0)]
        [TestCase("7,-2147483649", 0L, 0)]
        [TestCase("7,1.5", 0L, 0)]
        [TestCase("7,-", 0L, 0)]
        [TestCase("0x7,1", 0L, 0)]
        [TestCase("7,,1", 0L, 0)]
        public void ANoticesNumbers(string notice, long id, int count)
        {
            NoticeTable table = NoticeFile.Read("A#NewHero|" + notice + "*&");
            List<NoticeData> read = table.Get(EnumNoticeUI.NewHero);
            if (count == 0)
            {
                Assert.IsNull(read, "skipped");
                return;
            }
            Assert.AreEqual(id, read[0].Id);
            Assert.AreEqual(count, read[0].Count);
        }

        [Test]
        public void TheSkippedPartsAreLogged()
        {
            NoticeFile.Read("A#Unknown|1,1*&NewHero|x,1*&");
            Assert.AreEqual(1, TestLog.CountContaining(NoticeManager.SkippedKindLogText + "Unknown", TestLog.Plain));
            Assert.AreEqual(1, TestLog.CountContaining(NoticeManager.SkippedNoticeLogText + "x,1", TestLog.Plain));
        }

        [TestCase("")]
        [TestCase("A")]
        [TestCase("A#")]
        [TestCase("#&&")]
        [TestCase("A#NewHero")]
        [TestCase("A#NewHero|")]
        public void AFileWithoutNoticesReadsAsAnEmptyTable(string text)
        {
            NoticeTable table = NoticeFile.Read(text);
            CollectionAssert.IsEmpty(table.notices);
        }

        [TestCase("user#1&2|3*4,5%6")]
        [TestCase("%41")]
        [TestCase("名前,#")]
        [TestCase("plain_42")]
        public void AKeyWithTheFilesSeparatorsRoundTrips(string key)
        {
            Account(key);
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            NoticeManager.Instance.Save();

            NoticeManager notices = Reload();

            Assert.AreEqual(key, notices.Table.name);
            CollectionAssert.AreEqual(new[] { "7:1" }, TestNotices.Of(4));
        }

        [Test]
        public void AKeyWithoutSeparatorsIsWrittenAsItself()
        {
            Assert.AreEqual("plain_42", NoticeFile.EncodeKey("plain_42"));
            Assert.AreEqual("a%23b", NoticeFile.EncodeKey("a#b"));
            Assert.AreEqual("100%", NoticeFile.DecodeKey("100%"), "a lone percent sign stays");
        }

        [Test]
        public void ASave_ReplacesTheFileWhole()
        {
            Account("A");
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            NoticeManager.Instance.Save();
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 8, 1);
            string path = NoticeManager.FilePath;
            WholeFileWrites.AssertReplacedWhole(path, () => NoticeManager.Instance.Save(), null);
        }

        [Test]
        public void AnInterruptedSaveLeavesTheOldFile()
        {
            Account("A");
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            NoticeManager.Instance.Save();
            string saved = SavedText;
            // The temporary file cannot be written: a directory has its name.
            Directory.CreateDirectory(NoticeManager.FilePath + AtomicFile.TemporarySuffix);

            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 8, 1);
            Assert.DoesNotThrow(() => NoticeManager.Instance.Save());

            Assert.AreEqual(saved, SavedText);
            Assert.AreEqual(1, TestLog.CountContaining(NoticeManager.SaveFailedText, TestLog.Error));
        }

        [Test]
        public void TheQuitSavesTheNotices()
        {
            Account("A");
            NoticeManager.Instance.AddNotice(EnumNoticeUI.NewHero, 7, 1);

            m_Bench.Main.gameObject.SendMessage("OnApplicationQuit");

            StringAssert.Contains("NewHero|7,1*&", SavedText);
        }

        [Test]
        public void NumbersAreWrittenInvariantly()
        {
            System.Globalization.CultureInfo saved = System.Threading.Thread.CurrentThread.CurrentCulture;
            try
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("de-DE");
                NoticeTable table = new NoticeTable();
                table.name = "A";
                table.Add(EnumNoticeUI.NewItems, -1234567, 1000);
                Assert.AreEqual("A#NewItems|-1234567,1000*&", NoticeFile.Write(table));
                Assert.AreEqual(-1234567L, NoticeFile.Read(NoticeFile.Write(table)).Get(EnumNoticeUI.NewItems)[0].Id);
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void EveryStoredKindNameReadsBack()
        {
            foreach (EnumNoticeUI kind in System.Enum.GetValues(typeof(EnumNoticeUI)))
            {
                EnumNoticeUI read;
                bool stored = kind != EnumNoticeUI.RechargeGroup && kind != EnumNoticeUI.EventGroup &&
                              kind != EnumNoticeUI.None;
                Assert.AreEqual(stored, NoticeFile.TryParseKind(kind.ToString(), out read), kind.ToString());
                if (stored)
                    Assert.AreEqual(kind, read);
            }
            Assert.AreEqual(40, System.Enum.GetValues(typeof(EnumNoticeUI)).Length);
        }
    }
}
