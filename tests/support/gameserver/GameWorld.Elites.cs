using System;
using System.Collections.Generic;

// The elite stages on the game server's world: every elite stage of an act
// opens once the act's last stage is won; a day's few attempts serve them
// all. A won fight pays the elite's gold, experience and goods and costs an
// attempt; a lost one costs nothing. Every answer names the attempts left
// and the highest elite stage open (0 for none), which the game reads
// always.
internal sealed partial class GameWorld
{
    private const string EliteUsedCount = "pve.elite.used";

    private static Dictionary<string, object> EliteSectionOf(PlayerState player)
    {
        List<object> ids = new List<object>();
        if (EliteStagesOpen(player))
        {
            foreach (int elite in SampleGameContent.EliteStages)
                ids.Add(Number(elite));
        }
        return new Dictionary<string, object>
        {
            { CampaignKeys.EliteList, ids },
            { CampaignKeys.Remaining, Number(EliteLeft(player)) },
            { CampaignKeys.SecondCounter, "0" },
            { CampaignKeys.ThirdCounter, "0" },
            { CampaignKeys.UnlockedUpTo, Number(EliteUnlockedUpTo(player)) },
        };
    }

    private static bool EliteStagesOpen(PlayerState player)
    {
        int[] stages = SampleGameContent.ActStages(SampleGameContent.EliteAct);
        int grade;
        return player.stages.TryGetValue(stages[stages.Length - 1], out grade) && grade > 0;
    }

    private static int EliteUnlockedUpTo(PlayerState player)
    {
        int[] elites = SampleGameContent.EliteStages;
        return EliteStagesOpen(player) ? elites[elites.Length - 1] : 0;
    }

    private static long EliteLeft(PlayerState player)
    {
        return Math.Max(0, SampleGameContent.EliteAttempts - Count(player, EliteUsedCount));
    }

    private LoopbackReply EliteList(Account account)
    {
        return Ok(Values(CampaignKeys.EliteSection, EliteSectionOf(account.player)));
    }

    private LoopbackReply EliteBattle(Account account)
    {
        PlayerState player = account.player;
        int elite = IntParam(CampaignKeys.EliteParam);
        int index = Array.IndexOf(SampleGameContent.EliteStages, elite);
        if (index < 0 || !EliteStagesOpen(player) || elite > EliteUnlockedUpTo(player) || EliteLeft(player) <= 0)
            return LoopbackReply.Result(StageNotOpen);
        Dictionary<string, object> answer = new Dictionary<string, object>();
        answer[CampaignKeys.ResultElite] = Number(elite);
        int levels = 0;
        int item = 0;
        if (IsTrue(m_Current.Data(CampaignKeys.WonParam)))
        {
            SetCount(player, EliteUsedCount, Count(player, EliteUsedCount) + 1);
            int gold = SampleGameContent.EliteGold(index);
            item = SampleGameContent.EliteRewardItem(index);
            player.coins += gold;
            player.experience += SampleGameContent.EliteExperience(index);
            levels = RaiseLevelAndPay(player);
            Give(player, "elite " + Number(elite), item, 1);
            player.rewards.Add("elite " + Number(elite) + " coins x" + Number(gold));
            answer[CampaignKeys.Goods] = new List<object> { Goods(item, 1) };
            Notify();
        }
        answer[CampaignKeys.Remaining] = Number(EliteLeft(player));
        answer[CampaignKeys.UnlockedUpTo] = Number(EliteUnlockedUpTo(player));
        // The level, as a stage's win pushes it, and the goods it gave.
        if (item != 0)
            PushCounts(answer, player, item);
        return Ok(PushLevel(PushValues(answer, player), player, levels));
    }
}
