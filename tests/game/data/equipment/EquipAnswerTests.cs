using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Equipment
{
    [TestFixture]
    public class EquipAnswerTests
    {
        private const int Helm = 12012001;
        private const int HeroRecord = 10019301;

        private PlayerModelWorld m_World;
        private HeroManager m_Heroes;
        private EquipManager m_Equips;

        [SetUp]
        public void StartTheManagers()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("EquipPrototype", "Id=\"" + Helm + "\" Grade=\"2\" ParamC=\"1000101\"");
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(HeroRecord, "Grade", "2", "AltKey", "1"));
            m_Heroes = new HeroManager();
            m_Heroes.Start();
            m_Equips = new EquipManager();
            m_Equips.Start();
        }

        [TearDown]
        public void ReleaseThem()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_World.Dispose();
        }

        private static Dictionary<string, object> HeroEntry(long id, Dictionary<string, object> table)
        {
            Dictionary<string, object> entry = PlayerModelWorld.UnitEntry(id.ToString(), "1", "0", "0", HeroRecord.ToString());
            entry[PlayerDataKeys.UnitIdTable] = table;
            return entry;
        }

        // (slots the answer leaves the hero wearing) -> changed? The hero
        // wore item 1 in 1000101 and item 2 in 1000102.
        [TestCase("1000101=1,1000102=2", false)]
        [TestCase("1000102=2,1000101=1", false)]
        [TestCase("1000101=3,1000102=2", true)]
        [TestCase("1000101=1", true)]
        [TestCase("1000101=1,1000102=2,1000103=4", true)]
        public void AutoEquipTellsWhetherTheWornItemsChanged(string slots, bool changed)
        {
            m_Heroes.PutHero(7, new HeroItemData(7, 1, 0, 0, HeroRecord, new Dictionary<int, long> { { 1000101, 1 }, { 1000102, 2 } }));
            Dictionary<string, object> table = new Dictionary<string, object>();
            foreach (string pair in slots.Split(','))
                table[pair.Split('=')[0]] = pair.Split('=')[1];
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { EquipAnswerKeys.Hero, HeroEntry(7, table) },
                { EquipAnswerKeys.PieceList, new List<object> { EquipRecordsTests.Entry(3, Helm, "true", 7) } },
            };
            Assert.AreEqual(changed, m_Equips.ApplyAutoEquipResult(data, 7));
            Assert.AreEqual(table.Count, m_Heroes.GetHero(7).idTable.Count);
            Assert.IsNotNull(m_Equips.GetEquip(3));
        }

        [Test]
        public void BatchResultsSkipOtherElementsAndAnAbsentResultListLeavesNone()
        {
            m_Equips.lastResults.Add(new EquipResultItemData(1, 1));
            m_Equips.ApplyBatchResult(new Dictionary<string, object>
            {
                { EquipAnswerKeys.PieceList, new List<object> { null, "x", EquipRecordsTests.Entry(4, Helm, "false", 0) } },
            });
            Assert.IsEmpty(m_Equips.GetLastResults());
            Assert.IsNotNull(m_Equips.GetEquip(4));

            m_Equips.ApplyBatchResult(new Dictionary<string, object>
            {
                { EquipAnswerKeys.ResultList, new List<object> { new Dictionary<string, object> { { EquipKeys.EquipId, "4" }, { EquipKeys.ResultValue, "2" } } } },
            });
            Assert.AreEqual(2, m_Equips.GetLastResults()[0].value);
        }

        [Test]
        public void AChangeWithoutValuesGivesAnEmptyListAndABrokenAnswerChangesNothing()
        {
            Dictionary<string, object> data = new Dictionary<string, object> { { EquipAnswerKeys.Piece, EquipRecordsTests.Entry(5, Helm, "false", 0) } };
            Assert.IsEmpty(m_Equips.ApplyEquipChange(data));
            data[EquipAnswerKeys.ValueList] = new List<object> { "3", 4 };
            CollectionAssert.AreEqual(new[] { 3, 4 }, m_Equips.ApplyEquipChange(data));

            Dictionary<string, object> broken = new Dictionary<string, object>
            {
                { EquipAnswerKeys.Hero, HeroEntry(8, new Dictionary<string, object>()) },
                { EquipAnswerKeys.Piece, EquipRecordsTests.Entry(6, Helm, "maybe", 0) },
            };
            m_Heroes.PutHero(8, new HeroItemData(8, 1, 0, 0, HeroRecord, new Dictionary<int, long> { { 1000101, 5 } }));
            Assert.Throws<FormatException>(() => m_Equips.ApplyHeroEquipUpdate(broken));
            Assert.AreEqual(1, m_Heroes.GetHero(8).idTable.Count);
            Assert.IsNull(m_Equips.GetEquip(6));
        }

        [Test]
        public void AnEmptySelectionSendsNothingAndShowsTheTip()
        {
            List<string> tips = new List<string>();
            Action<NexilEngine.GameObject, string> savedTip = UIManager.Instance.showTipText;
            UIManager.Instance.showTipText = (tip, text) => tips.Add(text);
            TestPrefabs.Register(UIManager.TipPath, TestPrefabs.New("Tip"));
            RecordingReceiver receiver = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(EquipAnswerKeys.ShardBatchRequest, receiver);
            try
            {
                m_Equips.RequestShardBatch();
                Assert.IsEmpty(receiver.executed);
                CollectionAssert.AreEqual(new[] { TextManager.Instance.GetText(EquipManager.NothingSelectedText) }, tips);
                m_Equips.selectedShardIds.Add(12);
                m_Equips.RequestShardBatch();
            }
            finally
            {
                UIManager.Instance.showTipText = savedTip;
                NotificationCenter.Instance.RemoveReceiver(EquipAnswerKeys.ShardBatchRequest);
                UIManager.Instance.CloseWaitingWindow();
            }
            Assert.AreEqual(1, receiver.executed.Count);
            Assert.AreSame(m_Equips.selectedShardIds, receiver.executed[0].GetParam(EquipAnswerKeys.ShardList));
            Assert.AreEqual(1, m_Equips.selectedShardIds.Count);
        }
    }
}
