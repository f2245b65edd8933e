using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Squad
{
    // The upgrade-all result (type 180) from its described prefab, over the
    // equipment manager's last results.
    [TestFixture]
    public class UpgradeResultWindowTests
    {
        private const int Sword = 10092001;
        private const int Helm = 10092002;

        private WindowBench m_Bench;
        private EquipManager m_Equip;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.RegisterWindow(UpgradeResultWindow.WindowType);
            m_Equip = m_Bench.Manager<EquipManager>();
            Piece(Sword, "Sword", 4);
            Piece(Helm, "Helm", 2);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void Piece(int record, string name, int grade)
        {
            EquipPrototype prototype = m_Bench.Record<EquipPrototype>(record);
            prototype.Name = name;
            prototype.Grade = grade;
        }

        private void Owned(long id, int record, int level)
        {
            m_Equip.equips[id] = new EquipItemData(id, level, true, record, null, null, null, 0, 0);
        }

        private void Results(params long[] idValuePairs)
        {
            m_Equip.lastResults.Clear();
            for (int i = 0; i + 1 < idValuePairs.Length; i += 2)
                m_Equip.lastResults.Add(new EquipResultItemData(idValuePairs[i], (int)idValuePairs[i + 1]));
        }

        private UpgradeResultWindow Open(object data)
        {
            UpgradeResultWindow window = m_Bench.Open<UpgradeResultWindow>(UpgradeResultWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<string> Shown(UpgradeResultWindow window)
        {
            List<string> texts = new List<string>();
            foreach (UITextWidget label in window.pieceLabels)
                texts.Add(label.gameObject.activeSelf ? label.text : null);
            return texts;
        }

        [Test]
        public void EachUpgradedPieceIsListed_AsFarAsTheLabelsGo()
        {
            for (int i = 0; i < 6; i++)
                Owned(100 + i, i % 2 == 0 ? Sword : Helm, 10 + i);
            Results(100, 3, 999, 7, 101, 2, 102, 1, 103, 5, 104, 4, 105, 6);

            UpgradeResultWindow window = Open(new object[] { 25 });

            Assert.AreEqual(4, window.pieceLabels.Length);
            Assert.AreEqual(new[]
            {
                "G4Sword[-]  Lv.10[-]  +3", null, "G2Helm[-]  Lv.11[-]  +2", "G4Sword[-]  Lv.12[-]  +1",
            }, Shown(window).ToArray(), "a piece the manager does not know keeps its label hidden; later ones go unlisted");
        }

        // Gain, digit sprites shown (the rest hidden), the row's shift from its home.
        [TestCase(305, "305", 1.5f)]
        [TestCase(123456, "123456", 0f)]
        [TestCase(7, "7", 2.5f)]
        public void TheGainIsDrawnInDigits_CentredInTheirRow(int gain, string shown, float halfDigits)
        {
            UpgradeResultWindow window = Open(new object[] { gain });

            Transform row = window.digits[0].transform.parent;
            Assert.IsTrue(row.gameObject.activeSelf);
            for (int i = 0; i < window.digits.Length; i++)
            {
                bool visible = i < shown.Length;
                Assert.AreEqual(visible, window.digits[i].gameObject.activeSelf, "digit " + i);
                if (visible)
                    Assert.AreEqual(UpgradeResultWindow.DigitPrefix + shown[i], window.digits[i].spriteName);
            }
            float step = window.digits[0].transform.localScale.x + 1f;
            Assert.AreEqual(window.digitRowHome.x + halfDigits * step, row.localPosition.x, 1e-3f);
        }

        // Open data that shows no digits: none, no gain, a loss, no number.
        [TestCase(new object[] { 0 })]
        [TestCase(new object[] { -40 })]
        [TestCase(new object[] { "many" })]
        public void NoGainShowsNoDigits(object[] data)
        {
            UpgradeResultWindow window = Open(data);

            Assert.IsFalse(window.digits[0].transform.parent.gameObject.activeSelf);
        }

        [Test]
        public void OpenedEmpty_ItKeepsThePrefab_AndATapClosesIt()
        {
            Owned(100, Sword, 10);
            Results(100, 3);

            UpgradeResultWindow window = Open(new object[0]);

            Assert.AreEqual(new string[] { null, null, null, null }, Shown(window).ToArray());
            Assert.IsTrue(window.digits[0].transform.parent.gameObject.activeSelf);
            Assert.AreEqual(UpgradeResultWindow.DigitPrefix + "0", window.digits[5].spriteName);

            m_Bench.Click(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(UpgradeResultWindow.WindowType));
        }
    }
}
