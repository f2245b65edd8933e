using System;
using System.Collections.Generic;

// A line-up the player only views (another player's): its slots and its own
// hero, equipment and treasure lookups.
public interface IViewedLineup
{
    List<long> Lineup { get; }
    BaseItemData FindHero(long id);
    EquipItemData FindEquipment(long id);
    TreasureItemData FindTreasure(long id);
}

// The heroes' friendship bonds: one flag per bond of a hero, recomputed when
// the line-up, the equipment or the treasures change, and the bonuses of the
// active bonds in attribute group 1 of the first half of the line-up.
public class FriendshipManager : BaseObject, ILoginDataHook
{
    public const int BondGroup = 1;
    public const int FirstEquipmentAttribute = 1000101;
    public const int LastEquipmentAttribute = 1000104;
    public const int FirstTreasureAttribute = 1000105;
    public const int LastTreasureAttribute = 1000106;
    private const string kMissingBondText = "No bond record has the id ";
    private const string kMissingHeroText = "A line-up slot names no known hero: ";

    // The line-up a window views. Null: the viewed refreshes do nothing.
    public static IViewedLineup Viewed;

    public HeroManager heroManager;
    public FeatureManager518 lineupManager;
    public List<int> lineupCharacters = new List<int>();

    private readonly NotificationHandler m_OnLineup;
    private readonly NotificationHandler m_OnEquipment;
    private readonly NotificationHandler m_OnTreasure;
    private readonly Action<BaseItemData> m_BuildFlags;

    // The lookups one computation runs over.
    private sealed class LineupView
    {
        public List<long> lineup;
        public Func<long, BaseItemData> hero;
        public Func<long, EquipItemData> equipment;
        public Func<long, TreasureItemData> treasure;
    }

    public FriendshipManager()
    {
        SetEnabled(true);
        m_OnLineup = OnLineupChanged;
        m_OnEquipment = OnEquipmentChanged;
        m_OnTreasure = OnTreasureChanged;
        m_BuildFlags = BuildFlags;
    }

    protected override void OnStart()
    {
        lineupManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        heroManager = ManagerRegistry.Instance.GetManager<HeroManager>();
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(HeroManager.HeroChangedNotification, m_OnLineup);
        center.AddObserver(HeroManager.HeroEquipmentChangedNotification, m_OnEquipment);
        center.AddObserver(HeroManager.HeroTreasureChangedNotification, m_OnTreasure);
        PlayerModelHooks.BuildBondEntries = m_BuildFlags;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(HeroManager.HeroChangedNotification, m_OnLineup);
        center.RemoveObserver(HeroManager.HeroEquipmentChangedNotification, m_OnEquipment);
        center.RemoveObserver(HeroManager.HeroTreasureChangedNotification, m_OnTreasure);
        if (PlayerModelHooks.BuildBondEntries == m_BuildFlags)
            PlayerModelHooks.BuildBondEntries = null;
    }

    // Nothing hands the bonds login data.
    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    // One flag per bond of the hero's record, nothing met yet. A bond id
    // without its record is logged and left out.
    public void BuildFlags(BaseItemData hero)
    {
        hero.bondEntries.Clear();
        if (hero.prototype == null)
            return;
        foreach (int bondId in HeroRecordTraits.BondIds(hero.prototype))
        {
            BasePrototype record;
            FriendshipPrototype bond = PrototypeManager.Instance.RecordsById.TryGetValue(bondId, out record)
                                           ? record as FriendshipPrototype : null;
            if (bond == null)
            {
                LogUtil.LogError(kMissingBondText + bondId);
                continue;
            }
            FriendshipFlag flag = new FriendshipFlag();
            for (int k = 0; k < bond.requirements.Count; k++)
            {
                flag.satisfied.Add(false);
                flag.matchedIds.Add(-1);
            }
            flag.bond = bond;
            hero.bondEntries.Add(flag);
        }
    }

    // ---- the player's own line-up

    public void OnLineupChanged(Notification notification)
    {
        LineupView view = OwnView();
        if (view == null)
            return;
        lineupCharacters = new List<int>();
        foreach (long id in view.lineup)
        {
            BaseItemData hero = id != 0 ? view.hero(id) : null;
            lineupCharacters.Add(hero != null && hero.prototype != null ? BondRecordTraits.CharacterId(hero.prototype) : -1);
        }
        UpdateAllHeroBonds(view);
        ApplyBonds(view);
    }

    public void OnEquipmentChanged(Notification notification)
    {
        LineupView view = OwnView();
        if (view == null)
            return;
        UpdateItemBonds(view, FriendshipPrototype.EquipmentBond);
        ApplyBonds(view);
    }

    public void OnTreasureChanged(Notification notification)
    {
        LineupView view = OwnView();
        if (view == null)
            return;
        UpdateItemBonds(view, FriendshipPrototype.TreasureBond);
        ApplyBonds(view);
    }

    // ---- a viewed line-up

    public void RefreshViewedLineup()
    {
        LineupView view = ViewedView();
        if (view == null)
            return;
        UpdateAllHeroBonds(view);
        ApplyBonds(view);
    }

    public void RefreshViewedEquipment()
    {
        LineupView view = ViewedView();
        if (view == null)
            return;
        UpdateItemBonds(view, FriendshipPrototype.EquipmentBond);
        ApplyBonds(view);
    }

