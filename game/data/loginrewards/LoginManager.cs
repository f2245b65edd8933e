using System.Collections.Generic;

// The log-in rewards: the goals of table 1113 the player has not yet
// claimed, each with the progress the game server counts, and their claims.
// The enter-game sequence asks for the goals once; the hub's button asks
// again and opens the goal list when the answer comes; a claim's answer
// brings the goals as they stand after it and the goods given, which the
// reward window shows. Every answer announces the goals, and once every
// goal of the table is claimed the hub is told to put its button away.
public class LoginManager : BaseObject, ILoginDataHook, ILoginRewards
{
    // The request of the enter-game step and of the hub's button; its name
    // is the step's answer name.
    public const string StateRequest = "LoginRewards";
    public const string ClaimRequest = "LoginRewardClaim";
    public const string EntriesChanged = "LoginEntriesChanged";
    public const string EntriesComplete = "LoginEntriesComplete";
    public const string StateKey = "loginRewards";
    public const string EntriesKey = "entries";
    public const string ClaimedKey = "claimed";
    public const string IdKey = ConfigAttributes.Id;
    public const string ProgressKey = "progress";
    // The hub's button: the goals, then their list.
    public const int OpenListKind = 0;
    public const int ListWindow = 203;
    public const int RewardWindow = 116;
    public const string UnreadText = "The log-in rewards' state was not read: ";

    private readonly List<LoginEntry> m_Entries = new List<LoginEntry>();
    private readonly List<int> m_Claimed = new List<int>();
    private readonly NotificationHandler m_OnState;
    private readonly NotificationHandler m_OnClaim;
    // The list opens with the next answer of the state request.
    private bool m_OpenList;

    public LoginManager()
    {
        SetEnabled(true);
        m_OnState = OnStateResponse;
        m_OnClaim = OnClaimResponse;
    }

    public List<LoginEntry> Entries
    {
        get { return m_Entries; }
    }

    // The goals claimed, by record id, in the order the server lists them.
    public List<int> Claimed
    {
        get { return m_Claimed; }
    }

    protected override void OnStart()
    {
        NotificationCenter.Instance.AddObserver(StateRequest, m_OnState);
        NotificationCenter.Instance.AddObserver(ClaimRequest, m_OnClaim);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter.Instance.RemoveObserver(StateRequest, m_OnState);
        NotificationCenter.Instance.RemoveObserver(ClaimRequest, m_OnClaim);
        m_Entries.Clear();
        m_Claimed.Clear();
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    // The enter-game step: run on an object of its own, which only sends.
    private void SendLoginStepRequest()
    {
        Notification request = new Notification(StateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public void SendRequest(int kind)
    {
        if (kind != OpenListKind)
            return;
        m_OpenList = true;
        Notification request = new Notification(StateRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }

    public void SendClaim(int id)
    {
        Notification request = new Notification(ClaimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(IdKey, id);
        request.SendWithRetry(true, true, null);
    }

    // Told once the claimed goals are as many as the table's.
    public void CheckEntriesComplete()
    {
        int goals = PrototypeManager.Instance.GetList<LoginEntryPrototype>(LoginEntryPrototype.Table).Count;
        if (goals > 0 && m_Claimed.Count >= goals)
            NotificationCenter.Instance.PostNotification(EntriesComplete, this, null);
    }

    public void OnStateResponse(Notification notification)
    {
        bool open = m_OpenList;
        m_OpenList = false;
        if (!ReadAnswer(notification))
            return;
        if (open)
            UIManager.Instance.OpenWindow(true, (EnumUIType)ListWindow, new object[0]);
    }

    public void OnClaimResponse(Notification notification)
    {
        if (!ReadAnswer(notification))
            return;
        List<GoodsBean> rewards = GameUtil.GetListParam(notification.Data as Dictionary<string, object>);
        if (rewards != null && rewards.Count > 0)
            UIManager.Instance.OpenWindow(false, (EnumUIType)RewardWindow, new object[] { rewards });
    }

    // The goals of the answer's state, announced; false for an answer that
    // failed or holds no state (the request layer reports a failure).
    private bool ReadAnswer(Notification notification)
    {
        Dictionary<string, object> data = notification.Data as Dictionary<string, object>;
        if (data == null)
            return false;
        if (data.ContainsKey(NetProtocol.ResultKey) && PlayerDataKeys.ReadInt(data, NetProtocol.ResultKey) != 0)
            return false;
        object state;
        if (!data.TryGetValue(StateKey, out state))
            return false;
        try
        {
            ReadState(state as Dictionary<string, object>);
        }
        catch (System.Exception exception)
        {
            LogUtil.LogError(UnreadText + exception.Message);
            return false;
        }
        NotificationCenter.Instance.PostNotification(EntriesChanged, this, null);
        CheckEntriesComplete();
        return true;
    }

    // The goals in the table's order; an entry of no goal of the table is
    // left out (logged), a goal the answer does not name has made no
    // progress yet. A claimed goal is no entry.
    public void ReadState(Dictionary<string, object> state)
    {
        if (state == null)
            throw new System.FormatException("the state is no object");
        List<int> claimed = new List<int>();
        System.Collections.IList ids = state.ContainsKey(ClaimedKey) ? state[ClaimedKey] as System.Collections.IList : null;
        if (ids != null)
        {
            foreach (object id in ids)
            {
                long value;
                if (!long.TryParse(System.Convert.ToString(id, System.Globalization.CultureInfo.InvariantCulture),
                                   System.Globalization.NumberStyles.Integer,
                                   System.Globalization.CultureInfo.InvariantCulture, out value) ||
                    value < int.MinValue || value > int.MaxValue)
                    throw new System.FormatException("a claimed goal is no number");
                claimed.Add((int)value);
            }
        }
        Dictionary<int, int> progress = new Dictionary<int, int>();
        System.Collections.IList entries = state.ContainsKey(EntriesKey) ? state[EntriesKey] as System.Collections.IList : null;
        if (entries != null)
        {
            foreach (object entry in entries)
            {
                Dictionary<string, object> fields = entry as Dictionary<string, object>;
                if (fields == null)
                    throw new System.FormatException("an entry is no object");
                progress[PlayerDataKeys.ReadInt(fields, IdKey)] = PlayerDataKeys.ReadInt(fields, ProgressKey);
            }
        }
        List<LoginEntryPrototype> goals = PrototypeManager.Instance.GetList<LoginEntryPrototype>(LoginEntryPrototype.Table);
        m_Claimed.Clear();
        m_Claimed.AddRange(claimed);
        m_Entries.Clear();
        foreach (LoginEntryPrototype goal in goals)
        {
            if (claimed.Contains(goal.Id))
                continue;
            int made;
            progress.TryGetValue(goal.Id, out made);
            m_Entries.Add(new LoginEntry(goal, made));
        }
        foreach (int id in progress.Keys)
        {
            if (!goals.Exists(goal => goal.Id == id))
                LogUtil.LogWarning("The log-in rewards name a goal the table lacks: " + id.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }
    }
}
