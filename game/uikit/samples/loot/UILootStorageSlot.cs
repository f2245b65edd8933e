// A slot that shows and takes one entry of a storage grid.
public class UILootStorageSlot : UILootSlot
{
    public UILootStorage storage;
    public int slotIndex;

    public override LootItem shownSource
    {
        get { return storage != null ? storage.GetItem(slotIndex) : null; }
    }

    public override LootItem Swap(LootItem item)
    {
        return storage != null ? storage.Replace(slotIndex, item) : item;
    }
}
