using System.Collections;
using System.Collections.Generic;

// The texts of the campaign's requests, sections and entry keys, shared by
// the records, the campaign manager and the loopback game server.
public static class CampaignKeys
{
    // Entry keys of the records.
    public const string Id = PlayerDataKeys.UnitId;
    public const string Progress = "progress";
    public const string RewardList = "rewards";
    public const string RewardKey = "rewardKey";
    public const string RewardState = "state";
    public const string Grade = "grade";
    public const string Remaining = "remaining";
    public const string SecondCounter = "secondCounter";
    public const string ThirdCounter = "thirdCounter";
    public const string DungeonId = "dungeonId";

    // Sections of the login data and of the list answers.
    public const string ActSection = "pveActs";
    public const string ActList = "acts";
    public const string StageSection = "pveStages";
    public const string StageCounter = "stageCounter";
    public const string StageLimit = "stageLimit";
    public const string StageTime = "stageTime";
    public const string StageTable = "stages";
    public const string EliteSection = "pveElite";
    public const string EliteList = "elites";
    public const string UnlockedUpTo = "unlockedUpTo";
    public const string DungeonSection = "pveDungeons";
    public const string DungeonList = "dungeons";

    // Requests; each answer comes back under its request's name.
    public const string InfoRequest = "PveInfo";
    public const string StageBattleRequest = "PveStageBattle";
    public const string SweepRequest = "PveSweep";
    public const string EliteBattleRequest = "PveEliteBattle";
    public const string EliteListRequest = "PveEliteList";
    public const string DungeonBattleRequest = "PveDungeonBattle";
    public const string DungeonListRequest = "PveDungeonList";
    public const string EliteRefillRequest = "PveEliteRefill";
    public const string DungeonRefillRequest = "PveDungeonRefill";
    public const string ChestClaimRequest = "PveChestClaim";

    // Request parameters.
    public const string StageParam = "stageId";
    public const string GradeParam = Grade;
    public const string WonParam = "won";
    public const string WavesParam = "waves";
    public const string EliteParam = "eliteId";
    public const string DungeonParam = "dungeon";
    public const string ScoreParam = "score";
    public const string RefillParam = "refill";
    public const string ActParam = "actId";
    public const string StarsParam = "stars";

    // Answer keys.
    public const string ResultStage = "stage";
    public const string NextStage = "nextStage";
    public const string Act = "act";
    public const string SecondAct = "nextAct";
    public const string Goods = "goods";
    public const string ExtraGoods = "extraGoods";
    public const string Hero = PlayerDataKeys.HeroEntry;
    public const string TutorialProgress = "guide";
    public const string Prompt = "prompt";
    public const string Task = "task";
    public const string ResultElite = "elite";
    public const string ResultDungeon = "dungeonResult";

    // Local notifications.
    public const string CampaignChanged = "PveCampaignChanged";
    public const string BattleAbandoned = "PveBattleAbandoned";
    // The elite attempts changed; the scored dungeons' list changed; the
    // selected act's record changed (a chest was claimed).
    public const string EliteCountChanged = "PveEliteCountChanged";
    public const string DungeonsChanged = "PveDungeonsChanged";
    public const string ActChanged = "PveActChanged";

    public static int ReadInt(Dictionary<string, object> entry, string key)
    {
        return PlayerDataKeys.ReadInt(entry, key);
    }

    public static Dictionary<string, object> Section(Dictionary<string, object> data, string key)
    {
        return (Dictionary<string, object>)data[key];
    }

    // The list under the key, each element a text-keyed dictionary or null.
    public static IEnumerable<Dictionary<string, object>> Entries(Dictionary<string, object> data, string key)
    {
        foreach (object element in (IList)data[key])
            yield return element as Dictionary<string, object>;
    }
}
