using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The player's heroes and hero shards. It fills its tables from the login
// answer, keeps them current through the answers that add, change or remove
// heroes and shards, keeps the player's fight value (attribute 100060) in
// step with every change, raises the red-dot notices of new high-quality
// heroes and of shards that can summon, and builds the hero windows' lists.
// Everyone reaches it through the ManagerRegistry. Main thread only.
public partial class HeroManager : BaseObject, ILoginDataHook
{
    // Posted by RefreshTotals, in this order, with the manager as sender:
    // the heroes changed, then again once the equipment group and once the
    // treasure group of the roster heroes were recomputed.
    public const string HeroChangedNotification = "HeroChanged";
    public const string HeroEquipmentChangedNotification = "HeroEquipmentChanged";
    public const string HeroTreasureChangedNotification = "HeroTreasureChanged";

    // The notice kinds: a new hero above quality 4, a shard that can summon.
    public const int NewHeroNotice = 4;
    public const int ShardNotice = 5;
    public const int HighQuality = 4;
    // The tip when no hero is selected.
    public const int NothingSelectedText = 1000759;
    private const string kHeroLogText = "Hero answer: hero ";
    private const string kHeroLogPrototypeText = ", prototype ";

    // The goods of the last stage result.
    public List<GoodsBean> stageGoods = new List<GoodsBean>();
    public Dictionary<long, HeroItemData> heroes = new Dictionary<long, HeroItemData>();
    public Dictionary<int, HeroShardItemData> shards = new Dictionary<int, HeroShardItemData>();
    // Filled by the hero windows; sent by SendSelectedHeroesRequest.
    public List<long> selectedHeroes = new List<long>();
    public List<long> secondSelection = new List<long>();
    public List<long> thirdSelection = new List<long>();
    // Whether the last experience result raised the level.
    public bool levelUpFlag;
    // The hero bag's capacity, from the login answer.
    public int capacity;
    // How the next scene is entered, as the feature that changes it says.
    public int entryMode;
    // The lead hero found in the login's hero table.
    public long leadHeroId;

    // Side-effect free: the manager is registered only when it starts.
    public HeroManager()
    {
        SetEnabled(true);
    }

    // The enter-game sequence's hand-over of the player data.
    public void OnLoginData(Dictionary<string, object> data)
    {
        ReadLoginData(data);
    }

    // Reads the heroes, the shards and the capacity of the login answer,
    // each on its own: a part that fails is logged and keeps what it held.
    public virtual void ReadLoginData(Dictionary<string, object> login)
    {
        ReadPart(ReadHeroTable, login);
        ReadPart(ReadShardTable, login);
        ReadPart(ReadCapacity, login);
    }

    // The second data hook; nothing to read here.
    public virtual void ReadData(object data)
    {
    }

    // The hero table replaces the heroes only when every entry read whole.
    public void ReadHeroTable(Dictionary<string, object> login)
    {
        Dictionary<string, object> table = (Dictionary<string, object>)PlayerBlock(login)[PlayerDataKeys.HeroTable];
        Dictionary<long, HeroItemData> read = new Dictionary<long, HeroItemData>();
        long lead = leadHeroId;
        foreach (KeyValuePair<string, object> pair in table)
        {
            long heroId = PlayerDataKeys.ParseLong(pair.Key);
            read.Add(heroId, HeroItemData.Parse((Dictionary<string, object>)pair.Value));
            if (BaseItemData.IsLeadId(heroId))
                lead = heroId;
        }
        BaseItemData.ResolveFightValue();
        heroes.Clear();
        foreach (KeyValuePair<long, HeroItemData> pair in read)
            heroes.Add(pair.Key, pair.Value);
        leadHeroId = lead;
    }

    // Not a list: nothing happens. An empty list keeps the shards of the
    // previous login.
    public void ReadShardTable(Dictionary<string, object> login)
    {
        object value;
        if (!PlayerBlock(login).TryGetValue(PlayerDataKeys.ShardList, out value))
            return;
        IList list = value as IList;
        if (list == null || list.Count == 0)
            return;
        List<HeroShardItemData> read = new List<HeroShardItemData>(list.Count);
        foreach (object element in list)
            read.Add(HeroShardItemData.Create((Dictionary<string, object>)element));
        shards.Clear();
        foreach (HeroShardItemData shard in read)
            shards[shard.shardId] = shard;
    }

    public void ReadCapacity(Dictionary<string, object> login)
    {
        capacity = PlayerDataKeys.ReadInt(PlayerBlock(login), PlayerDataKeys.HeroCapacity);
    }

    public HeroItemData GetHero(long id)
    {
        HeroItemData hero;
        return heroes.TryGetValue(id, out hero) ? hero : null;
    }

