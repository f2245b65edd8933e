using System.Collections.Generic;

// The configuration of a hero recruit event: the heroes it shows as pages
// and its four reward pools, each shown as the names of its items.
public class RecruitEventPrototype : CatalogEntryPrototype
{
    public const int PoolCount = 4;
    public const string NameSeparator = ", ";

    public List<int> HeroIds = new List<int>();
    public readonly List<int>[] Pools = { new List<int>(), new List<int>(), new List<int>(), new List<int>() };

    public override void Parse(RecordAttributes attributes)
    {
        base.Parse(attributes);
        HeroIds = new List<int>();
        ReadIntList(attributes, ConfigAttributes.ContentIds, HeroIds);
        string[] keys = { ConfigAttributes.IdsA, ConfigAttributes.IdsB, ConfigAttributes.IdsC, ConfigAttributes.IdsD };
        for (int i = 0; i < PoolCount; i++)
        {
            Pools[i].Clear();
            ReadIntList(attributes, keys[i], Pools[i]);
        }
    }

    // The pool's item names in its order; an id without a record is left
    // out. The empty text for a pool out of range.
    public string PoolNames(int pool)
    {
        if (pool < 0 || pool >= PoolCount)
            return string.Empty;
        List<string> names = new List<string>();
        foreach (int id in Pools[pool])
        {
            BasePrototype item = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
            if (item != null)
                names.Add(item.Name);
        }
        return string.Join(NameSeparator, names.ToArray());
    }
}
