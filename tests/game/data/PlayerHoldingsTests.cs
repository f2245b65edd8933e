using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    // GameUtil's owned counts answered by the running hero, bag, fragment
    // and equipment managers: the real holdings, not a stand-in.
    [TestFixture]
    public class PlayerHoldingsTests
    {
        private const int Potion = 11400101;
        private const int Scroll = 11400102;
        private const int Crown = 11410101;
        private const int Sword = 11410102;
        private const int CrownPiece = 11430101;
        private const int OtherPiece = 11430102;
        private const int Helm = 12011001;
        private const int Boots = 12011002;
        private const int HeroRecord = 10019001;

        private PlayerModelWorld m_World;
        private BagManager m_Bag;
        private EquipManager m_Equips;
        private FeatureManager503 m_Fragments;

        [SetUp]
        public void StartTheManagers()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("PropsPrototype", "Id=\"" + Potion + "\" PropsParam=\"2\"",
                                       "Id=\"" + Scroll + "\" PropsParam=\"1\"");
            PlayerModelWorld.LoadTable("TalismanPrototype", "Id=\"" + Crown + "\" Grade=\"5\" ParamC=\"1\" TalismanParam=\"1\"",
                                       "Id=\"" + Sword + "\" Grade=\"4\" ParamC=\"1\" TalismanParam=\"1\"");
            PlayerModelWorld.LoadTable("TreasureDebrisPrototype",
                                       "Id=\"" + CrownPiece + "\" TreasureId=\"" + Crown + "\" Indexed=\"1\"",
                                       "Id=\"" + OtherPiece + "\" TreasureId=\"" + Crown + "\" Indexed=\"1\"");
            PlayerModelWorld.LoadTable("EquipPrototype", "Id=\"" + Helm + "\" Grade=\"2\" ParamC=\"1000101\"",
                                       "Id=\"" + Boots + "\" Grade=\"2\" ParamC=\"1000101\"");
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(HeroRecord, "Grade", "2", "AltKey", "1"));
            PlayerModelHooks.Roster = new StandInRoster();
            PlayerGoods.Holdings = null;
            new HeroManager().Start();
            m_Bag = new BagManager();
            m_Bag.Start();
            m_Equips = new EquipManager();
            m_Equips.Start();
            m_Fragments = new FeatureManager503();
            m_Fragments.Start();
        }

        [TearDown]
        public void ReleaseThem()
        {
            ManagerRegistry.Instance.RemoveAll();
            PlayerGoods.Holdings = null;
            PlayerModelHooks.Roster = null;
            m_World.Dispose();
        }

        [Test]
        public void OwnedCounts_AreWhatTheBagTheFragmentsAndTheEquipmentHold()
        {
            m_Bag.SetPropsCount(Potion, 7);
            m_Bag.AddTreasure(1, new TreasureItemData(1, 0, 0, Crown, 0, null, null, 0));
            m_Bag.AddTreasure(2, new TreasureItemData(2, 0, 55, Crown, 0, null, null, 0));
            m_Fragments.UpdateDebris(new TreasureDebrisItemData(CrownPiece, 4));
            m_Equips.AddEquip(10, new EquipItemData(10, 1, false, Helm, null, null, null, 0, 0));
            m_Equips.AddEquip(11, new EquipItemData(11, 1, true, Helm, null, null, null, 55, 0));

            Assert.IsInstanceOf<PlayerHoldings>(PlayerGoods.Holdings, "the hero manager installed the real holdings");
            Assert.AreEqual(7, GameUtil.GetOwnedCount(Potion));
            Assert.AreEqual(0, GameUtil.GetOwnedCount(Scroll), "none held");
            Assert.AreEqual(2, GameUtil.GetOwnedCount(Crown), "worn or not");
            Assert.AreEqual(0, GameUtil.GetOwnedCount(Sword));
            Assert.AreEqual(4, GameUtil.GetOwnedCount(CrownPiece));
            Assert.AreEqual(0, GameUtil.GetOwnedCount(OtherPiece));
            Assert.AreEqual(2, GameUtil.GetOwnedCount(Helm));
            Assert.AreEqual(0, GameUtil.GetOwnedCount(Boots));

            // The counts follow the managers' changes, and a stopped manager holds nothing.
            m_Bag.SetPropsCount(Potion, 3);
            Assert.AreEqual(3, GameUtil.GetOwnedCount(Potion));
            ManagerRegistry.Instance.RemoveManager(m_Equips);
            Assert.AreEqual(0, GameUtil.GetOwnedCount(Helm));
        }
    }
}
