using System.Collections.Generic;
using NexilEngine;

// A storage grid of the sample inventory: up to its capacity of slots made
// from a template, row by row, and a background sized to the cells.
public class UILootStorage : MonoBehaviour
{
    public GameObject slotTemplate;
    public UIWidget backgroundWidget;
    public int capacity = 8;
    public int rows = 4;
    public int columns = 4;
    // Pixels.
    public int cellSize = 128;
    public int border = 10;

    private readonly List<LootItem> m_Stored = new List<LootItem>();

    // Grown to the capacity with empty entries.
    public List<LootItem> stored
    {
        get
        {
            while (m_Stored.Count < capacity)
                m_Stored.Add(null);
            return m_Stored;
        }
    }

    public LootItem GetItem(int index)
    {
        List<LootItem> list = stored;
        return index >= 0 && index < list.Count ? list[index] : null;
    }

    // Returns the previous entry, or the item itself beyond the capacity.
    public LootItem Replace(int index, LootItem item)
    {
        if (index < 0 || index >= capacity)
            return item;
        List<LootItem> list = stored;
        LootItem previous = list[index];
        list[index] = item;
        return previous;
    }

    protected void Start()
    {
        Bounds b = new Bounds();
        if (slotTemplate != null)
        {
            int k = 0;
            for (int y = 0; y < rows && k < capacity; ++y)
            {
                for (int x = 0; x < columns && k < capacity; ++x)
                {
                    GameObject go = UITools.AddChild(gameObject, slotTemplate);
                    // A template kept in the scene stays hidden; its slots show.
                    go.SetActive(true);
                    go.transform.localPosition = new Vector3(border + (x + 0.5f) * cellSize,
                                                             -border - (y + 0.5f) * cellSize, 0f);
                    UILootStorageSlot slot = go.GetComponent<UILootStorageSlot>();
                    if (slot != null)
                    {
                        slot.storage = this;
                        slot.slotIndex = k;
                    }
                    b.Encapsulate(new Vector3(border * 2f + (x + 1) * cellSize, -border * 2f - (y + 1) * cellSize, 0f));
                    ++k;
                }
            }
        }
        if (backgroundWidget != null)
            backgroundWidget.transform.localScale = b.size;
    }
}
