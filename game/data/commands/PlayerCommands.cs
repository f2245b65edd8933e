using System.Collections.Generic;

// The player's experience and level as the server now counts them. A jump
// of two levels or more is refused for the level attribute only.
public class PlayerLevelCommand : ServerCommand
{
    public const string LevelUpKey = "levelUp";
    public const string LevelUpNotification = "PlayerLevelUp";
    private const string kJumpError = "The server's player level jumps by more than one";

    public HeroManager heroManager;

    public override void Execute(object data)
    {
        heroManager = Manager<HeroManager>();
        Dictionary<string, object> entry = AsEntry(data);
        int exp = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitExp);
        int level = PlayerDataKeys.ReadInt(entry, PlayerDataKeys.UnitLevel);
        bool levelUp = bool.Parse(PlayerDataKeys.Text(entry, LevelUpKey));
        PlayerAttributeStore store = PlayerAttributeStore.Instance;
        store.SetValue(PlayerAttributeStore.Experience, exp);
        int current = PlayerDataKeys.ParseInt(store.GetValue(PlayerAttributeStore.Level));
        if (level - current >= 2 && level >= 1)
            LogUtil.LogError(kJumpError);
        else
            store.SetValue(PlayerAttributeStore.Level, level);
        HeroItemData lead = heroManager != null ? heroManager.GetLeadHero() : null;
        if (lead != null)
            lead.SetLevelAndExp(level, exp);
        if (heroManager != null)
            heroManager.levelUpFlag = levelUp;
        if (ServerCommandHooks.SetLevelUpFlag != null)
            ServerCommandHooks.SetLevelUpFlag(levelUp);
        RewardCenterManager rewards = Manager<RewardCenterManager>();
        if (rewards != null)
            rewards.ReadLevelUpGoods(entry);
        if (heroManager != null && heroManager.levelUpFlag)
            NotificationCenter.Instance.PostNotification(LevelUpNotification, this, null, false);
    }
}

// The player's five currencies, kept by the reward centre.
public class PlayerCountersCommand : ServerCommand
{
    public override void Execute(object data)
    {
        Dictionary<string, object> entry = AsEntry(data);
        RewardCenterManager rewards = Manager<RewardCenterManager>();
        if (rewards != null)
            rewards.ApplyPlayerCounters(entry);
    }
}

// The two regenerating resources and their caps, kept by the reward centre.
public class PlayerValuesCommand : ServerCommand
{
    public override void Execute(object data)
    {
        Dictionary<string, object> entry = AsEntry(data);
        RewardCenterManager rewards = Manager<RewardCenterManager>();
        if (rewards != null)
            rewards.ApplyPlayerValues(entry);
    }
}

public class GreatSoldierListCommand : ServerCommand
{
    public GreatSoldierManager manager;

    public override void Execute(object data)
    {
        manager = Manager<GreatSoldierManager>();
        ForEach(data, item => GreatSoldierItemData.Parse(AsEntry(item)), record => manager.AddOrUpdate(record.id, record));
    }
}

public class GreatSoldierUpdateCommand : ServerCommand
{
    public GreatSoldierManager manager;

    public override void Execute(object data)
    {
        manager = Manager<GreatSoldierManager>();
        manager.ApplyUpdate(GreatSoldierUpdateData.Parse(AsEntry(data)));
    }
}
