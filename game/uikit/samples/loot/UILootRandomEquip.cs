using NexilEngine;

// Equips a random item of the first catalog when clicked.
public class UILootRandomEquip : MonoBehaviour
{
    public LootEquipment targetEquipment;

    protected void OnClick()
    {
        if (targetEquipment == null)
            return;
        LootCatalog[] all = LootCatalog.All;
        if (all.Length == 0 || all[0].templates.Count == 0)
            return;
        LootCatalog catalog = all[0];
        int i = Random.Range(0, catalog.templates.Count);
        targetEquipment.Equip(UILootEquipOnStart.RandomItem(i, catalog.templates[i]));
    }
}
