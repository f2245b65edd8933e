using System.Collections.Generic;
using NexilEngine;

// One kind of loot of a catalog: its name, base stats, icon, the model shown
// when it is equipped, the slot it fits and the levels its items come in.
[System.Serializable]
public class LootTemplate
{
    public string displayName;
    // Shown in the tooltip when not empty.
    public string description;
    public List<InvStat> stats = new List<InvStat>();
    public GameObject mountPrefab;
    public UIAtlas iconAtlas;
    public string iconSprite = string.Empty;
    // Within its catalog; 16 bits are used.
    public int localId;
    public LootSlotKind slotKind = LootSlotKind.None;
    public int minLevel = 1;
    public int maxLevel = 50;
    // The colour of the mounted model.
    public Color tint = Color.white;
}
