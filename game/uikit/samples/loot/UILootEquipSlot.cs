// A slot that shows and takes the item of one slot kind of an equipment.
public class UILootEquipSlot : UILootSlot
{
    public LootEquipment equipment;
    public LootSlotKind slotKind = LootSlotKind.Weapon;

    public override LootItem shownSource
    {
        get { return equipment != null ? equipment.GetItem(slotKind) : null; }
    }

    public override LootItem Swap(LootItem item)
    {
        return equipment != null ? equipment.Replace(slotKind, item) : item;
    }
}