    public HeroItemData GetLeadHero()
    {
        return GetHero(leadHeroId);
    }

    // A new hero above quality 4 raises its notice; a replacement raises none.
    public void AddOrUpdateHero(long id, HeroItemData hero)
    {
        BaseItemData.ResolveFightValue();
        if (heroes.ContainsKey(id))
        {
            heroes[id] = hero;
        }
        else
        {
            heroes.Add(id, hero);
            if (hero != null && hero.prototype != null && HeroRecordTraits.Quality(hero.prototype) > HighQuality)
                AddNotice(NewHeroNotice, id);
        }
        RefreshTotals();
    }

    // Without notice and without refresh.
    public void PutHero(long id, HeroItemData hero)
    {
        BaseItemData.ResolveFightValue();
        heroes[id] = hero;
    }

    public void RemoveHero(long id)
    {
        BaseItemData.ResolveFightValue();
        if (heroes.Remove(id))
            BaseItemData.RefreshFightValue();
    }

    // The stored hero takes the other's id table; the totals are refreshed
    // also for an absent id.
    public void UpdateHeroField(long id, HeroItemData other)
    {
        HeroItemData hero = GetHero(id);
        if (hero != null && other != null)
        {
            hero.SetIdTable(other.idTable);
            BaseItemData.RefreshFightValue();
        }
        RefreshTotals();
    }

    public void ReplaceHeroAttribute(long id, int group, int attribute, float value)
    {
        HeroItemData hero = GetHero(id);
        if (hero == null)
            return;
        hero.SetAttribute(group, attribute, value);
        BaseItemData.RefreshFightValue();
    }

    // Adds the delta to the hero's group (the equipment and treasure
    // recomputations write through it).
    public void SetHeroAttribute(long id, int group, int attribute, float delta)
    {
        HeroItemData hero = GetHero(id);
        if (hero != null)
            hero.AddAttribute(group, attribute, delta);
    }

    public void AddHeroAttribute(long id, int group, int attribute, float delta)
    {
        SetHeroAttribute(id, group, attribute, delta);
    }

    public void ClearHeroAttributeGroup(long id, int group)
    {
        HeroItemData hero = GetHero(id);
        if (hero != null)
            hero.ClearGroup(group);
    }

    // After the player's skin selection changed.
    public void RefreshAllDisplayIds()
    {
        foreach (HeroItemData hero in heroes.Values)
        {
            if (hero != null)
                hero.RefreshDisplayId();
        }
    }

    public bool IsHeroBagFull()
    {
        return CountBenchHeroes() >= capacity;
    }

    // (capacity - 100) x 5 + 25.
    public int GetExpandCost()
    {
        return ExpandCostAt(capacity);
    }

    // What enlarging a hero list of the capacity costs (the game server
    // charges the same).
    public static int ExpandCostAt(int capacity)
    {
        return 5 * capacity - 475;
    }

    // Every hero the player holds, lineup and bench: what the hero list's
    // count shows against the capacity, and what a draw needs room beside.
    public int GetHeroCount()
    {
        return heroes != null ? heroes.Count : 0;
    }

    public int CountBenchHeroes()
    {
        List<long> roster = Roster();
        int count = 0;
        foreach (long heroId in heroes.Keys)
        {
            if (!roster.Contains(heroId))
                count++;
        }
        return count;
    }

