using System.Globalization;
using System.Text;
using NexilEngine;

// One goal of the log-in goal list: its title, icon, description, rewards and
// progress, and either the go button, which leads to where the goal is worked
// on, or the claim button once it is reached. Every window the go button
// opens closes the others.
public class LoginEntryCell : MonoBehaviour
{
    // The compare mode of goals reached at or below their target.
    public const string AtMostMode = "min";
    public const string PendingSprite = "goal_pending";
    public const string DoneSprite = "goal_done";
    public const string ProgressSeparator = "/";
    public const string RewardCountPrefix = " x";
    public const string RewardSeparator = "  ";
    public const char ParamSeparator = '=';
    public const int StageWindow = 9;
    public const int NoStageText = 20219;
    public const int WindowGateKey = 10;
    public const int LegionWindow = 79;
    public static readonly int[] CheckedStorages = { 1, 4, 3, 5 };
    public const string BadParamText = "A goal's parameter is no number: ";

    public GameObject goButton;
    public GameObject claimButton;
    public UISpriteWidget iconSprite;
    public UISpriteWidget stateSprite;
    public UITextWidget titleLabel;
    public UITextWidget progressLabel;
    public UITextWidget descriptionLabel;
    public UITextWidget rewardLabel;
    public ILoginRewards loginManager;
    public HiddenLevelManager gateManager;
    public string pendingSpriteName = PendingSprite;
    public string doneSpriteName = DoneSprite;
    private LoginEntry m_Entry;

    public LoginEntry entry
    {
        get { return m_Entry; }
        set { m_Entry = value; }
    }

    void Start()
    {
        loginManager = LoginRewardHooks.Current;
        gateManager = ManagerRegistry.Instance.GetManager<HiddenLevelManager>();
        ButtonEvent.OnClick(goButton, OnGoClicked);
        ButtonEvent.OnClick(claimButton, OnClaimClicked);
        Draw();
    }

    public static bool IsReached(LoginEntry shown)
    {
        LoginEntryPrototype record = shown.record;
        bool atMost = record.compareMode.Length > 0 && record.compareMode[0] == AtMostMode;
        return atMost ? shown.progress <= record.target : shown.progress >= record.target;
    }

    public void Draw()
    {
        if (m_Entry == null || m_Entry.record == null)
            return;
        LoginEntryPrototype record = m_Entry.record;
        bool reached = IsReached(m_Entry);
        GameUtil.SetActive(goButton, !reached);
        GameUtil.SetActive(claimButton, reached);
        AtlasHelper.SetSprite(stateSprite, reached ? doneSpriteName : pendingSpriteName);
        WindowText.SetText(titleLabel, record.Name);
        WindowText.SetText(descriptionLabel, record.Description);
        WindowText.SetText(progressLabel, WindowText.Number(m_Entry.progress) + ProgressSeparator + WindowText.Number(record.target));
        StringBuilder rewards = new StringBuilder();
        foreach (RewardItem reward in record.rewards)
        {
            BasePrototype item = reward.item;
            rewards.Append(item != null ? item.Name : string.Empty).Append(RewardCountPrefix)
                   .Append(WindowText.Number(reward.count)).Append(RewardSeparator);
        }
        WindowText.SetText(rewardLabel, rewards.ToString());
        AtlasHelper.SetSprite(iconSprite, record.Icon);
    }

    public void OnClaimClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (loginManager != null && m_Entry != null && m_Entry.record != null)
            loginManager.SendClaim(m_Entry.record.Id);
    }

    // ---- Where the go button leads, by the goal's kind.

    public void OnGoClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Entry == null || m_Entry.record == null)
            return;
        LoginEntryPrototype record = m_Entry.record;
        int n, a, b;
        ReadParam(record.param, out n, out a, out b);
        switch (record.kind)
        {
            case 1: GoToStages(a, b); break;
            case 2:
                if (LevelGate.Require(5))
                    Manager<HeroDrawManager>(draws => draws.BuyPack(n));
                break;
            case 3: Manager<FeatureManager446>(events => events.RequestEvents((EnumOfficialEventsType)n)); break;
            case 4: GoToLegionOrFriends(n); break;
            case 5: GoToFeature(a, b); break;
            case 6: Open(new object[] { n }); break;
            case 7: Manager<FeatureManager464>(welfare => welfare.RequestWelfare((EnumWelfareRefreshAction)n)); break;
            default:
                if (record.targetWindow == StageWindow)
                    Open(new object[] { false, 0 });
                else
                    Open(new object[0]);
                break;
        }
    }

    private void GoToStages(int a, int b)
    {
        switch (a)
        {
            case 0:
                FeatureManager468 campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
                if (campaign != null && campaign.GetRecord(b) != null)
                {
                    campaign.selectedStage = b;
                    Open(new object[0]);
                }
                else
                {
                    UIManager.Instance.ShowTip(WindowText.Text(NoStageText));
                }
                break;
            case 1:
                if (LevelGate.Instance.CheckLevel20())
                    Open(new object[] { PveStageTab.Elite });
                break;
            case 2: Open(new object[] { PveStageTab.Elite }); break;
            case 3: Open(new object[0]); break;
            case 4:
                if (LevelGate.Require(25))
                    Open(new object[] { PveStageTab.Special });
                break;
        }
    }

    private void GoToLegionOrFriends(int n)
    {
        switch (n)
        {
            case 0:
                if (LevelGate.Require(18))
                    Open(new object[0]);
                break;
            case 1:
                if (LevelGate.Require(16))
                    Open(new object[] { true });
                break;
            case 2:
                if (LevelGate.Require(20))
                    Manager<LegionManager>(legion => legion.RequestLegionId((EnumUIType)LegionWindow));
                break;
            default: Open(new object[0]); break;
        }
    }

    // The battle souls have no request of their own: their entry opens the
    // goal's window as the others do.
    private void GoToFeature(int a, int b)
    {
        switch (a)
        {
            case 0:
                if (!HiddenLevelManager.WindowGate(gateManager, WindowGateKey) && LevelGate.Require(10))
                    Open(new object[] { (EnumUIType)b });
                break;
            case 1:
                if (LevelGate.Require(14))
                    Open(new object[] { (EnumUIType)b });
                break;
            case 2:
                if (LevelGate.Require(28) && !GoodsHelper.CheckStorageFull(this, CheckedStorages))
                    Open(new object[0]);
                break;
            case 3: Open(new object[0]); break;
        }
    }

    private void Open(object[] data)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)m_Entry.record.targetWindow, data);
    }

    private static void Manager<T>(System.Action<T> use) where T : BaseObject
    {
        T manager = ManagerRegistry.Instance.GetManager<T>();
        if (manager != null)
            use(manager);
    }

    // n: the whole parameter as a number; a and b: its two numbers around
    // "=". A piece that is no number reads 0 (logged).
    public static void ReadParam(string param, out int n, out int a, out int b)
    {
        n = a = b = 0;
        if (string.IsNullOrEmpty(param))
            return;
        string[] pieces = param.Split(ParamSeparator);
        bool read = pieces.Length > 1
            ? TryNumber(pieces[0], out a) & TryNumber(pieces[1], out b)
            : TryNumber(param, out n);
        if (!read)
            LogUtil.LogWarning(BadParamText + param);
    }

    private static bool TryNumber(string text, out int value)
    {
        return int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value);
    }
}
