using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class LootSlotTests : LootFixture
    {
        private RecordingSoundOutput m_Output;
        private Object m_Pick;
        private Object m_Place;
        private Object m_Refuse;

        [SetUp]
        public void InstallTheSounds()
        {
            UITools.ResetSoundCaches();
            m_Output = new RecordingSoundOutput();
            UIKitHooks.soundOutput = m_Output;
            NewObject("listener").AddComponent<FakeListener>();
            m_Pick = NewObject("pick");
            m_Place = NewObject("place");
            m_Refuse = NewObject("refuse");
        }

        [TearDown]
        public void RemoveTheSounds()
        {
            UIKitHooks.soundOutput = null;
            UITools.ResetSoundCaches();
        }

        private string LastSound()
        {
            return m_Output.plays.Count > 0 ? ((Object)m_Output.plays[m_Output.plays.Count - 1].clip).name : "none";
        }

        private T WithSounds<T>(T slot) where T : UILootSlot
        {
            slot.pickSound = m_Pick;
            slot.placeSound = m_Place;
            slot.refuseSound = m_Refuse;
            return slot;
        }

        private UILootEquipSlot NewEquipSlot(LootSlotKind kind, out LootEquipment equipment)
        {
            equipment = NewObject("hero").AddComponent<LootEquipment>();
            UILootEquipSlot slot = WithSounds(NewObject("equip slot").AddComponent<UILootEquipSlot>());
            slot.equipment = equipment;
            slot.slotKind = kind;
            return slot;
        }

        private UILootStorageSlot NewStorageSlot(UILootStorage storage, int index)
        {
            UILootStorageSlot slot = WithSounds(NewObject("storage slot " + index).AddComponent<UILootStorageSlot>());
            slot.storage = storage;
            slot.slotIndex = index;
            return slot;
        }

        private LootItem Item(string name, LootSlotKind kind)
        {
            return new LootItem(0, Template(name, 0, kind));
        }

        [Test]
        public void DroppingAnItemOfAnotherKindOnAnEquipSlot_KeepsItCarried_WithTheRefusal()
        {
            LootEquipment equipment;
            UILootEquipSlot slot = NewEquipSlot(LootSlotKind.Weapon, out equipment);
            LootItem ring = Item("Ring", LootSlotKind.Ring);
            UILootSlot.carried = ring;

            slot.gameObject.SendMessage("OnDrop", m_Pick);

            Assert.AreSame(ring, UILootSlot.carried);
            Assert.AreEqual("refuse", LastSound());
            Assert.IsNull(equipment.GetItem(LootSlotKind.Weapon));
        }

        [Test]
        public void DroppingOnAnEmptyStorageSlot_PlacesIt_AndOnAFullOneSwaps()
        {
            UILootStorage storage = NewObject("storage").AddComponent<UILootStorage>();
            UILootStorageSlot slot = NewStorageSlot(storage, 2);
            LootItem sword = Item("Sword", LootSlotKind.Weapon);
            LootItem axe = Item("Axe", LootSlotKind.Weapon);

            UILootSlot.carried = sword;
            slot.gameObject.SendMessage("OnDrop", m_Pick);
            Assert.IsNull(UILootSlot.carried);
            Assert.AreEqual("place", LastSound());
            Assert.AreSame(sword, storage.GetItem(2));

            UILootSlot.carried = axe;
            slot.gameObject.SendMessage("OnDrop", m_Pick);
            Assert.AreSame(sword, UILootSlot.carried, "the slot's item goes to the cursor");
            Assert.AreEqual("pick", LastSound());
            Assert.AreSame(axe, storage.GetItem(2));
        }

        [Test]
        public void AClickWhileCarrying_IsADrop_AndAClickOnAFullSlotPicksItUp()
        {
            UILootStorage storage = NewObject("storage").AddComponent<UILootStorage>();
            UILootStorageSlot slot = NewStorageSlot(storage, 0);
            LootItem sword = Item("Sword", LootSlotKind.Weapon);
            UILootSlot.carried = sword;

            slot.gameObject.SendMessage("OnClick");
            Assert.IsNull(UILootSlot.carried);
            Assert.AreEqual("place", LastSound());

            RunFrame(0.02f);
            Assert.AreSame(sword, slot.shownItem, "the slot shows it from its next update");
            slot.gameObject.SendMessage("OnClick");
            Assert.AreSame(sword, UILootSlot.carried);
            Assert.AreEqual("pick", LastSound());
            Assert.IsNull(storage.GetItem(0));
        }

        [Test]
        public void ADragPicksUpOnlyWhenNothingIsCarried_AndCancelsTheClick()
        {
            UILootStorage storage = NewObject("storage").AddComponent<UILootStorage>();
            UILootStorageSlot slot = NewStorageSlot(storage, 0);
            LootItem sword = Item("Sword", LootSlotKind.Weapon);
            storage.Replace(0, sword);
            RunFrame(0.02f);
            UICamera.activePointer = new MouseOrTouch();
            try
            {
                UILootSlot.carried = Item("Axe", LootSlotKind.Weapon);
                slot.gameObject.SendMessage("OnDrag", Vector2.one);
                Assert.AreSame(sword, storage.GetItem(0), "something is carried already");

                UILootSlot.carried = null;
                slot.gameObject.SendMessage("OnDrag", Vector2.one);
                Assert.AreSame(sword, UILootSlot.carried);
                Assert.AreEqual(UICamera.UIClickMode.IfNotMoved, UICamera.activePointer.clickMode);
            }
            finally
            {
                UICamera.activePointer = null;
            }
        }

        [Test]
        public void TheSlotShowsItsItem_NameTintAndIcon_AndItsOwnTextWhenEmpty()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UILootStorage storage = panel.gameObject.AddComponent<UILootStorage>();
            UILootStorageSlot slot = NewStorageSlot(storage, 0);
            slot.transform.parent = panel.transform;
            slot.iconWidget = NewSprite(slot.gameObject, "white", 1f, 1f, Vector3.zero);
            slot.backgroundWidget = NewSprite(slot.gameObject, "tile", 1f, 1f, Vector3.zero);
            UITextWidget label = NewChild(slot.gameObject, "label").AddComponent<UITextWidget>();
            label.text = "Empty";
            slot.nameLabel = label;
            LootTemplate t = Template("Sword", 0, LootSlotKind.Weapon);
            t.iconAtlas = atlas;
            t.iconSprite = "framed";
            LootItem sword = new LootItem(0, t) { quality = LootQuality.Cursed };

            storage.Replace(0, sword);
            RunFrame(0.02f);
            Assert.AreEqual("Cursed Sword", label.text);
            Assert.AreEqual("framed", slot.iconWidget.spriteName);
            Assert.IsTrue(slot.iconWidget.enabled);
            Assert.AreEqual(16f, slot.iconWidget.transform.localScale.x, "pixel-perfect");
            Assert.AreEqual(Color.red, slot.backgroundWidget.color);

            storage.Replace(0, null);
            RunFrame(0.02f);
            Assert.AreEqual("Empty", label.text);
            Assert.IsFalse(slot.iconWidget.enabled);
            Assert.AreEqual(Color.white, slot.backgroundWidget.color);
        }

        [Test]
        public void TheTooltipText_HoldsTheColouredName_TheLevelAndSlot_EachStat_AndTheDescription()
        {
            LootTemplate t = Template("Shield", 0, LootSlotKind.Shield, Stat(InvStatKind.Armor, 10, InvStatBonus.Percent),
                                      Stat(InvStatKind.Agility, -4));
            t.description = "Heavy.";
            LootItem item = new LootItem(0, t) { level = 50, quality = LootQuality.Sturdy };

            string text = UILootSlot.TooltipText(item, t);

            StringAssert.StartsWith("[FFFFFF]Sturdy Shield[-]\nLevel 50 Shield\n", text);
            StringAssert.Contains("+10%[-] Armor\n", text);
            StringAssert.Contains("[FF0000]-4[-] Agility\n", text);
            StringAssert.EndsWith("Heavy.", text);
            Assert.Less(text.IndexOf("Armor"), text.IndexOf("Agility"), "in the stats' order");
        }

        [Test]
        public void AStorageOfCapacity5In4Columns_MakesFiveSlotsInTwoRows_AndSizesItsBackground()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            GameObject template = NewObject("slot template");
            template.AddComponent<UILootStorageSlot>();
            UILootStorage storage = NewChild(panel.gameObject, "storage").AddComponent<UILootStorage>();
            storage.slotTemplate = template;
            storage.capacity = 5;
            storage.columns = 4;
            storage.rows = 4;
            storage.backgroundWidget = NewSprite(storage.gameObject, "white", 1f, 1f, Vector3.zero);

            RunFrame(0.02f);

            UILootStorageSlot[] slots = storage.GetComponentsInChildren<UILootStorageSlot>();
            Assert.AreEqual(5, slots.Length);
            for (int k = 0; k < 5; ++k)
            {
                Assert.AreSame(storage, slots[k].storage);
                Assert.AreEqual(k, slots[k].slotIndex);
            }
            Assert.AreEqual(new Vector3(10f + 3.5f * 128f, -10f - 0.5f * 128f, 0f), slots[3].transform.localPosition);
            Assert.AreEqual(new Vector3(10f + 0.5f * 128f, -10f - 1.5f * 128f, 0f), slots[4].transform.localPosition);
            Vector3 background = storage.backgroundWidget.transform.localScale;
            Assert.AreEqual(20f + 4f * 128f, background.x, "four full columns and both borders");
            Assert.AreEqual(20f + 2f * 128f, background.y, "two full rows and both borders");
            Assert.AreEqual(5, storage.stored.Count);
            Assert.AreSame(storage.stored[0], null);
        }

        [Test]
        public void AnInactiveTemplateKeptInTheStorage_GivesActiveSlots_AndStaysHidden()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UILootStorage storage = NewChild(panel.gameObject, "storage").AddComponent<UILootStorage>();
            GameObject template = NewChild(storage.gameObject, "slot template");
            template.AddComponent<UILootStorageSlot>();
            template.SetActive(false);
            storage.slotTemplate = template;
            storage.capacity = 3;

            RunFrame(0.02f);

            UILootStorageSlot[] shown = storage.GetComponentsInChildren<UILootStorageSlot>();
            Assert.AreEqual(3, shown.Length, "the three slots, not the template");
            foreach (UILootStorageSlot slot in shown)
                Assert.AreNotSame(template, slot.gameObject);
            Assert.IsFalse(template.activeSelf);
        }

        [Test]
        public void TheStorage_ReturnsTheItemBeyondItsCapacity()
        {
            UILootStorage storage = NewObject("storage").AddComponent<UILootStorage>();
            storage.capacity = 2;
            LootItem sword = Item("Sword", LootSlotKind.Weapon);

            Assert.AreSame(sword, storage.Replace(2, sword));
            Assert.IsNull(storage.GetItem(2));
            Assert.IsNull(storage.Replace(1, sword));
            Assert.AreSame(sword, storage.GetItem(1));
        }

        [Test]
        public void TheCursor_ShowsTheCarriedItemsIcon_AndItsOwnSpriteAgainWhenCleared()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            GameObject cursorObject = NewChild(panel.gameObject, "cursor");
            UILootCursor cursor = cursorObject.AddComponent<UILootCursor>();
            UISpriteWidget sprite = NewSprite(cursorObject, "white", 8f, 8f, Vector3.zero);
            RunFrame(0.02f);
            Assert.AreSame(cursor, UILootCursor.activeCursor);
            Assert.AreEqual(UILootCursor.CursorDepth, sprite.depth);

            UILootCursor.Set(atlas, "framed");
            Assert.AreEqual("framed", sprite.spriteName);
            Assert.AreEqual(16f, sprite.transform.localScale.x);

            UILootCursor.Clear();
            Assert.AreEqual("white", sprite.spriteName);

            Object.DestroyImmediate(cursorObject);
            Assert.IsTrue(UILootCursor.activeCursor == null);
            UILootCursor.Set(atlas, "framed");
        }
    }
}
