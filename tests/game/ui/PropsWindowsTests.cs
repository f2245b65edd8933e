using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The item tip window (70) and the bag's item cell that opens it.
    [TestFixture]
    public class PropsWindowsTests
    {
        private WindowBench m_Bench;
        private PropsTipWindow m_Template;
        private PropsPrototype m_Potion;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Template = m_Bench.RegisterWindow(PropsTipWindow.WindowType).GetComponent<PropsTipWindow>();
            m_Bench.RegisterPart(BagPropsCellUI.PrefabPath);
            m_Potion = m_Bench.Record<PropsPrototype>(1001);
            m_Potion.Name = "Potion";
            m_Potion.Description = "Heals";
            m_Potion.Icon = "icon_potion";
            m_Potion.SecondIcon = "frame_2";
            m_Potion.ExtraText = "corner_new";
            m_Potion.Grade = 2;
            m_Potion.PropsFlag = true;
            m_Bench.Record<PropsPrototype>(1002).Name = "Stone";
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private PropsTipWindow OpenTip(object data)
        {
            return m_Bench.Open<PropsTipWindow>(PropsTipWindow.WindowType, data);
        }

        [Test]
        public void SixValuesFillTheTip()
        {
            PropsTipWindow tip = OpenTip(new object[] { "icon_potion", "frame_2", "Potion", "Heals", 2, 7 });

            Assert.AreEqual("icon_potion", tip.iconSprite.spriteName);
            Assert.AreEqual("frame_2", tip.frameSprite.spriteName);
            Assert.AreEqual("G2Potion", tip.nameLabel.text);
            Assert.AreEqual("Heals", tip.descriptionLabel.text);
            Assert.AreEqual("7", tip.amountLabel.text);
        }

        [TestCase(5)]
        [TestCase(0)]
        [TestCase(7)]
        public void AnyOtherNumberOfValuesKeepsThePrefabsTexts(int count)
        {
            m_Template.nameLabel.text = "Prefab name";
            m_Template.amountLabel.text = "Prefab amount";
            object[] values = { "icon", "frame", "Name", "Text", 2, 7, "more" };
            object[] data = new object[count];
            System.Array.Copy(values, data, count);

            PropsTipWindow tip = OpenTip(data);

            Assert.AreEqual("Prefab name", tip.nameLabel.text);
            Assert.AreEqual("Prefab amount", tip.amountLabel.text);
        }

        [Test]
        public void AGradeOrAmountThatIsNoNumberShowsAsZero()
        {
            PropsTipWindow tip = OpenTip(new object[] { "i", "f", "Potion", "Heals", "high", "many" });
            Assert.AreEqual("Potion", tip.nameLabel.text, "no grade text before the name");
            Assert.AreEqual("0", tip.amountLabel.text);
        }

        [Test]
        public void ABigAmountIsWrittenWithoutGrouping()
        {
            System.Globalization.CultureInfo saved = System.Threading.Thread.CurrentThread.CurrentCulture;
            try
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("de-DE");
                PropsTipWindow tip = OpenTip(new object[] { "i", "f", "Potion", "Heals", 1, "1234567" });
                Assert.AreEqual("1234567", tip.amountLabel.text);
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void TheTipsCloseButtonClosesIt()
        {
            PropsTipWindow tip = OpenTip(PropsTipWindow.TipData(m_Potion, 3));
            m_Bench.Frame();
            m_Bench.Click(tip.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(PropsTipWindow.WindowType));
        }

        // A cell as the bag window places it under its list.
        private BagPropsCellUI Cell(PropsItemData entry)
        {
            BagPropsCellUI cell = m_Bench.Instantiate<BagPropsCellUI>(BagPropsCellUI.PrefabPath);
            cell.SetData(entry);
            m_Bench.Frame();
            return cell;
        }

        [Test]
        public void ACellShowsItsItem()
        {
            BagPropsCellUI cell = Cell(new PropsItemData(12, 1001));

            Assert.AreEqual("G2Potion", cell.nameLabel.text);
            Assert.AreEqual("12", cell.countLabel.text);
            Assert.AreEqual("Heals", cell.descriptionLabel.text);
            Assert.AreEqual("icon_potion", cell.iconSprite.spriteName);
            Assert.AreEqual("frame_2", cell.frameSprite.spriteName);
            Assert.AreEqual("corner_new", cell.secondSprite.spriteName);
            Assert.IsTrue(cell.useButton.activeSelf);
            Assert.AreEqual("0" + ButtonScript.TagSeparator + "1001", cell.button.GetComponent<ButtonScript>().tagText);
            Assert.AreSame(cell.entry, cell.Data);
        }

        [Test]
        public void AnItemThatCannotBeUsedHasNoUseButton()
        {
            BagPropsCellUI cell = Cell(new PropsItemData(1, 1002));
            Assert.IsFalse(cell.useButton.activeSelf);
        }

        [Test]
        public void ATapOpensTheTipOfTheItemAndItsCount()
        {
            BagPropsCellUI cell = Cell(new PropsItemData(12, 1001));

            m_Bench.Click(cell.button);

            PropsTipWindow tip = UIManager.Instance.GetWindow<PropsTipWindow>(PropsTipWindow.WindowType);
            Assert.IsNotNull(tip);
            Assert.AreEqual("G2Potion", tip.nameLabel.text);
            Assert.AreEqual("12", tip.amountLabel.text);
        }

        [Test]
        public void AnEntryWithoutItsRecordOnlyTagsTheButtonAndOpensNothing()
        {
            BagPropsCellUI cell = Cell(new PropsItemData(3, 4242));
            Assert.AreEqual("0" + ButtonScript.TagSeparator + "4242", cell.button.GetComponent<ButtonScript>().tagText);
            Assert.AreEqual(string.Empty, cell.nameLabel.text);

            m_Bench.Click(cell.button);
            Assert.IsFalse(m_Bench.IsOpen(PropsTipWindow.WindowType));
        }

        [Test]
        public void DataOfAnotherTypeLeavesTheCell()
        {
            BagPropsCellUI cell = Cell(null);
            Assert.DoesNotThrow(() => cell.SetData("not an item"));
            Assert.IsNull(cell.entry);
            m_Bench.Click(cell.button);
            Assert.IsFalse(m_Bench.IsOpen(PropsTipWindow.WindowType));
        }

        [Test]
        public void ABagListFillsAndRefillsItsCells()
        {
            GameObject content = m_Bench.Build.Child(m_Bench.Build.Root("List"), "Content", 0f, 0f);
            content.transform.parent = null;
            WindowList list = new WindowList(content, null, null);
            GameObject prefab = (GameObject)ResourceLoader.Instance.Load(BagPropsCellUI.PrefabPath);

            list.Fill<BagPropsCellUI>(prefab, new List<PropsItemData> { new PropsItemData(1, 1001), new PropsItemData(2, 1002) },
                                      Vector3.zero, new Vector3(0f, -100f, 0f));
            Assert.AreEqual(2, list.Count);
            list.UpdateInPlace<BagPropsCellUI>(cell => cell.entry.configId == 1002, new PropsItemData(9, 1002));

            Assert.AreEqual("9", content.transform.GetChild(1).GetComponent<BagPropsCellUI>().countLabel.text);
            Assert.AreEqual("1", content.transform.GetChild(0).GetComponent<BagPropsCellUI>().countLabel.text);
            NexilEngine.Object.DestroyImmediate(content);
        }
    }
}
