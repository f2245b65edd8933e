using System.Collections.Generic;
using System.Globalization;

// The heroes' equipment attributes (group 3): every worn piece's base and
// bonus tables, then the set bonuses for two, three and four pieces of a set.
public partial class EquipManager
{
    public const int EquipGroup = 3;
    private const string kNoSetLog = "Equipment set without a record: ";

    public void RecomputeEquipAttributes()
    {
        HeroManager heroes = heroManager ?? ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes == null || equips == null)
            return;
        foreach (long heroId in BagManager.FightingHeroes())
        {
            heroes.ClearHeroAttributeGroup(heroId, EquipGroup);
            HeroItemData hero = heroes.GetHero(heroId);
            if (hero == null || hero.idTable == null)
                continue;
            // Set id -> worn pieces, in order of first appearance.
            List<int> setOrder = new List<int>();
            Dictionary<int, int> setCounts = new Dictionary<int, int>();
            foreach (KeyValuePair<int, long> slot in hero.idTable)
            {
                if (slot.Value == 0 || slot.Key == BagManager.FirstTreasureSlot || slot.Key == BagManager.SecondTreasureSlot)
                    continue;
                EquipItemData piece = GetEquip(slot.Value);
                if (piece == null || piece.configId == 0 || piece.prototype == null)
                    continue;
                AddAll(heroes, heroId, piece.baseAttributes);
                AddAll(heroes, heroId, piece.bonusAttributes);
                int setId = EquipRecordTraits.SetId(piece.prototype);
                if (setId == 0)
                    continue;
                int count;
                if (!setCounts.TryGetValue(setId, out count))
                    setOrder.Add(setId);
                setCounts[setId] = count + 1;
            }
            foreach (int setId in setOrder)
                AddSetBonuses(heroes, heroId, setId, setCounts[setId]);
        }
    }

    private static void AddAll(HeroManager heroes, long heroId, Dictionary<int, float> table)
    {
        if (table == null)
            return;
        foreach (KeyValuePair<int, float> pair in table)
            heroes.AddHeroAttribute(heroId, EquipGroup, pair.Key, pair.Value);
    }

    // An unknown set is logged and gives nothing.
    private static void AddSetBonuses(HeroManager heroes, long heroId, int setId, int count)
    {
        EquipSetPrototype set = PrototypeManager.Instance.GetPrototype<EquipSetPrototype>(setId);
        if (set == null)
        {
            LogUtil.LogError(kNoSetLog + setId.ToString(CultureInfo.InvariantCulture));
            return;
        }
        if (count >= 2)
            AddAll(heroes, heroId, set.twoPieceBonus);
        if (count >= 3)
            AddAll(heroes, heroId, set.threePieceBonus);
        if (count >= 4)
            AddAll(heroes, heroId, set.fourPieceBonus);
    }

    private static void AddAll(HeroManager heroes, long heroId, Dictionary<int, int> table)
    {
        foreach (KeyValuePair<int, int> pair in table)
            heroes.AddHeroAttribute(heroId, EquipGroup, pair.Key, pair.Value);
    }
}