    public void RefreshViewedTreasure()
    {
        LineupView view = ViewedView();
        if (view == null)
            return;
        UpdateItemBonds(view, FriendshipPrototype.TreasureBond);
        ApplyBonds(view);
    }

    // ---- the computation

    private LineupView OwnView()
    {
        if (lineupManager == null || heroManager == null)
            return null;
        EquipManager equipment = ManagerRegistry.Instance.GetManager<EquipManager>();
        BagManager bag = ManagerRegistry.Instance.GetManager<BagManager>();
        LineupView view = new LineupView();
        view.lineup = lineupManager.GetLineup() ?? new List<long>();
        view.hero = id => heroManager.GetHero(id);
        view.equipment = id => equipment != null ? equipment.GetEquip(id) : null;
        view.treasure = id => bag != null ? bag.GetTreasure(id) : null;
        return view;
    }

    private static LineupView ViewedView()
    {
        IViewedLineup viewed = Viewed;
        if (viewed == null)
            return null;
        LineupView view = new LineupView();
        view.lineup = viewed.Lineup ?? new List<long>();
        view.hero = viewed.FindHero;
        view.equipment = viewed.FindEquipment;
        view.treasure = viewed.FindTreasure;
        return view;
    }

    // A slot naming a hero the lookup does not know is logged and skipped.
    private static BaseItemData HeroAt(LineupView view, long id)
    {
        if (id == 0)
            return null;
        BaseItemData hero = view.hero(id);
        if (hero == null)
            LogUtil.LogError(kMissingHeroText + id);
        return hero;
    }

    private void UpdateAllHeroBonds(LineupView view)
    {
        foreach (long id in view.lineup)
        {
            BaseItemData hero = HeroAt(view, id);
            if (hero != null)
                UpdateHeroBonds(hero, view);
        }
    }

    // Every slot (the hero's own too) may meet a requirement; when several
    // do, the last one is the one noted.
    private void UpdateHeroBonds(BaseItemData hero, LineupView view)
    {
        BuildFlags(hero);
        foreach (FriendshipFlag flag in hero.bondEntries)
        {
            FriendshipPrototype bond = (FriendshipPrototype)flag.bond;
            if (bond.kind != FriendshipPrototype.HeroBond)
                continue;
            foreach (long id in view.lineup)
            {
                BaseItemData other = id != 0 ? view.hero(id) : null;
                if (other == null || other.prototype == null)
                    continue;
                int character = BondRecordTraits.CharacterId(other.prototype);
                for (int k = 0; k < bond.requirements.Count; k++)
                {
                    if (bond.requirements[k] != character)
                        continue;
                    flag.satisfied[k] = true;
                    flag.matchedIds[k] = character;
                }
            }
        }
    }

    private static void UpdateItemBonds(LineupView view, int kind)
    {
        int first = kind == FriendshipPrototype.EquipmentBond ? FirstEquipmentAttribute : FirstTreasureAttribute;
        int last = kind == FriendshipPrototype.EquipmentBond ? LastEquipmentAttribute : LastTreasureAttribute;
        int half = view.lineup.Count / 2;
        for (int i = 0; i < half; i++)
        {
            BaseItemData hero = HeroAt(view, view.lineup[i]);
            if (hero == null)
                continue;
            foreach (FriendshipFlag flag in hero.bondEntries)
            {
                FriendshipPrototype bond = flag.bond as FriendshipPrototype;
                if (bond == null || bond.kind != kind)
                    continue;
                flag.active = false;
                if (bond.requirements.Count == 0)
                    continue;
                for (int attribute = first; attribute <= last; attribute++)
                {
                    if (CarriesValue(hero, attribute, kind, bond.requirements[0], view))
                    {
                        flag.active = true;
                        break;
                    }
                }
            }
        }
    }

    private static bool CarriesValue(BaseItemData hero, int attribute, int kind, int value, LineupView view)
    {
        long id;
        if (!hero.idTable.TryGetValue(attribute, out id) || id == 0)
            return false;
        if (kind == FriendshipPrototype.EquipmentBond)
        {
            EquipItemData item = view.equipment(id);
            return item != null && item.prototype != null && BondRecordTraits.BondValue(item.prototype) == value;
        }
        TreasureItemData treasure = view.treasure(id);
        return treasure != null && treasure.prototype != null && BondRecordTraits.BondValue(treasure.prototype) == value;
    }

    // Hero bonds are judged again here; equipment and treasure bonds keep the
    // value of their last recompute.
    private static void ApplyBonds(LineupView view)
    {
        int half = view.lineup.Count / 2;
        for (int i = 0; i < half; i++)
        {
            BaseItemData hero = HeroAt(view, view.lineup[i]);
            if (hero == null)
                continue;
            hero.ClearGroup(BondGroup);
            foreach (FriendshipFlag flag in hero.bondEntries)
            {
                FriendshipPrototype bond = flag.bond as FriendshipPrototype;
                if (bond == null)
                    continue;
                if (bond.kind == FriendshipPrototype.HeroBond)
                    flag.active = !flag.satisfied.Contains(false);
                if (!flag.active)
                    continue;
                foreach (KeyValuePair<int, float> bonus in bond.bonuses)
                    hero.AddAttribute(BondGroup, bonus.Key, bonus.Value);
            }
        }
    }
}
