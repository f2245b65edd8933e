using System.Collections.Generic;
using NexilEngine;

// What the two windows after a snatch fight share: the fight's source (the
// debris snatch window or the talisman window), the gains they show, and
// their ways back to that source or on into the next fight.
public static class SnatchFights
{
    public const int SnatchSource = 72;
    public const int TalismanSource = 73;
    public const EnumUIType ComposeWindow = EnumUIType.Window66;
    public const EnumUIType SnatchWindow = EnumUIType.Window72;
    public const EnumUIType TalismanWindow = EnumUIType.Window73;
    public const EnumUIType LevelUpWindow = EnumUIType.Window163;
    public const EnumUIType RefillWindow = EnumUIType.Window149;
    public const int SnatchScene = 11;
    public const int TalismanScene = 13;
    // The fights cost this much snatch energy.
    public const int FightCost = 2;
    public const string UnknownSourceText = "A snatch result opened for an unknown source: ";
    public const string BadSnatchAnswerText = "The snatch answer does not read: ";
    public const EnumUIType FaceOffType = EnumUIType.Window202;

    // The first element: a boxed number or window type; 0 for anything else.
    public static int ReadSource(object data)
    {
        int source;
        return OpenData.TryIntOrEnum<EnumUIType>(data, 0, out source) ? source : 0;
    }

    public static int Attribute(int id)
    {
        return WindowText.IntOr(PlayerAttributeStore.Instance.GetValue(id), 0);
    }

    public static string AttributeText(int id)
    {
        return string.Empty + PlayerAttributeStore.Instance.GetValue(id);
    }

    // Coins and experience of the gains; the experience scaled by the fight
    // factor when asked. Labels of other gains keep their text.
    public static void ShowGains(List<GoodsBean> gains, UITextWidget coins, UITextWidget experience, bool scaled)
    {
        if (gains == null)
            return;
        foreach (GoodsBean gain in gains)
        {
            if (gain.configId == PlayerAttributeStore.Coins)
                WindowText.SetText(coins, WindowText.Number(gain.count));
            else if (gain.configId == PlayerAttributeStore.Experience)
                WindowText.SetText(experience, WindowText.Number(scaled ? (long)gain.count * FeatureManager483.Current : gain.count));
        }
    }

    // The text the snatch manager keeps for the chosen target; none when empty.
    public static void ShowEntry(FeatureManager503 snatch, UITextWidget title)
    {
        if (snatch != null && !string.IsNullOrEmpty(snatch.selectionText))
            WindowText.SetText(title, snatch.selectionText);
    }

    // The name of the ranked player the talisman fight was against; the
    // prefab's title when the ranking lists do not hold that player.
    public static void ShowRankedTitle(RankingManager results, UITextWidget title)
    {
        string name;
        if (results != null && results.TryGetCurrentName(out name) && !string.IsNullOrEmpty(name))
            WindowText.SetText(title, name);
    }

    // Without energy for a fight the energy refill opens instead.
    public static bool HasEnergy()
    {
        if (Attribute(PlayerAttributeStore.SecondStamina) >= FightCost)
            return true;
        UIManager.Instance.OpenWindow(false, RefillWindow, new object[] { RefillItem.Energy });
        return false;
    }

    // A player who levelled up in the fight sees the level-up window first,
    // which returns to the source it is given; otherwise the source opens
    // (the compose window once the piece is in hand).
    public static void ReturnTo(int source, int pieceId, bool pieceInHand)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        bool levelledUp = heroes != null && heroes.levelUpFlag;
        // The level-up is shown now: a later result that raises nothing
        // must not show it again.
        if (levelledUp)
            heroes.levelUpFlag = false;
        if (source == SnatchSource)
        {
            // The snatch's fight is fought in its own scene: the way back
            // leads to the town.
            if (levelledUp)
                OpenInTown(LevelUpWindow, pieceInHand ? new object[] { ComposeWindow } : new object[] { SnatchWindow, pieceId });
            else if (pieceInHand)
                OpenInTown(ComposeWindow, new object[0]);
            else
                OpenInTown(SnatchWindow, new object[] { pieceId });
        }
        else if (source == TalismanSource)
        {
            if (levelledUp)
                UIManager.Instance.OpenWindow(false, LevelUpWindow, new object[] { TalismanWindow });
            else
                FightWindowHooks.GoTo(SceneRegistry.TownScene, (int)TalismanWindow, new object[0]);
        }
        else
        {
            LogUtil.LogWarning(UnknownSourceText + source);
        }
    }

    // The next fight's scene reads what the last one left: [won, drawn, piece].
    public static void NextFight(FeatureManager503 snatch, int source, bool won, bool drawn, int pieceId)
    {
        if (snatch != null)
            snatch.nextFight = new object[] { won ? 1 : 0, drawn ? 1 : 0, pieceId };
        IGameHost main = GameHost.Current;
        if (main != null && (source == SnatchSource || source == TalismanSource))
            main.ChangeScene(source == SnatchSource ? SnatchScene : TalismanScene);
    }

    // A window of the town: opened in place there, after the scene change
    // from anywhere else.
    public static void OpenInTown(EnumUIType window, object[] data)
    {
        IGameHost main = GameHost.Current;
        if (main != null && main.SceneId == SceneRegistry.TownScene)
            UIManager.Instance.OpenWindow(true, window, data);
        else
            FightWindowHooks.GoTo(SceneRegistry.TownScene, (int)window, data);
    }

    // The snatch answer carries the opponent's line-up, read by the ranking
    // manager. False for an answer it reports as failed (20113) and for one
    // that does not read (logged); true without a ranking manager to read it.
    public static bool ReadSnatchAnswer(Notification answer)
    {
        RankingManager results = ManagerRegistry.Instance.GetManager<RankingManager>();
        if (results == null)
            return true;
        bool read = false;
        AnswerGuard.Apply(BadSnatchAnswerText, answer != null ? answer.Data as Dictionary<string, object> : null,
                          data => read = results.ReadOpponent(data));
        return read;
    }

    // The face-off before the fight. The opponent's portrait is the hero of
    // the first of the player's shards whose hero stands in the line-up just
    // read, and the lead's portrait when none does.
    public static void OpenFaceOff()
    {
        HashSet<int> opponents = OpponentHeroes();
        HeroShardManager shards = ManagerRegistry.Instance.GetManager<HeroShardManager>();
        HeroShardItemData shard = shards != null
            ? shards.ForEachShard(candidate => candidate.hero != null && opponents.Contains(candidate.hero.Id))
            : null;
        UIManager.Instance.OpenWindow(false, FaceOffType,
                                      new object[] { shard != null ? shard.hero.Id : FaceOffWindow.FacingPortrait });
    }

    private static HashSet<int> OpponentHeroes()
    {
        HashSet<int> heroes = new HashSet<int>();
        FeatureManager519 viewed = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        IEnumerable<BaseItemData> units = null;
        if (viewed != null)
            units = viewed.GetUnits() != null ? viewed.GetUnits().Values : null;
        else if (RankingManager.HeldOpponent.lineup != null)
            units = RankingManager.HeldOpponent.lineup.units;
        if (units != null)
            foreach (BaseItemData unit in units)
                if (unit != null && unit.prototype != null)
                    heroes.Add(unit.prototype.Id);
        return heroes;
    }
}
