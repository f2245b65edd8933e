using System.Collections.Generic;
using System.Globalization;

// What the server's player holds (items, the currencies and stamina,
// heroes and their shards, equipment pieces, talismans), taken before an
// answer; after the game has read the answer, every holding the answer
// changed must read the same in the game's own stores (the bag, the
// attribute store, the hero and equipment managers), or the player sees no
// change until the next log-in.
internal sealed class HeldGoods
{
    private readonly SortedDictionary<int, int> m_Items;
    private readonly long m_Coins;
    private readonly long m_Premium;
    private readonly int m_Stamina;
    private readonly HashSet<long> m_Heroes;
    private readonly SortedDictionary<int, int> m_Shards;
    private readonly HashSet<long> m_Pieces;
    private readonly HashSet<long> m_Talismans;

    public HeldGoods(GameWorld.PlayerState player)
    {
        m_Items = new SortedDictionary<int, int>(player.items);
        m_Coins = player.coins;
        m_Premium = player.premium;
        m_Stamina = player.stamina;
        m_Heroes = new HashSet<long>(player.heroes.Keys);
        m_Shards = new SortedDictionary<int, int>(player.heroShards);
        m_Pieces = new HashSet<long>(player.pieces.Keys);
        m_Talismans = new HashSet<long>(player.talismans.Keys);
    }

    // The holdings the server changed since the snapshot that the game's
    // stores do not show as the server now holds them.
    public List<string> Unshown(GameWorld.PlayerState player)
    {
        List<string> faults = new List<string>();
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        foreach (int item in Changed(m_Items, player.items))
        {
            int held = Count(player.items, item);
            int shown = bag != null ? bag.GetPropsCount(item) : 0;
            if (shown != held)
                faults.Add(Fault("item " + Text(item), Count(m_Items, item), held, "the bag", shown));
        }
        Attribute(faults, "coins", PlayerAttributeStore.Coins, m_Coins, player.coins);
        Attribute(faults, "premium", PlayerAttributeStore.Premium, m_Premium, player.premium);
        Attribute(faults, "stamina", PlayerAttributeStore.FirstStamina, m_Stamina, player.stamina);
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        Ids(faults, "hero", m_Heroes, player.heroes.Keys, id => heroes != null && heroes.GetHero(id) != null);
        foreach (int shard in Changed(m_Shards, player.heroShards))
        {
            int held = Count(player.heroShards, shard);
            HeroShardItemData entry;
            int shown = heroes != null && heroes.shards.TryGetValue(shard, out entry) ? entry.count : 0;
            if (shown != held)
                faults.Add(Fault("hero shard " + Text(shard), Count(m_Shards, shard), held, "the hero manager", shown));
        }
        EquipManager equipment = ManagerRegistry.Instance.GetManager<EquipManager>();
        Ids(faults, "piece", m_Pieces, player.pieces.Keys, id => equipment != null && equipment.GetEquip(id) != null);
        Ids(faults, "talisman", m_Talismans, player.talismans.Keys, id => bag != null && bag.GetTreasure(id) != null);
        return faults;
    }

    private static IEnumerable<int> Changed(SortedDictionary<int, int> before, SortedDictionary<int, int> after)
    {
        SortedSet<int> keys = new SortedSet<int>(before.Keys);
        keys.UnionWith(after.Keys);
        foreach (int key in keys)
        {
            if (Count(before, key) != Count(after, key))
                yield return key;
        }
    }

    private static void Attribute(List<string> faults, string what, int attribute, long before, long after)
    {
        if (before == after)
            return;
        long shown;
        string text = PlayerAttributeStore.Instance.GetValue(attribute);
        if (!long.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out shown) || shown != after)
            faults.Add(Fault(what, before, after, "the attribute store", text));
    }

    // Ids the server added that the game lacks, and ids it took away that
    // the game still holds.
    private static void Ids(List<string> faults, string what, HashSet<long> before, IEnumerable<long> after,
                            System.Func<long, bool> shown)
    {
        HashSet<long> now = new HashSet<long>(after);
        foreach (long id in now)
        {
            if (!before.Contains(id) && !shown(id))
                faults.Add("the server gave " + what + " " + Text(id) + ", the game does not hold it");
        }
        foreach (long id in before)
        {
            if (!now.Contains(id) && shown(id))
                faults.Add("the server took " + what + " " + Text(id) + ", the game still holds it");
        }
    }

    private static int Count(SortedDictionary<int, int> counts, int key)
    {
        int count;
        return counts.TryGetValue(key, out count) ? count : 0;
    }

    private static string Fault(string what, object before, object after, string store, object shown)
    {
        return "the server's " + what + " went " + Text(before) + " -> " + Text(after) + ", " + store + " shows " +
               (shown == null ? "nothing" : Text(shown));
    }

    private static string Text(object value)
    {
        return System.Convert.ToString(value, CultureInfo.InvariantCulture);
    }
}
