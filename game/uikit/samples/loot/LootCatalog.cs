using System.Collections.Generic;
using NexilEngine;

// A catalog of loot templates under one id, and the lookup of templates by
// item id across every catalog of the loaded scenes.
public class LootCatalog : MonoBehaviour
{
    public List<LootTemplate> templates = new List<LootTemplate>();
    public UIAtlas catalogAtlas;
    public int catalogId;

    public static LootCatalog[] catalogs = new LootCatalog[0];
    // Set again whenever a catalog is enabled or disabled.
    public static bool catalogsDirty = true;

    // Every catalog of the loaded scenes, searched again after a change.
    public static LootCatalog[] All
    {
        get
        {
            if (catalogsDirty)
            {
                catalogsDirty = false;
                Object[] found = FindObjectsOfType(typeof(LootCatalog));
                catalogs = new LootCatalog[found.Length];
                for (int i = 0; i < found.Length; ++i)
                    catalogs[i] = (LootCatalog)found[i];
            }
            return catalogs;
        }
    }

    protected void OnEnable()
    {
        catalogsDirty = true;
    }

    protected void OnDisable()
    {
        catalogsDirty = true;
    }

    public LootTemplate GetLocal(int localId)
    {
        for (int i = 0; i < templates.Count; ++i)
        {
            if (templates[i].localId == localId)
                return templates[i];
        }
        return null;
    }

    public static LootCatalog GetCatalog(int id)
    {
        LootCatalog[] all = All;
        for (int i = 0; i < all.Length; ++i)
        {
            if (all[i] != null && all[i].catalogId == id)
                return all[i];
        }
        return null;
    }

    public static LootTemplate FindById(int itemId)
    {
        LootCatalog catalog = GetCatalog(itemId >> 16);
        return catalog != null ? catalog.GetLocal(itemId & 0xFFFF) : null;
    }

    public static LootTemplate FindByName(string displayName)
    {
        foreach (LootCatalog catalog in All)
        {
            if (catalog == null)
                continue;
            foreach (LootTemplate t in catalog.templates)
            {
                if (string.Equals(t.displayName, displayName, System.StringComparison.Ordinal))
                    return t;
            }
        }
        return null;
    }

    // -1 when no catalog holds the template.
    public static int ItemIdOf(LootTemplate template)
    {
        foreach (LootCatalog catalog in All)
        {
            if (catalog != null && catalog.templates.Contains(template))
                return (catalog.catalogId << 16) | template.localId;
        }
        return -1;
    }
}
