using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Equipment
{
    // The equipment strengthening (type 34) from its described prefab: the
    // level cap, the values at two levels, and the answer's gains played by
    // the reward sequence before the stored piece is shown again.
    [TestFixture]
    public class EquipStrengthenWindowTests
    {
        private const int Sword = 10095001;
        private const int Crown = 10095002;

        private WindowBench m_Bench;
        private EquipWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new EquipWorld(m_Bench);
            m_Bench.RegisterWindow(EquipStrengthenWindow.WindowType);
            m_Bench.RegisterPart(FontSpriteEffectManager.BannerPath);
            foreach (EnumUIType type in new[] { EnumUIType.Window9, EnumUIType.Window30, EnumUIType.Window36 })
                m_Bench.RegisterRecording(type);
            m_World.Heroes.Effect(RewardSequence.IntroEffect);
            m_World.Heroes.Effect(RewardSequence.ItemEffect);
            m_Bench.Texts(EquipStrengthenWindow.LevelCapText, 100011, 100012);
            m_Bench.Requests.Catch(EquipWindowKeys.StrengthenRequest);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_World.Record(Sword, 4, EquipWorld.Weapon, 0, new float[] { 100011, 12.5f, 100012, 50f },
                           new float[] { 100011, 0.3f, 100012, 5f });
            m_World.Record(Crown, 5, EquipWorld.Helm);
            EquipWorld.LevelCost(1, 4, 120);
            EquipWorld.LevelCost(4, 4, 480);
            EquipWorld.LevelCost(5, 4, 600);
        }

        [TearDown]
        public void StopBench()
        {
            EffectManager.Instance.StopAll();
            m_Bench.Dispose();
        }

        private EquipStrengthenWindow Open(EquipItemData piece, int source)
        {
            EquipStrengthenWindow window = m_World.Open<EquipStrengthenWindow>(EquipStrengthenWindow.WindowType, new object[0]);
            window.Open(piece, source);
            m_Bench.Frame();
            return window;
        }

        private static Dictionary<string, object> Answer(long id, int record, int level, params int[] gains)
        {
            List<object> values = new List<object>();
            foreach (int gain in gains)
                values.Add(gain);
            return new Dictionary<string, object>
            {
                { EquipAnswerKeys.Piece, new Dictionary<string, object>
                    {
                        { EquipKeys.EquipId, id }, { EquipKeys.Level, level }, { EquipKeys.Equipped, "false" },
                        { EquipKeys.ConfigId, record }, { EquipKeys.ExtraValue, 0 }, { EquipKeys.OwnerHeroId, 0L },
                    } },
                { EquipAnswerKeys.ValueList, values },
            };
        }

        [Test]
        public void ItShowsTheLevelNowAndNext_WithTheValuesAtBoth()
        {
            EquipStrengthenWindow window = Open(m_World.Piece(1, Sword, 1, 0), 30);

            Assert.AreEqual("1/" + (2 * HeroWorld.PlayerLevel), window.levelProgressLabel.text);
            Assert.AreEqual(new[] { "1", "2" }, new[] { window.levelLabel.text, window.nextLevelLabel.text });
            Assert.AreEqual("120", window.costLabel.text);
            Assert.AreEqual(new[] { "T100011", "T100012" }, new[] { window.attributeNames[0].text, window.attributeNames[1].text });
            Assert.AreEqual(new[] { "12.5", "12.8" }, new[] { window.currentValues[0].text, window.nextValues[0].text });
            Assert.AreEqual(new[] { "50", "55" }, new[] { window.currentValues[1].text, window.nextValues[1].text });
            Assert.AreEqual("G4Piece" + Sword, window.nameLabel.text);
            Assert.AreEqual("Piece" + Sword, window.plainNameLabel.text);
            Assert.AreEqual("picture_" + Sword, window.pictureSprite.spriteName);
            Assert.IsTrue(window.lowGradeObject.gameObject.activeSelf);
            Assert.IsFalse(window.highGradeObject.gameObject.activeSelf);

            window.Open(m_World.Piece(2, Sword, 4, 0), 30);
            Assert.AreEqual(new[] { "13.4", "13.7" }, new[] { window.currentValues[0].text, window.nextValues[0].text });
            Assert.AreEqual("480", window.costLabel.text);

            window.Open(m_World.Piece(3, Crown, 1, 0), 30);
            Assert.IsTrue(window.highGradeObject.gameObject.activeSelf);
            Assert.IsFalse(window.lowGradeObject.gameObject.activeSelf);
        }

        // Level, player level: whether either button sends.
        [TestCase(20, 10, false)]
        [TestCase(19, 10, true)]
        public void APieceStaysBelowTwiceThePlayersLevel(int level, int playerLevel, bool sent)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, playerLevel);
            EquipStrengthenWindow window = Open(m_World.Piece(1, Sword, level, 0), 30);

            m_Bench.Click(window.strengthenButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.strengthenButton2);

            Assert.AreEqual(sent ? 2 : 0, m_Bench.Requests.Count(EquipWindowKeys.StrengthenRequest));
            Assert.AreEqual(sent ? new string[0] : new[] { "T30089", "T30089" }, m_Bench.Tips.ToArray());
            Assert.AreEqual(sent ? 2 : 0, m_Bench.Posted.Count(GuideNotice.Name));
            if (!sent)
                return;
            Assert.AreEqual(new object[] { 1, 0 }, m_Bench.Requests.Sent.ConvertAll(r => r.GetParam(EquipWindowKeys.OperationKey)).ToArray());
            Assert.AreEqual(1L, m_Bench.Requests.Last(EquipWindowKeys.StrengthenRequest).GetParam(EquipWindowKeys.EquipIdKey));
            Assert.AreEqual(EnumGuideEvent.EquipmentStrengthened, m_Bench.Posted.Of(GuideNotice.Name)[0]);
        }

        [Test]
        public void TheGainsCountTheLevelUpOneByOne_ThenTheStoredPieceIsShown()
        {
            EquipStrengthenWindow window = Open(m_World.Piece(1, Sword, 1, 0), 30);
            m_Bench.Click(window.strengthenButton);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(EquipWindowKeys.StrengthenRequest), Answer(1, Sword, 5, 1, 1, 2));

            List<string> levels = new List<string> { window.levelLabel.text };
            for (int frame = 0; frame < 160; frame++)
            {
                m_Bench.Frame();
                if (window.levelLabel.text != levels[levels.Count - 1])
                    levels.Add(window.levelLabel.text);
            }

            Assert.AreEqual(new[] { "1", "2", "3", "5" }, levels.ToArray());
            Assert.AreEqual(5, window.shownLevel);
            Assert.AreSame(m_World.Equip.GetEquip(1), window.equip, "the stored piece");
            Assert.AreEqual("600", window.costLabel.text, "the stored level's cost");
        }

        // An answer without gains (or whose piece does not read) still plays
        // the sequence, its one opening and closing, then shows the piece.
        [TestCase(true)]
        [TestCase(false)]
        public void AnAnswerWithoutGainsPlaysTheSequenceOnce_ThenShowsThePiece(bool readable)
        {
            EquipStrengthenWindow window = Open(m_World.Piece(1, Sword, 1, 0), 30);
            m_Bench.Click(window.strengthenButton);
            Dictionary<string, object> answer = readable ? Answer(1, Sword, 4) : new Dictionary<string, object> { { "x", 1 } };
            m_Bench.Requests.Answer(m_Bench.Requests.Last(EquipWindowKeys.StrengthenRequest), answer);
            m_Bench.Frame();

            Assert.AreEqual(EquipStrengthenWindow.NoGainMode, window.animator.mode);
            m_Bench.Wait(1f);

            Assert.AreEqual(readable ? "4" : "1", window.levelLabel.text);
            CollectionAssert.Contains(m_Bench.Sounds, RewardSequence.ItemSound);
        }

        // Source: the window back opens, and its data; none: it closes.
        [TestCase(9, EnumUIType.Window9, new object[] { false })]
        [TestCase(30, EnumUIType.Window30, new object[0])]
        [TestCase(36, EnumUIType.Window36, new object[] { EnumBatchSelectType.EquipmentPieces })]
        [TestCase(178, EnumUIType.NetWaiting, null)]
        public void BackGoesToTheWindowItCameFrom(int source, EnumUIType opened, object[] data)
        {
            EquipStrengthenWindow window = Open(m_World.Piece(1, Sword, 1, 0), source);

            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            if (data == null)
                Assert.IsFalse(m_Bench.IsOpen(EquipStrengthenWindow.WindowType));
            else
                CollectionAssert.AreEqual(data, (object[])m_Bench.Opened(opened));
        }
    }
}