    // The heroes changed: the equipment and treasure groups of the roster
    // heroes are recomputed, each step announced, then the fight value.
    public void RefreshTotals()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.PostNotification(HeroChangedNotification, this, null, false);
        Action equipment = PlayerModelHooks.RecomputeEquipmentGroup;
        if (equipment != null)
            equipment();
        center.PostNotification(HeroEquipmentChangedNotification, this, null, false);
        Action treasures = PlayerModelHooks.RecomputeTreasureGroup;
        if (treasures != null)
            treasures();
        center.PostNotification(HeroTreasureChangedNotification, this, null, false);
        BaseItemData.RefreshFightValue();
    }

    public int GetShardCount(int shardId)
    {
        HeroShardItemData shard;
        return shards.TryGetValue(shardId, out shard) && shard != null ? shard.count : 0;
    }

    // A known shard is replaced while its count is above 0 and removed at 0;
    // an unknown one is added whatever its count. The shard's notice follows
    // whether its count reaches the summon amount.
    public void UpdateShard(int shardId, HeroShardItemData shard)
    {
        if (shard == null)
            return;
        if (shards.ContainsKey(shardId))
        {
            if (shard.count > 0)
                shards[shardId] = shard;
            else
                shards.Remove(shardId);
        }
        else
        {
            shards.Add(shardId, shard);
        }
        if (CanSummon(shard))
            AddNotice(ShardNotice, shardId);
        else
            RemoveNotice(ShardNotice, shardId);
    }

    public void UpdateHeroShard(int shardId, HeroShardItemData shard)
    {
        UpdateShard(shardId, shard);
    }

    public List<HeroShardItemData> GetShardList()
    {
        return new List<HeroShardItemData>(shards.Values);
    }

    // With nothing selected the player is told so and nothing is sent.
    public void SendSelectedHeroesRequest()
    {
        if (selectedHeroes.Count == 0)
        {
            UIManager.Instance.ShowTip(TextManager.Instance.GetText(NothingSelectedText));
            return;
        }
        Notification request = new Notification(PlayerDataKeys.SelectedHeroesRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(PlayerDataKeys.SelectedHeroesParam, selectedHeroes);
        request.SendWithRetry(true, true, null);
    }

    public void OnHeroResponse(Dictionary<string, object> response)
    {
        HeroItemData hero = HeroItemData.Parse((Dictionary<string, object>)response[PlayerDataKeys.HeroEntry]);
        AddOrUpdateHero(hero.id, hero);
    }

    public void OnHeroResponseLogged(Dictionary<string, object> response)
    {
        HeroItemData hero = HeroItemData.Parse((Dictionary<string, object>)response[PlayerDataKeys.HeroEntry]);
        LogUtil.Log(kHeroLogText + hero.id.ToString(CultureInfo.InvariantCulture) + kHeroLogPrototypeText +
                    hero.prototypeId.ToString(CultureInfo.InvariantCulture));
        AddOrUpdateHero(hero.id, hero);
    }

    // The windows' names of the three lists: the heroes picked to sell
    // (sent by SendSelectedHeroesRequest), to salvage and to feed to a hero.
    public List<long> sellSelection
    {
        get { return selectedHeroes; }
    }

    public List<long> salvageSelection
    {
        get { return secondSelection; }
    }

    public List<long> feedSelection
    {
        get { return thirdSelection; }
    }

    // An answer that brings one changed hero (an advance, a level-up); one
    // without the entry, or whose entry does not read, changes nothing.
    public void ApplyHeroResponse(Dictionary<string, object> response)
    {
        if (response != null && response.ContainsKey(PlayerDataKeys.HeroEntry))
            ReadPart(OnHeroResponse, response);
    }

    // A summon's answer: what is left of the shard and the summoned hero,
    // each when the answer holds it. An entry that does not read is logged
    // and changes nothing.
    public void ApplyShardSummon(Dictionary<string, object> response)
    {
        if (response == null)
            return;
        if (response.ContainsKey(PlayerDataKeys.ShardEntry))
            ReadPart(OnShardResponse, response);
        ApplyHeroResponse(response);
    }

    public void OnShardResponse(Dictionary<string, object> response)
    {
        HeroShardItemData shard = HeroShardItemData.Create((Dictionary<string, object>)response[PlayerDataKeys.ShardEntry]);
        UpdateShard(shard.shardId, shard);
    }

    // PlayerGoods' questions about the player's heroes and shards reach the
    // registered hero manager, unless something else answers them already.
    protected override void OnStart()
    {
        if (PlayerGoods.Holdings == null)
            PlayerGoods.Holdings = new PlayerHoldings();
        base.OnStart();
    }

    // The tables are dropped; a released manager is not used again.
    protected override void OnRelease()
    {
        BaseItemData.ResolveFightValue();
        heroes = null;
        shards = null;
        selectedHeroes = null;
        secondSelection = null;
        thirdSelection = null;
    }

    // A shard without a record never summons.
    private static bool CanSummon(HeroShardItemData shard)
    {
        return shard.config != null && shard.count >= shard.SummonAmount;
    }

    private static void AddNotice(int kind, long id)
    {
        NoticeManager.Instance.AddNotice((EnumNoticeUI)kind, id, 1);
    }

    private static void RemoveNotice(int kind, long id)
    {
        NoticeManager.Instance.RemoveNoticeById((EnumNoticeUI)kind, id);
    }

    // A login answer without the player block is a data error.
    private static Dictionary<string, object> PlayerBlock(Dictionary<string, object> login)
    {
        return (Dictionary<string, object>)login[PlayerDataKeys.PlayerBlock];
    }

    private static void ReadPart(Action<Dictionary<string, object>> read, Dictionary<string, object> answer)
    {
        try
        {
            read(answer);
        }
        catch (Exception exception)
        {
            LogUtil.LogError("Hero data of an answer could not be read: " + exception.Message);
        }
    }
}
