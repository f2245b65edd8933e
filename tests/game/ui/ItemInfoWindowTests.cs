using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    [TestFixture]
    public class ItemInfoWindowTests
    {
        private WindowBench m_Bench;
        private ItemInfoWindow m_Template;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Template = m_Bench.RegisterWindow(ItemInfoWindow.WindowType).GetComponent<ItemInfoWindow>();
            m_Bench.RegisterWindow(PropsTipWindow.WindowType);
            PropsPrototype sword = m_Bench.Record<PropsPrototype>(1001);
            sword.Name = "Sword";
            sword.Description = "Sharp";
            sword.Icon = "icon_sword";
            sword.SecondIcon = "frame_3";
            sword.Grade = 3;
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        [TestCase(1001)]
        [TestCase("1001")]
        [TestCase(1001L)]
        public void OpenedWithAnId_ShowsTheRecordWithItsGrade(object id)
        {
            ItemInfoWindow window = m_Bench.Open<ItemInfoWindow>(ItemInfoWindow.WindowType, new object[] { id });

            Assert.AreEqual("G3Sword" + ItemInfoWindow.NameEnd, window.nameLabel.text);
            Assert.AreEqual("Sharp", window.descriptionLabel.text);
            Assert.AreEqual("icon_sword", window.iconSprite.spriteName);
            Assert.AreEqual("frame_3", window.frameSprite.spriteName);
            Assert.AreEqual(BaseWindow.Showing, window.State);
            m_Bench.Frame();
            Assert.AreEqual(BaseWindow.Shown, window.State);
        }

        // The prefab's texts stay when the data names no item.
        [TestCaseSource("NoItem")]
        public void WithoutAnItemThePrefabsTextsStay(object data)
        {
            ItemInfoWindow template = m_Template;
            template.nameLabel.text = "Prefab name";
            template.descriptionLabel.text = "Prefab text";
            template.iconSprite.spriteName = "prefab_icon";

            ItemInfoWindow window = m_Bench.Open<ItemInfoWindow>(ItemInfoWindow.WindowType, data);

            Assert.AreEqual("Prefab name", window.nameLabel.text);
            Assert.AreEqual("Prefab text", window.descriptionLabel.text);
            Assert.AreEqual("prefab_icon", window.iconSprite.spriteName);
            Assert.AreEqual(BaseWindow.Showing, window.State);
        }

        private static IEnumerable<TestCaseData> NoItem()
        {
            yield return new TestCaseData(new object[] { new object[0] }).SetName("AnEmptyArray");
            yield return new TestCaseData(new object[] { null }).SetName("NoData");
            yield return new TestCaseData(new object[] { 4242 }).SetName("AnIdWithoutARecord");
            yield return new TestCaseData(new object[] { "sword" }).SetName("AnIdThatIsNoNumber");
            yield return new TestCaseData(new object[] { 1001.5 }).SetName("AFraction");
            yield return new TestCaseData(new object[] { null }).SetName("ANullId");
        }

        [Test]
        public void AnIdWithoutARecordIsLoggedOnceAndDoesNotThrow()
        {
            TestLog.Clear();
            Assert.DoesNotThrow(() => m_Bench.Open<ItemInfoWindow>(ItemInfoWindow.WindowType, new object[] { 4242 }));
            Assert.AreEqual(1, TestLog.CountContaining("4242", TestLog.Warning) + TestLog.CountContaining("4242", TestLog.Error));
        }

        [Test]
        public void AnIdThatIsNoNumberIsLogged()
        {
            TestLog.Clear();
            m_Bench.Open<ItemInfoWindow>(ItemInfoWindow.WindowType, new object[] { "sword" });
            Assert.AreEqual(1, TestLog.CountContaining(ItemInfoWindow.BadIdText + "sword", TestLog.Warning));
        }

        [Test]
        public void TheCloseButton_ClosesTheWindow()
        {
            ItemInfoWindow window = m_Bench.Open<ItemInfoWindow>(ItemInfoWindow.WindowType, new object[] { 1001 });
            m_Bench.Frame();
            m_Bench.Click(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(ItemInfoWindow.WindowType));
            m_Bench.Frame();
            Assert.IsTrue(window == null);
        }
    }
}
