using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    [TestFixture]
    public class PlayerAttributeStoreTests
    {
        private PlayerModelWorld m_World;

        private static PlayerAttributeStore Store
        {
            get { return PlayerAttributeStore.Instance; }
        }

        [SetUp]
        public void StartEmpty()
        {
            m_World = new PlayerModelWorld();
        }

        [TearDown]
        public void PutBack()
        {
            m_World.Dispose();
        }

        [Test]
        public void GetValue_OfANeverSetId_StoresTheDefaultThatReadsAsZero_AndPostsNothing()
        {
            string first = Store.GetValue(PlayerAttributeStore.Coins);
            string second = Store.GetValue(PlayerAttributeStore.Coins);

            Assert.AreEqual(PlayerAttributeStore.DefaultText, first);
            Assert.AreEqual(1, first.Length);
            Assert.AreEqual(0, int.Parse(first));
            Assert.AreEqual(0L, long.Parse(first));
            Assert.AreEqual(0f, float.Parse(first, System.Globalization.CultureInfo.InvariantCulture));
            Assert.AreEqual(first, second);
            Assert.AreEqual(0, m_World.attributePosts);
        }

        [Test]
        public void SetValue_PostsOnceForEveryWrite_AlsoWhenTheTextIsUnchanged()
        {
            Store.SetValue(PlayerAttributeStore.Level, 7);
            Store.SetValue(PlayerAttributeStore.Level, 7);
            Assert.AreEqual(2, m_World.attributePosts);

            Store.SetValue(PlayerAttributeStore.Level, 8);
            Assert.AreEqual("8", Store.GetValue(PlayerAttributeStore.Level));
            Assert.AreEqual(3, m_World.attributePosts);
        }

        private static IEnumerable<TestCaseData> ValueTexts()
        {
            yield return new TestCaseData(3000000000L, "3000000000").SetName("LongAbove2To31");
            yield return new TestCaseData(-5, "-5").SetName("Int");
            yield return new TestCaseData(1380.5f, "1380.5").SetName("Float");
            yield return new TestCaseData("Ayla", "Ayla").SetName("Text");
            yield return new TestCaseData(null, "").SetName("Null");
        }

        [TestCaseSource("ValueTexts")]
        public void SetValue_StoresTheValuesOwnText(object value, string text)
        {
            Store.SetValue(PlayerAttributeStore.PlayerName, value);

            Assert.AreEqual(text, Store.GetValue(PlayerAttributeStore.PlayerName));
        }

        [Test]
        public void SetValue_OfAFloat_KeepsItsPointUnderAnyCulture()
        {
            System.Globalization.CultureInfo saved = System.Threading.Thread.CurrentThread.CurrentCulture;
            System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("de-DE");
            try
            {
                Store.SetValue(PlayerAttributeStore.FightValue, 1.5f);
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = saved;
            }

            Assert.AreEqual("1.5", Store.GetValue(PlayerAttributeStore.FightValue));
        }

        // Whole floats below ten million take a shorter way to their text; on
        // both sides of its limits the text is the float's own.
        [TestCase(1f, "1")]
        [TestCase(-7f, "-7")]
        [TestCase(9999999f, "9999999")]
        [TestCase(-9999999f, "-9999999")]
        [TestCase(0f, "0")]
        [TestCase(10000000f, null)]
        [TestCase(16777216f, null)]
        [TestCase(123456.5f, null)]
        public void SetValue_OfAWholeFloat_StoresTheFloatsOwnText(float value, string text)
        {
            Store.SetValue(PlayerAttributeStore.FightValue, value);

            string expected = text ?? System.Convert.ToString(value, System.Globalization.CultureInfo.InvariantCulture);
            Assert.AreEqual(expected, Store.GetValue(PlayerAttributeStore.FightValue));
        }

        [Test]
        public void AnObserver_ReadsTheNewTexts_SinceTheNotificationFollowsTheChange()
        {
            List<string> seen = new List<string>();
            NotificationHandler reader = notification =>
            {
                Assert.AreSame(Store, notification.Sender);
                Assert.IsNull(notification.Data);
                seen.Add(Store.GetValue(PlayerAttributeStore.Coins) + "/" + Store.GetValue(PlayerAttributeStore.Premium));
            };
            NotificationCenter.Instance.AddObserver(PlayerAttributeStore.ChangedNotification, reader);
            try
            {
                Store.SetValue(PlayerAttributeStore.Coins, 500000L);
                Store.SetValue(PlayerAttributeStore.Premium, 60);
            }
            finally
            {
                NotificationCenter.Instance.RemoveObserver(PlayerAttributeStore.ChangedNotification, reader);
            }

            CollectionAssert.AreEqual(new[] { "500000/0", "500000/60" }, seen);
        }

        [Test]
        public void Release_DropsThePreviousPlayersValues()
        {
            Store.SetValue(PlayerAttributeStore.PlayerName, "Ayla");
            PlayerAttributeStore before = Store;

            PlayerAttributeStore.Release();

            Assert.AreNotSame(before, Store);
            Assert.AreEqual(PlayerAttributeStore.DefaultText, Store.GetValue(PlayerAttributeStore.PlayerName));
        }
   
        [Test]
        public void ResultCode25010_ResetsTheLegionIdInTheStore()
        {
            NetworkHooks.Game = new LoginNetworkGame();
            NetworkHooks.Ui = new RecordingNetwork();
            try
            {
                Store.SetValue(PlayerAttributeStore.LegionId, "8812");

                bool delivered = NetResultHandler.Instance.HandleResultCode(new Notification("Legion", null, null),
                                                                            NetResultHandler.ResultAttributeReset);

                Assert.IsFalse(delivered);
                Assert.AreEqual("0", Store.GetValue(PlayerAttributeStore.LegionId));
            }
            finally
            {
                NetworkHooks.Ui = null;
                NetworkHooks.Game = null;
            }
        }
    }
}
