using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using NexilEngine;

// The player's lineup data: the battle lineup and the roster (unit ids by
// position, 0 an empty position), the distinct group ids of the roster's
// units, and the player level at which each lineup position opens. It keeps
// the lineup's fight value (attribute 100060) current whenever the lineup is
// read, preloads the lineup's models and shows a tip when a level opens a
// position. The own and the viewed lineup managers derive from it.
public class FeatureManager517 : BaseObject, ILoginDataHook
{
    // The login data's sections and the lists inside them.
    public const string LineupSectionKey = "lineupData";
    public const string RosterSectionKey = "rosterData";
    public const string LineupKey = "lineup";
    public const string RosterKey = "roster";
    // Posted after a new player level has been stored in attribute 100049.
    public const string LevelUpNotification = "PlayerLevelUp";
    public const int SlotUnlockTable = 1008;
    // A lineup has six positions, 0 to 5.
    public const int LastPosition = 5;
    public const string NewPositionTip = "A new lineup position is open";
    private const string kEntryText = " entry ";
    private const string kIdText = ": ";
    private const string kLineupLogText = "Lineup read:";
    private const string kRosterLogText = "Roster read:";

    private static readonly Vector3 s_PreloadPosition = new Vector3(100000f, 100000f, 0f);

    protected List<long> lineup;
    protected List<long> roster;
    protected List<int> groups;
    protected Dictionary<int, int> slotUnlockTable;
    private NotificationHandler m_LevelUpHandler;

    // Side-effect free: observers are added when the manager starts.
    public FeatureManager517()
    {
        slotUnlockTable = new Dictionary<int, int>();
        SetState(EnumObjectState.Initialized);
        SetEnabled(true);
        lineup = new List<long>();
        roster = new List<long>();
        groups = new List<int>();
    }

    protected override void OnStart()
    {
        m_LevelUpHandler = OnLevelUp;
        NotificationCenter.Instance.AddObserver(LevelUpNotification, m_LevelUpHandler);
        BuildSlotUnlockTable();
        base.OnStart();
    }

    protected override void OnRelease()
    {
        BaseItemData.ResolveFightValue();
        lineup = null;
        roster = null;
        groups = null;
        if (m_LevelUpHandler != null)
            NotificationCenter.Instance.RemoveObserver(LevelUpNotification, m_LevelUpHandler);
        m_LevelUpHandler = null;
        base.OnRelease();
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        LoadLoginData(data, null);
    }

    public virtual void LoadLoginData(Dictionary<string, object> data, object extra)
    {
        ParseList(Section(data, LineupSectionKey));
        PreloadLineupModels();
        ParseRoster(Section(data, RosterSectionKey));
    }

    // The lineup and the roster of an answer that changed them (each kept
    // when the answer lacks it), without the login's model preload.
    public void ReadLineup(Dictionary<string, object> answer)
    {
        ParseList(Section(answer, LineupSectionKey));
        ParseRoster(Section(answer, RosterSectionKey));
    }

    // The second data hook: nothing to read here.
    public virtual void ReadData(object data)
    {
    }

    public virtual List<int> GetRosterPrototypeIds()
    {
        return null;
    }

    public virtual List<int> GetLineupPrototypeIds()
    {
        return null;
    }

