using NexilEngine;

// The items a character wears, one per slot kind, shown on the matching
// mount points among its children in the template's colour.
public class LootEquipment : MonoBehaviour
{
    public const string NoSlotWarning = "The item cannot be equipped: ";
    public const string NoSlotWarningEnd = " fits no slot";
    public const string NoTemplateWarning = "The item has no template in any catalog: ";

    private const int kSlotCount = 8;

    private LootItem[] m_Equipped;
    private LootMountPoint[] m_Mounts;

    // None before the first item is equipped; entry k - 1 holds slot kind k.
    public LootItem[] equipped
    {
        get { return m_Equipped; }
    }

    // Puts the item into the slot and shows its model; returns what the slot
    // held before, or the item itself when it does not fit.
    public LootItem Replace(LootSlotKind slot, LootItem item)
    {
        LootTemplate t = item != null ? item.template : null;
        if (slot == LootSlotKind.None)
        {
            if (item != null)
                Debug.LogWarning(NoSlotWarning + item.displayName + NoSlotWarningEnd);
            return item;
        }
        if (t != null && t.slotKind != slot)
            return item;
        if (m_Equipped == null)
            m_Equipped = new LootItem[kSlotCount];
        int index = (int)slot - 1;
        if (index >= m_Equipped.Length)
            return item;
        LootItem previous = m_Equipped[index];
        m_Equipped[index] = item;
        if (m_Mounts == null)
            m_Mounts = GetComponentsInChildren<LootMountPoint>();
        foreach (LootMountPoint mount in m_Mounts)
        {
            if (mount.slotKind != slot)
                continue;
            GameObject shown = mount.Attach(t != null ? t.mountPrefab : null);
            Renderer r = shown != null && t != null ? shown.GetComponent<Renderer>() : null;
            if (r != null)
                r.material.color = t.tint;
        }
        return previous;
    }

    public LootItem Equip(LootItem item)
    {
        if (item == null)
            return null;
        LootTemplate t = item.template;
        if (t == null)
        {
            Debug.LogWarning(NoTemplateWarning + item.itemId);
            return item;
        }
        return Replace(t.slotKind, item);
    }

    public LootItem Unequip(LootItem item)
    {
        if (item == null || item.template == null)
            return item;
        return Replace(item.template.slotKind, null);
    }

    public LootItem UnequipSlot(LootSlotKind slot)
    {
        return Replace(slot, null);
    }

    public bool HasItem(LootItem item)
    {
        if (m_Equipped == null)
            return false;
        foreach (LootItem e in m_Equipped)
        {
            if (e == item)
                return true;
        }
        return false;
    }

    public bool HasSlotFilled(LootSlotKind slot)
    {
        if (m_Equipped == null)
            return false;
        foreach (LootItem e in m_Equipped)
        {
            if (e != null && e.template != null && e.template.slotKind == slot)
                return true;
        }
        return false;
    }

    public LootItem GetItem(LootSlotKind slot)
    {
        int index = (int)slot - 1;
        if (slot == LootSlotKind.None || m_Equipped == null || index >= m_Equipped.Length || index < 0)
            return null;
        return m_Equipped[index];
    }
}
