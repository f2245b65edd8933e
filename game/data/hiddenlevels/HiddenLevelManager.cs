using System;
using System.Collections.Generic;
using System.Globalization;

public enum EnumSpecialHideNormalLevelType
{
}

public enum EnumSpecialHideDevelopersLevelType
{
}

public enum EnumSpecialHideMemberLevelType
{
}

// The three hidden levels, each offered by chance when the player does one
// of the configured things: the chance tables come from three configuration
// texts such as "1=5,3=20" (trigger 1 at 5 %, trigger 3 at 20 %).
public class HiddenLevelManager : BaseObject
{
    public const int NormalRecord = 1000501;
    public const int DevelopersRecord = 1000502;
    public const int MemberRecord = 1000503;
    public const int NormalText = 30152;
    public const int DevelopersText = 1000754;
    public const int MemberText = 1000753;
    public const string ListSeparator = ",";

    public static readonly int NormalLevelId;
    public static readonly int DevelopersLevelId;
    public static readonly int MemberLevelId;
    public static readonly int NormalRewardOdds;
    public static readonly int DevelopersRewardOdds;

    public Dictionary<EnumSpecialHideNormalLevelType, int> normalChances = new Dictionary<EnumSpecialHideNormalLevelType, int>();
    public Dictionary<EnumSpecialHideDevelopersLevelType, int> developersChances = new Dictionary<EnumSpecialHideDevelopersLevelType, int>();
    public Dictionary<EnumSpecialHideMemberLevelType, int> memberChances = new Dictionary<EnumSpecialHideMemberLevelType, int>();
    // Its switch flag must be on for any hidden level to be offered.
    public FeatureManager420 switchManager;
    // The switch, the confirm box and the scene change; tests pass their own.
    public IHiddenLevelServices services;

    static HiddenLevelManager()
    {
        NormalLevelId = 10109999;
        DevelopersLevelId = 10106666;
        MemberLevelId = 10108888;
        NormalRewardOdds = 200000;
        DevelopersRewardOdds = 100000;
    }

    public HiddenLevelManager() : this(new HiddenLevelServices())
    {
    }

    public HiddenLevelManager(IHiddenLevelServices services)
    {
        this.services = services;
        SetEnabled(true);
        switchManager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
    }

    public bool IsSwitchOn()
    {
        return services.IsSwitchOn(this);
    }

    // The tutorial progress manager's flag. That manager stands before this
    // one in the managers' list; one filed only after this one was made is
    // taken when first asked.
    public bool TutorialSwitchOn()
    {
        if (switchManager == null)
            switchManager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        return switchManager != null && switchManager.SwitchFlag;
    }

    protected override void OnStart()
    {
        Fill(NormalRecord, (k, v) => normalChances.Add((EnumSpecialHideNormalLevelType)k, v));
        Fill(DevelopersRecord, (k, v) => developersChances.Add((EnumSpecialHideDevelopersLevelType)k, v));
        Fill(MemberRecord, (k, v) => memberChances.Add((EnumSpecialHideMemberLevelType)k, v));
        base.OnStart();
    }

    // A pair that is no number or repeats a trigger is reported and skipped;
    // the other pairs and tables are still read.
    private static void Fill(int recordId, Action<int, int> add)
    {
        TextPairPrototype record = PrototypeManager.Instance.GetPrototype<TextPairPrototype>(recordId);
        if (record == null)
            return;
        foreach (KeyValuePair<string, string> pair in ParsePairs(record.TextF))
        {
            try
            {
                add(int.Parse(pair.Key, NumberStyles.Integer, CultureInfo.InvariantCulture),
                    int.Parse(pair.Value, NumberStyles.Integer, CultureInfo.InvariantCulture));
            }
            catch (Exception exception)
            {
                LogUtil.LogError("Hidden level chance " + pair.Key + "=" + pair.Value + " of record " + recordId +
                                 " skipped: " + exception.Message);
            }
        }
    }

    public static Dictionary<string, string> ParsePairs(string text)
    {
        Dictionary<string, string> pairs = new Dictionary<string, string>();
        if (string.IsNullOrEmpty(text))
            return pairs;
        if (text.Contains(ListSeparator))
        {
            foreach (string piece in GameUtil.Split(text, ','))
            {
                if (!string.IsNullOrEmpty(piece))
                    AddPair(pairs, piece);
            }
        }
        else
        {
            AddPair(pairs, text);
        }
        return pairs;
    }

    // A repeated key keeps its first value; the caller's tables see it once.
    private static void AddPair(Dictionary<string, string> pairs, string piece)
    {
        List<string> parts = GameUtil.Split(piece, '=');
        if (parts.Count < 2)
            return;
        if (pairs.ContainsKey(parts[0]))
        {
            LogUtil.LogError("Hidden level chance repeated: " + parts[0]);
            return;
        }
        pairs.Add(parts[0], parts[1]);
    }

    public bool TryNormalLevel(EnumSpecialHideNormalLevelType trigger)
    {
        return Try(normalChances, trigger, NormalText, EnterNormalLevel);
    }

    public bool TryDevelopersLevel(EnumSpecialHideDevelopersLevelType trigger)
    {
        return Try(developersChances, trigger, DevelopersText, EnterDevelopersLevel);
    }

    public bool TryMemberLevel(EnumSpecialHideMemberLevelType trigger)
    {
        return Try(memberChances, trigger, MemberText, EnterMemberLevel);
    }

    // The gates windows ask before they act, each true when the manager has
    // put up its own box and the caller must stop: a city button, a goal's
    // entry or the stage window's elite tab (the second level's box), and a
    // tap on a city building (the first level's box). No manager: no gate.
    public static bool WindowGate(HiddenLevelManager gate, int key)
    {
        return gate != null && gate.TryDevelopersLevel((EnumSpecialHideDevelopersLevelType)key);
    }

    public static bool BuildingGate(HiddenLevelManager gate, int key)
    {
        return gate != null && gate.TryNormalLevel((EnumSpecialHideNormalLevelType)key);
    }

    private bool Try<T>(Dictionary<T, int> table, T trigger, int textId, Action enter)
    {
        if (!IsSwitchOn())
            return false;
        int chance = 0;
        if (table.TryGetValue(trigger, out chance))
            LogUtil.Log("Hidden level chance: " + chance.ToString(CultureInfo.InvariantCulture));
        if (!RollPercent(chance))
            return false;
        string text = TextManager.Instance.GetText(textId);
        services.ConfirmBox(text, enter);
        return true;
    }

    public static bool RollPercent(int chance)
    {
        return RollChance(chance, 100);
    }

    public static bool RollChance(int wins, int outOf)
    {
        return RollChance(wins, outOf, NexilEngine.Random.Range(0, outOf));
    }

    // The draw r is from 0 to outOf − 1: the last `wins` draws win.
    public static bool RollChance(int wins, int outOf, int r)
    {
        if (wins <= 0)
            return false;
        if (r < outOf - wins)
            return false;
        LogUtil.Log("Hidden level roll won against " + (outOf - wins).ToString(CultureInfo.InvariantCulture));
        return true;
    }

    public void EnterNormalLevel()
    {
        Enter(NormalLevelId);
    }

    public void EnterDevelopersLevel()
    {
        Enter(DevelopersLevelId);
    }

    public void EnterMemberLevel()
    {
        Enter(MemberLevelId);
    }

    // The campaign takes the level as its selected stage (the stage its
    // battle request names) before the scene changes to the level.
    private void Enter(int levelId)
    {
        FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        if (campaign != null)
            campaign.SelectStage(levelId);
        services.ChangeScene(levelId);
    }
}