    public virtual BaseItemData GetUnit(long id)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        return heroes != null ? heroes.GetHero(id) : null;
    }

    // The hero prototype id of each listed unit; -1 for an empty place or an
    // id without a unit.
    protected List<int> PrototypeIdsOf(List<long> ids)
    {
        List<int> result = new List<int>();
        if (ids == null)
            return result;
        foreach (long id in ids)
        {
            BaseItemData unit = id != 0 ? GetUnit(id) : null;
            result.Add(unit != null ? unit.prototypeId : -1);
        }
        return result;
    }

    public List<long> GetLineup()
    {
        return lineup;
    }

    public List<long> GetRoster()
    {
        return roster;
    }

    public List<int> GetGroups()
    {
        return groups;
    }

    public Dictionary<int, int> GetSlotUnlockTable()
    {
        return slotUnlockTable;
    }

    // Reads the lineup, then refreshes the fight value in every case: a
    // missing or empty list keeps the old lineup.
    public void ParseList(Dictionary<string, object> section)
    {
        IList items = ListOf(section, LineupKey);
        if (items != null && items.Count > 0)
        {
            lineup.Clear();
            ReadIds(items, lineup, null, kLineupLogText);
        }
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.FightValue,
                                               GameUtil.ComputeTeamFightValue().ToString(CultureInfo.InvariantCulture));
    }

    // Reads the roster and the distinct group ids of its units.
    public void ParseRoster(Dictionary<string, object> section)
    {
        IList items = ListOf(section, RosterKey);
        if (items == null || items.Count == 0)
            return;
        // The fight value reads the roster (the first team).
        BaseItemData.ResolveFightValue();
        roster.Clear();
        groups.Clear();
        ReadIds(items, roster, AddGroupOf, kRosterLogText);
    }

    public int SortEntries()
    {
        int count = 0;
        if (lineup != null)
            foreach (long id in lineup)
                if (id != 0)
                    count++;
        return count;
    }

    public int CountOpenPositions()
    {
        int count = 0;
        foreach (HeroPostionPrototype record in SlotRecords())
            if (record.Position <= LastPosition && record.Level <= PlayerLevel())
                count++;
        return count;
    }

    public void BuildSlotUnlockTable()
    {
        slotUnlockTable.Clear();
        int index = 0;
        foreach (HeroPostionPrototype record in SlotRecords())
            slotUnlockTable.Add(index++, record.Level);
    }

    public void PreloadLineupModels()
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes == null || lineup == null)
            return;
        foreach (long id in lineup)
        {
            if (id == 0)
                continue;
            HeroItemData unit = heroes.GetHero(id);
            if (unit == null || unit.prototype == null || string.IsNullOrEmpty(unit.prototype.ModelName))
                continue;
            // A missing model is skipped. The managed API has no legacy
            // animation component yet, so a preloaded model stays where it was
            // created.
            if (ResourceLoader.Instance.Load(unit.prototype.ModelName) == null)
                continue;
            ResourceLoader.Instance.LoadGameObjectAt(unit.prototype.ModelName, s_PreloadPosition, Quaternion.identity);
        }
    }

    private void OnLevelUp(Notification notification)
    {
        IGameHost game = GameHost.Current;
        if (game == null || !game.Running)
            return;
        int level = PlayerLevel();
        foreach (KeyValuePair<int, int> entry in slotUnlockTable)
        {
            if (entry.Value != level)
                continue;
            UIManager ui = UIManager.Instance;
            if (ui != null)
                ui.ShowTip(NewPositionTip);
            return;
        }
    }

    private void AddGroupOf(long id)
    {
        if (id == 0)
            return;
        BaseItemData unit = GetUnit(id);
        if (unit == null || unit.prototype == null)
            return;
        int group = HeroRecordTraits.GroupId(unit.prototype);
        if (!groups.Contains(group))
            groups.Add(group);
    }

    // Appends the ids in order; an element that is not an integer is a data
    // error that ends the list with the elements read before it.
    private static void ReadIds(IList items, List<long> target, Action<long> each, string logText)
    {
        StringBuilder log = new StringBuilder();
        for (int i = 0; i < items.Count; i++)
        {
            long id;
            string text = items[i] == null ? null : Convert.ToString(items[i], CultureInfo.InvariantCulture);
            if (!long.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out id))
            {
                LogUtil.LogError(logText + kEntryText + i.ToString(CultureInfo.InvariantCulture) + " is not an id: " + text);
                break;
            }
            target.Add(id);
            if (each != null)
                each(id);
            log.Append(kEntryText).Append(i.ToString(CultureInfo.InvariantCulture)).Append(kIdText)
               .Append(id.ToString(CultureInfo.InvariantCulture));
        }
        LogUtil.Log(logText + log);
    }

    // The value the record of the player's level carries in table 1008 (the
    // lineup position that level opens); 0 when no record names the level.
    public int GetLevelValue()
    {
        int level = PlayerLevel();
        foreach (HeroPostionPrototype record in SlotRecords())
        {
            if (record.Level == level)
                return record.Position;
        }
        return 0;
    }

    protected static int PlayerLevel()
    {
        int level;
        string text = PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level);
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out level) ? level : 0;
    }

    // The records of table 1008 in the table's order.
    private static List<HeroPostionPrototype> SlotRecords()
    {
        return PrototypeManager.Instance.GetList<HeroPostionPrototype>(SlotUnlockTable);
    }

    private static Dictionary<string, object> Section(Dictionary<string, object> data, string key)
    {
        object value;
        if (data == null || !data.TryGetValue(key, out value))
            return null;
        return value as Dictionary<string, object>;
    }

    private static IList ListOf(Dictionary<string, object> section, string key)
    {
        object value;
        if (section == null || !section.TryGetValue(key, out value))
            return null;
        return value as IList;
    }
}
