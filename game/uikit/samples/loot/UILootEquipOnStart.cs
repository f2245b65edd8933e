using NexilEngine;

// Equips its object with the listed items once, each of a random quality
// and level, then removes itself.
public class UILootEquipOnStart : MonoBehaviour
{
    public const string UnknownItemWarning = "No catalog holds the item ";

    private const int kQualityCount = 12;

    public int[] itemIds;

    protected void Start()
    {
        if (itemIds != null && itemIds.Length > 0)
        {
            LootEquipment equipment = UITools.FindOrAdd<LootEquipment>(gameObject);
            foreach (int id in itemIds)
            {
                LootTemplate t = LootCatalog.FindById(id);
                if (t == null)
                {
                    Debug.LogWarning(UnknownItemWarning + id);
                    continue;
                }
                equipment.Equip(RandomItem(id, t));
            }
        }
        Destroy(this);
    }

    // An item of the template of a random quality and a level in its range.
    public static LootItem RandomItem(int id, LootTemplate t)
    {
        LootItem item = new LootItem(id, t);
        item.quality = (LootQuality)Random.Range(0, kQualityCount);
        item.level = UITools.RandomInclusive(t.minLevel, t.maxLevel);
        return item;
    }
}
