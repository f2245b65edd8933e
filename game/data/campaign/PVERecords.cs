using System.Collections.Generic;
using System.Globalization;

// One reward entry of an act: its key in the act's table and its state.
public class PVEActReward
{
    public int rewardKey;
    public int rewardState;

    public PVEActReward(int key, int state)
    {
        rewardKey = key;
        rewardState = state;
    }

    public int RewardKey { get { return rewardKey; } set { rewardKey = value; } }
    public int RewardState { get { return rewardState; } set { rewardState = value; } }

    public static PVEActReward Parse(Dictionary<string, object> entry)
    {
        return new PVEActReward(CampaignKeys.ReadInt(entry, CampaignKeys.RewardKey),
                                CampaignKeys.ReadInt(entry, CampaignKeys.RewardState));
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "PVEActReward[{0}, {1}]", rewardKey, rewardState);
    }
}

// One act of the campaign. It is opened when the player's level reaches the
// act's required level at the time the record is built.
public class PVEBigItemData
{
    public Dictionary<int, PVEActReward> rewards;
    public DungeonPrototype config;
    public bool opened;
    public int id;
    public int progress;

    public PVEBigItemData(int actId, int actProgress, Dictionary<int, PVEActReward> rewardTable)
    {
        rewards = new Dictionary<int, PVEActReward>();
        opened = true;
        id = actId;
        progress = actProgress;
        if (rewardTable != null)
            rewards = rewardTable;
        config = CampaignRecordTraits.Find<DungeonPrototype>(id);
        int level = PlayerDataKeys.ParseInt(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level));
        if (config != null && level < CampaignRecordTraits.RequiredLevel(config))
            opened = false;
    }

    public int Id { get { return id; } set { id = value; } }
    public int Progress { get { return progress; } set { progress = value; } }

    public static PVEBigItemData Parse(Dictionary<string, object> entry)
    {
        int actId = CampaignKeys.ReadInt(entry, CampaignKeys.Id);
        int actProgress = CampaignKeys.ReadInt(entry, CampaignKeys.Progress);
        Dictionary<int, PVEActReward> table = new Dictionary<int, PVEActReward>();
        foreach (Dictionary<string, object> element in CampaignKeys.Entries(entry, CampaignKeys.RewardList))
        {
            PVEActReward reward = PVEActReward.Parse(element);
            table[reward.rewardKey] = reward;
        }
        return new PVEBigItemData(actId, actProgress, table);
    }

    // 2: finished; 1: the act's last stage is cleared; 0: neither. An act
    // without a configuration record is never finished nor cleared.
    public int GetState()
    {
        if (config == null)
            return 0;
        if (progress == CampaignRecordTraits.FinalProgress(config))
            return 2;
        List<int> stageIds = CampaignRecordTraits.StageIds(config);
        FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        if (stageIds.Count > 0 && campaign != null)
        {
            PVESmallItemData stage = campaign.GetRecord(stageIds[stageIds.Count - 1]);
            if (stage != null && stage.grade > 0)
                return 1;
        }
        return 0;
    }

    // Whether the chest of the act that needs the stars was claimed: the
    // act's reward entry under those stars has a state other than 0.
    public bool IsChestClaimed(int stars)
    {
        PVEActReward reward;
        return rewards != null && rewards.TryGetValue(stars, out reward) && reward != null && reward.rewardState != 0;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "PVEBigItemData[{0}, {1}]", id, progress);
    }
}

// One stage. A stage not yet cleared (grade 0) always counts as new.
public class PVESmallItemData
{
    public DungeonPrototype config;
    public int id;
    public int grade;
    public int remaining;
    public bool isNew;

    public int Id { get { return id; } set { id = value; } }
    public int Grade { get { return grade; } set { grade = value; } }
    public int Remaining { get { return remaining; } set { remaining = value; } }
    public bool IsNew { get { return isNew; } set { isNew = value; } }

    public void Init(int stageId, int stageGrade, int stageRemaining, bool fresh)
    {
        id = stageId;
        grade = stageGrade;
        remaining = stageRemaining;
        isNew = fresh || grade == 0;
        config = CampaignRecordTraits.Find<DungeonPrototype>(id);
    }

    public static PVESmallItemData Parse(Dictionary<string, object> entry, bool fresh)
    {
        PVESmallItemData stage = new PVESmallItemData();
        stage.Init(CampaignKeys.ReadInt(entry, CampaignKeys.Id), CampaignKeys.ReadInt(entry, CampaignKeys.Grade),
                   CampaignKeys.ReadInt(entry, CampaignKeys.Remaining), fresh);
        return stage;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "PVESmallItemData[{0}, {1}, {2}]", id, grade, remaining);
    }
}

// One elite dungeon: open while the act its configuration links to is known,
// opened and at least cleared.
public class PVEEliteItemData
{
    public DungeonElitePrototype eliteConfig;
    public DungeonPrototype actConfig;
    public FeatureManager468 campaign;
    public bool unlocked;
    public int id;

    public int Id { get { return id; } set { id = value; } }

    public void Init(int eliteId)
    {
        unlocked = true;
        id = eliteId;
        eliteConfig = CampaignRecordTraits.Find<DungeonElitePrototype>(id);
        actConfig = eliteConfig != null
            ? CampaignRecordTraits.Find<DungeonPrototype>(CampaignRecordTraits.LinkedActConfigId(eliteConfig))
            : null;
        campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        RefreshUnlocked();
    }

    public static PVEEliteItemData Create(int eliteId)
    {
        PVEEliteItemData elite = new PVEEliteItemData();
        elite.Init(eliteId);
        return elite;
    }

    public bool RefreshUnlocked()
    {
        PVEBigItemData act = null;
        if (actConfig != null && campaign != null)
            act = campaign.GetEntry(CampaignRecordTraits.GroupValue(actConfig));
        unlocked = act != null && act.opened && act.GetState() != 0;
        return unlocked;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "PVEEliteItemData[{0}, {1}]", id, unlocked);
    }
}

// One scored dungeon and its three counters.
public class PVEDungeonItemData
{
    public BasePrototype config;
    public int id;
    public int remaining;
    public int secondCounter;
    public int thirdCounter;

    public int Id { get { return id; } set { id = value; } }
    public int Remaining { get { return remaining; } set { remaining = value; } }
    public int SecondCounter { get { return secondCounter; } set { secondCounter = value; } }
    public int ThirdCounter { get { return thirdCounter; } set { thirdCounter = value; } }

    public void Init(int dungeonId, int left, int second, int third)
    {
        id = dungeonId;
        remaining = left;
        secondCounter = second;
        thirdCounter = third;
        config = CampaignRecordTraits.Find<BasePrototype>(id);
    }

    public static PVEDungeonItemData Parse(Dictionary<string, object> entry)
    {
        PVEDungeonItemData dungeon = new PVEDungeonItemData();
        dungeon.Init(CampaignKeys.ReadInt(entry, CampaignKeys.DungeonId), CampaignKeys.ReadInt(entry, CampaignKeys.Remaining),
                     CampaignKeys.ReadInt(entry, CampaignKeys.SecondCounter),
                     CampaignKeys.ReadInt(entry, CampaignKeys.ThirdCounter));
        return dungeon;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, "PVEDungeonItemData[{0}, {1}, {2}, {3}]", id, remaining,
                             secondCounter, thirdCounter);
    }
}
