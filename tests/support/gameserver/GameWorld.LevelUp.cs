using System.Collections.Generic;

// The player's level as a fight's answer pushes it: the experience, the
// level and whether the fight raised it, with what the level-up paid. Every
// fight's answer carries it, so that the game's level-up mark follows the
// last fight and a past level-up does not open its window again.
internal sealed partial class GameWorld
{
    public const string SnatchLevelUpState = "snatch-level-up";

    private void PrepareSnatchLevelUp()
    {
        PlayerState player = PrepareEveryFeature();
        lock (m_Lock)
            player.experience = SampleGameContent.PlayerLevelEnd(player.level) - SnatchExperience / 2;
    }

    // What each level gained pays, in premium currency.
    public const int LevelUpPremium = 50;

    // The level reached from the experience now held, and its pay; the
    // levels gained.
    private static int RaiseLevelAndPay(PlayerState player)
    {
        int before = player.level;
        RaiseLevel(player);
        int gained = player.level - before;
        player.premium += (long)gained * LevelUpPremium;
        return gained;
    }

    private static Dictionary<string, object> PushLevel(Dictionary<string, object> answer, PlayerState player, int gained)
    {
        List<object> paid = new List<object>();
        if (gained > 0)
            paid.Add(Goods(PlayerAttributeStore.Premium, gained * LevelUpPremium));
        Commands(answer)["PlayerLevelCommand"] = new Dictionary<string, object>
        {
            { PlayerDataKeys.UnitExp, Number(player.experience) }, { PlayerDataKeys.UnitLevel, Number(player.level) },
            { PlayerLevelCommand.LevelUpKey, gained > 0 ? "true" : "false" }, { CampaignKeys.Goods, paid },
        };
        return answer;
    }
}
