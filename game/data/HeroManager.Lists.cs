using System;
using System.Collections.Generic;

// The hero manager's lists for the hero windows and its roster queries. Every
// list is new; ordering by a key is stable, so equal keys keep the table's
// order. A bench hero is one that is not in the roster.
public partial class HeroManager
{
    // Roster positions up to here are the first part of the line-up.
    private const int kFirstRosterPart = 6;
    private const int kMaterialQualityLimit = 4;
    private const int kTopQuality = 5;

    // The lead hero, then the roster's first six positions, its later
    // positions and the bench, each ordered by growth value. A roster
    // without a lead gives no lead entry: the list holds the owned heroes
    // only, so that the windows that walk it never meet a null.
    public List<HeroItemData> LoadHeroes()
    {
        HeroItemData lead = null;
        List<HeroItemData> first = new List<HeroItemData>();
        List<HeroItemData> later = new List<HeroItemData>();
        List<long> roster = Roster();
        for (int i = 0; i < roster.Count; i++)
        {
            HeroItemData hero = GetHero(roster[i]);
            if (hero == null)
                continue;
            if (hero.kind == BaseItemData.FirstLeadKind || hero.kind == BaseItemData.SecondLeadKind)
                lead = hero;
            else if (i < kFirstRosterPart)
                first.Add(hero);
            else
                later.Add(hero);
        }
        List<HeroItemData> result = new List<HeroItemData>();
        if (lead != null)
            result.Add(lead);
        result.AddRange(StableOrder.Descending(first, Growth));
        result.AddRange(StableOrder.Descending(later, Growth));
        result.AddRange(StableOrder.Descending(BenchHeroes(), Growth));
        return result;
    }

    // Bench heroes of a group the roster has none of.
    public List<HeroItemData> GetBenchHeroesByType()
    {
        List<int> groups = RosterGroupIds();
        List<HeroItemData> found = BenchHeroes(hero => !groups.Contains(HeroRecordTraits.GroupId(hero.prototype)));
        return StableOrder.Descending(found, Growth);
    }

    public List<HeroItemData> GetFlaggedBenchHeroes()
    {
        List<HeroItemData> found = BenchHeroes(hero => HeroRecordTraits.InSecondMaterialList(hero.prototype));
        return StableOrder.Descending(found, hero => HeroRecordTraits.PrimarySortAmount(hero.prototype));
    }

    // The bench heroes that may be offered as material, by what they are
    // worth in experience.
    public List<HeroItemData> GetMaterialHeroes(long excludedId)
    {
        return StableOrder.Descending(MaterialCandidates(excludedId), hero => hero.GetExperienceWorth());
    }

    // At most n: first the candidates picked first, by growth value; when
    // they are fewer than n, the others below quality 4, by growth value.
    public List<HeroItemData> PickMaterialHeroes(int n, long excludedId)
    {
        List<HeroItemData> candidates = MaterialCandidates(excludedId);
        List<HeroItemData> preferred = new List<HeroItemData>();
        List<HeroItemData> others = new List<HeroItemData>();
        foreach (HeroItemData hero in candidates)
        {
            if (HeroRecordTraits.PickedFirstAsMaterial(hero.prototype))
                preferred.Add(hero);
            else if (HeroRecordTraits.Quality(hero.prototype) < kMaterialQualityLimit)
                others.Add(hero);
        }
        List<HeroItemData> result = StableOrder.Descending(preferred, Growth);
        if (result.Count >= n)
            return result.GetRange(0, Math.Max(n, 0));
        foreach (HeroItemData hero in StableOrder.Descending(others, Growth))
        {
            if (result.Count >= n)
                break;
            result.Add(hero);
        }
        return result;
    }

    // Mode 1: unadvanced heroes that reset in the first mode; mode 2:
    // advanced or levelled heroes that reset in the second; by quality,
    // lowest first. Any other mode gives none.
    public List<HeroItemData> GetResetCandidates(int mode)
    {
        Predicate<HeroItemData> keep;
        if (mode == 1)
            keep = hero => hero.advance <= 0 && HeroRecordTraits.ResetsInFirstMode(hero.prototype);
        else if (mode == 2)
            keep = hero => (hero.advance > 0 || hero.level > 1) && HeroRecordTraits.ResetsInSecondMode(hero.prototype);
        else
            return new List<HeroItemData>();
        List<HeroItemData> found = BenchHeroes(keep);
        List<HeroItemData> sorted = StableOrder.Descending(found, hero => -HeroRecordTraits.Quality(hero.prototype));
        return sorted;
    }

    // Unlevelled bench heroes of one hero record that may be material.
    public List<HeroItemData> GetSamePrototypeHeroes(int prototypeId, long excludedId)
    {
        return BenchHeroes(hero => hero.prototypeId == prototypeId && hero.id != excludedId && hero.exp == 0 &&
                                   HeroRecordTraits.MaterialLock(hero.prototype) == 0);
    }

    // The shards that can summon, by their hero's quality; then the others
    // of quality 5 and above, and then the rest, each by count.
    public List<HeroShardItemData> GetSortedShardList()
    {
        List<HeroShardItemData> ready = new List<HeroShardItemData>();
        List<HeroShardItemData> top = new List<HeroShardItemData>();
        List<HeroShardItemData> rest = new List<HeroShardItemData>();
        foreach (HeroShardItemData shard in shards.Values)
        {
            if (CanSummon(shard))
                ready.Add(shard);
            else if (shard.hero != null && HeroRecordTraits.Quality(shard.hero) >= kTopQuality)
                top.Add(shard);
            else
                rest.Add(shard);
        }
        List<HeroShardItemData> result =
            StableOrder.Descending(ready, shard => shard.hero != null ? HeroRecordTraits.Quality(shard.hero) : 0);
        result.AddRange(StableOrder.Descending(top, shard => shard.count));
        result.AddRange(StableOrder.Descending(rest, shard => shard.count));
        return result;
    }

    private static int Growth(HeroItemData hero)
    {
        return hero.prototype.Growth;
    }

    private List<HeroItemData> MaterialCandidates(long excludedId)
    {
        return BenchHeroes(hero => HeroRecordTraits.MaterialLock(hero.prototype) == 0 &&
                                   HeroRecordTraits.OfferedAsMaterial(hero.prototype) && hero.id != excludedId);
    }

    private List<HeroItemData> BenchHeroes()
    {
        return BenchHeroes(null);
    }

    // The bench heroes the filter keeps (all without one), in table order.
    private List<HeroItemData> BenchHeroes(Predicate<HeroItemData> keep)
    {
        List<long> roster = Roster();
        List<HeroItemData> found = new List<HeroItemData>();
        foreach (KeyValuePair<long, HeroItemData> pair in heroes)
        {
            HeroItemData hero = pair.Value;
            if (hero == null || roster.Contains(pair.Key))
                continue;
            if (keep == null || keep(hero))
                found.Add(hero);
        }
        return found;
    }

    private static List<long> Roster()
    {
        IRosterSource source = PlayerModelHooks.Roster;
        List<long> roster = source != null ? source.Roster : null;
        return roster ?? new List<long>();
    }

    private static List<int> RosterGroupIds()
    {
        IRosterSource source = PlayerModelHooks.Roster;
        List<int> groups = source != null ? source.RosterGroupIds : null;
        return groups ?? new List<int>();
    }
}
