using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Catalogs of loot templates on scene objects, searched afresh by each
    // test.
    public abstract class LootFixture : WidgetFixture
    {
        [SetUp]
        public void ForgetTheCatalogs()
        {
            LootCatalog.catalogsDirty = true;
            UILootSlot.carried = null;
        }

        [TearDown]
        public void ForgetTheCatalogsAgain()
        {
            LootCatalog.catalogsDirty = true;
            UILootSlot.carried = null;
        }

        protected LootCatalog NewCatalog(int id, params LootTemplate[] templates)
        {
            LootCatalog catalog = NewObject("catalog " + id).AddComponent<LootCatalog>();
            catalog.catalogId = id;
            catalog.templates.AddRange(templates);
            return catalog;
        }

        protected static LootTemplate Template(string name, int localId, LootSlotKind slot, params InvStat[] stats)
        {
            LootTemplate t = new LootTemplate();
            t.displayName = name;
            t.localId = localId;
            t.slotKind = slot;
            t.stats.AddRange(stats);
            return t;
        }

        protected static InvStat Stat(InvStatKind kind, int amount, InvStatBonus bonus = InvStatBonus.Added)
        {
            return new InvStat { statKind = kind, amount = amount, bonusKind = bonus };
        }
    }

    [TestFixture]
    public class LootDataTests : LootFixture
    {
        [Test]
        public void FindById_LooksInTheCatalogOfTheHighBits_ForTheLocalIdOfTheLowBits()
        {
            LootTemplate inTwo = Template("two's", 7, LootSlotKind.Ring);
            LootTemplate inThree = Template("three's", 7, LootSlotKind.Ring);
            NewCatalog(2, inTwo);
            NewCatalog(3, Template("other", 6, LootSlotKind.Ring), inThree);

            Assert.AreSame(inThree, LootCatalog.FindById((3 << 16) | 7));
            Assert.AreSame(inTwo, LootCatalog.FindById((2 << 16) | 7));
            Assert.IsNull(LootCatalog.FindById((3 << 16) | 8));
            Assert.IsNull(LootCatalog.FindById((4 << 16) | 7));
            Assert.AreEqual((3 << 16) | 7, LootCatalog.ItemIdOf(inThree));
            Assert.AreEqual(-1, LootCatalog.ItemIdOf(Template("loose", 1, LootSlotKind.Ring)));
            Assert.AreSame(inTwo, LootCatalog.FindByName("two's"));
            Assert.IsNull(LootCatalog.FindByName("Two's"), "names compare exactly");
        }

        [Test]
        public void ACatalogEnabledLater_IsFoundByTheNextSearch()
        {
            NewCatalog(5, Template("sword", 1, LootSlotKind.Weapon));
            Assert.AreEqual(1, LootCatalog.All.Length);
            Assert.IsNull(LootCatalog.FindById((6 << 16) | 1));

            NewCatalog(6, Template("axe", 1, LootSlotKind.Weapon));

            Assert.IsTrue(LootCatalog.catalogsDirty);
            Assert.AreEqual("axe", LootCatalog.FindById((6 << 16) | 1).displayName);
            Assert.AreEqual(2, LootCatalog.All.Length);
        }

        [Test]
        public void AnItem_ResolvesItsTemplateOnce_AndNamesItByQuality()
        {
            LootTemplate sword = Template("Sword", 1, LootSlotKind.Weapon);
            LootCatalog catalog = NewCatalog(1, sword);
            LootItem item = new LootItem((1 << 16) | 1);

            Assert.AreSame(sword, item.template);
            catalog.templates.Clear();
            Assert.AreSame(sword, item.template, "kept after the catalog lost it");
            Assert.AreEqual("Sturdy Sword", item.displayName);
            Assert.IsNull(new LootItem(99).displayName);
        }

        [TestCase(LootQuality.Sturdy, 50, 1f)]
        [TestCase(LootQuality.Sturdy, 25, 0.375f)]
        [TestCase(LootQuality.Legendary, 50, 3f)]
        [TestCase(LootQuality.Cursed, 50, -1f)]
        [TestCase(LootQuality.Broken, 50, 0f)]
        [TestCase((LootQuality)12, 50, 0f)]
        [TestCase((LootQuality)(-1), 50, 0f)]
        public void TheStatFactor_IsTheQualitysMultiplier_TimesHalfwayBetweenTheLevelShareAndItsSquare(
            LootQuality quality, int level, float factor)
        {
            LootItem item = new LootItem(0) { quality = quality, level = level };

            Assert.AreEqual(factor, item.statFactor, 1e-6f);
        }

        [Test]
        public void TheTint_FollowsTheQualityTable()
        {
            Assert.AreEqual(new Color(1f, 0f, 0f, 1f), new LootItem(0) { quality = LootQuality.Cursed }.tint);
            Color polished = new LootItem(0) { quality = LootQuality.Polished }.tint;
            Assert.AreEqual(0xE0 / 255f, polished.r, 1e-6f);
            Assert.AreEqual(1f, polished.g, 1e-6f);
            Assert.AreEqual(0xBE / 255f, polished.b, 1e-6f);
            Assert.AreEqual(Color.white, new LootItem(0) { quality = (LootQuality)40 }.tint);
        }

        [Test]
        public void CalculateStats_ScalesAndRounds_MergesEqualKinds_DropsZeros_AndSortsArmorFirst()
        {
            LootTemplate t = Template("Shield", 1, LootSlotKind.Shield,
                                      Stat(InvStatKind.Strength, 5), Stat(InvStatKind.Damage, 4),
                                      Stat(InvStatKind.Strength, 3), Stat(InvStatKind.Armor, 1),
                                      Stat(InvStatKind.Armor, 10, InvStatBonus.Percent));
            // Factor 0.375: 5 → 1.875 → 2, 4 → 1.5 → 2 (halves to even),
            // 3 → 1.125 → 1, 1 → 0.375 → 0 (dropped), 10% → 3.75 → 4.
            LootItem item = new LootItem(0, t) { level = 25 };

            List<InvStat> stats = item.CalculateStats();

            Assert.AreEqual(3, stats.Count);
            Assert.AreEqual(InvStatKind.Armor, stats[0].statKind);
            Assert.AreEqual(InvStatBonus.Percent, stats[0].bonusKind);
            Assert.AreEqual(4, stats[0].amount);
            Assert.AreEqual(InvStatKind.Damage, stats[1].statKind);
            Assert.AreEqual(2, stats[1].amount);
            Assert.AreEqual(InvStatKind.Strength, stats[2].statKind);
            Assert.AreEqual(3, stats[2].amount, "2 and 1 merged");
            Assert.AreEqual(5, t.stats[0].amount, "the template's own stats unchanged");
            Assert.IsEmpty(new LootItem(12345).CalculateStats());
        }

        [Test]
        public void TheTwoOrderings_RankTheirFirstKindsFirst_LossesAfterGains_PercentagesAfterFlat()
        {
            InvStat strength = Stat(InvStatKind.Strength, 1);
            InvStat damage = Stat(InvStatKind.Damage, 1);
            InvStat armor = Stat(InvStatKind.Armor, 1);
            InvStat armorLoss = Stat(InvStatKind.Armor, -1);
            InvStat armorPercent = Stat(InvStatKind.Armor, 1, InvStatBonus.Percent);
            InvStat mana = Stat(InvStatKind.Mana, 1);

            List<InvStat> stats = new List<InvStat> { mana, armorLoss, strength, damage, armorPercent, armor };
            stats.Sort(InvStat.CompareKind6First);
            CollectionAssert.AreEqual(new[] { armor, armorPercent, armorLoss, damage, strength, mana }, stats);

            stats.Sort(InvStat.CompareKind4First);
            CollectionAssert.AreEqual(new[] { damage, armor, armorPercent, armorLoss, strength, mana }, stats);
            Assert.AreEqual(0, InvStat.CompareKind6First(armor, Stat(InvStatKind.Armor, 9)));
        }

        [Test]
        public void KindNamesAndDescriptions_CoverTheNineKinds()
        {
            Assert.AreEqual("Armor", InvStat.KindName(InvStatKind.Armor));
            for (int k = 0; k <= 8; ++k)
                Assert.IsNotEmpty(InvStat.Describe((InvStatKind)k));
            Assert.IsNull(InvStat.Describe((InvStatKind)9));
        }
    }

    [TestFixture]
    public class LootEquipmentTests : LootFixture
    {
        private GameObject m_Model;

        [SetUp]
        public void MakeTheModel()
        {
            m_Model = NewObject("model");
        }

        private LootEquipment NewEquipment(out LootMountPoint hand)
        {
            GameObject body = NewObject("body");
            hand = NewChild(body, "hand").AddComponent<LootMountPoint>();
            hand.slotKind = LootSlotKind.Weapon;
            return body.AddComponent<LootEquipment>();
        }

        [Test]
        public void AnItemOfAnotherSlotKind_ComesBack_AndTheSlotStaysAsItWas()
        {
            LootMountPoint hand;
            LootEquipment equipment = NewEquipment(out hand);
            LootItem sword = new LootItem(1, Template("Sword", 1, LootSlotKind.Weapon));
            LootItem ring = new LootItem(2, Template("Ring", 2, LootSlotKind.Ring));
            Assert.IsNull(equipment.Equip(sword));

            Assert.AreSame(ring, equipment.Replace(LootSlotKind.Weapon, ring));

            Assert.AreSame(sword, equipment.GetItem(LootSlotKind.Weapon));
            Assert.IsTrue(equipment.HasItem(sword));
            Assert.IsFalse(equipment.HasItem(ring));
            Assert.IsTrue(equipment.HasSlotFilled(LootSlotKind.Weapon));
            Assert.IsFalse(equipment.HasSlotFilled(LootSlotKind.Ring));
            Assert.IsNull(equipment.GetItem((LootSlotKind)9));
            Assert.IsNull(equipment.GetItem(LootSlotKind.None));
        }

        [Test]
        public void EquippingShowsTheModelOnTheMountPoint_AndUnequippingTheSlotTakesItAway()
        {
            LootMountPoint hand;
            LootEquipment equipment = NewEquipment(out hand);
            LootTemplate t = Template("Sword", 1, LootSlotKind.Weapon);
            t.mountPrefab = m_Model;
            LootItem sword = new LootItem(1, t);
            LootItem second = new LootItem(1, t);

            equipment.Equip(sword);
            GameObject shown = hand.shownInstance;
            Assert.IsNotNull(shown);
            Assert.AreSame(hand.transform, shown.transform.parent);
            Assert.AreEqual(Vector3.zero, shown.transform.localPosition);

            Assert.AreSame(sword, equipment.Equip(second), "the same prefab again");
            Assert.AreSame(shown, hand.shownInstance, "keeps the first copy");

            Assert.AreSame(second, equipment.UnequipSlot(LootSlotKind.Weapon));
            Assert.IsNull(hand.shownInstance);
            RunFrame(0.02f);
            Assert.IsTrue(shown == null, "the copy destroyed");
        }

        [Test]
        public void ItemsWithoutASlotOrATemplate_AreLoggedAndHandedBack()
        {
            LootMountPoint hand;
            LootEquipment equipment = NewEquipment(out hand);
            LootItem charm = new LootItem(3, Template("Charm", 3, LootSlotKind.None));
            LootItem unknown = new LootItem(77);

            Assert.AreSame(charm, equipment.Equip(charm));
            Assert.AreSame(unknown, equipment.Equip(unknown));
            Assert.AreSame(unknown, equipment.Unequip(unknown));

            Assert.AreEqual(1, TestLog.CountContaining(LootEquipment.NoSlotWarning, TestLog.Warning));
            Assert.AreEqual(1, TestLog.CountContaining(LootEquipment.NoTemplateWarning + "77", TestLog.Warning));
            Assert.IsNull(equipment.equipped, "nothing was made");
        }

        [Test]
        public void EquipOnStart_EquipsTheListedItems_WarnsOfUnknownOnes_AndRemovesItself()
        {
            NewCatalog(1, Template("Sword", 2, LootSlotKind.Weapon), Template("Boots", 3, LootSlotKind.Boots));
            GameObject hero = NewObject("hero");
            UILootEquipOnStart start = hero.AddComponent<UILootEquipOnStart>();
            start.itemIds = new[] { (1 << 16) | 2, (1 << 16) | 3, 42 };

            RunFrame(0.02f);

            LootEquipment equipment = hero.GetComponent<LootEquipment>();
            Assert.AreEqual("Sword", equipment.GetItem(LootSlotKind.Weapon).template.displayName);
            LootItem boots = equipment.GetItem(LootSlotKind.Boots);
            Assert.That(boots.level, Is.InRange(1, 50));
            Assert.That((int)boots.quality, Is.InRange(0, 11));
            Assert.AreEqual(1, TestLog.CountContaining(UILootEquipOnStart.UnknownItemWarning + "42", TestLog.Warning));
            Assert.IsTrue(hero.GetComponent<UILootEquipOnStart>() == null);
        }

        [Test]
        public void EquipOnStart_WithoutIds_AddsNoEquipment_AndStillRemovesItself()
        {
            GameObject hero = NewObject("hero");
            hero.AddComponent<UILootEquipOnStart>().itemIds = new int[0];

            RunFrame(0.02f);

            Assert.IsNull(hero.GetComponent<LootEquipment>());
            Assert.IsTrue(hero.GetComponent<UILootEquipOnStart>() == null);
        }

        [Test]
        public void ARandomEquipOnClick_TakesATemplateOfTheFirstCatalog()
        {
            NewCatalog(1, Template("Sword", 0, LootSlotKind.Weapon));
            LootMountPoint hand;
            LootEquipment equipment = NewEquipment(out hand);
            GameObject button = NewObject("button");
            button.AddComponent<UILootRandomEquip>().targetEquipment = equipment;

            button.SendMessage("OnClick");

            Assert.AreEqual("Sword", equipment.GetItem(LootSlotKind.Weapon).template.displayName);
        }
    }
}
