using System.Collections.Generic;

// The progress-reward feature: its windows fetch the state and claim rewards
// by id; the answers are stored, announced, and a claim's rewards are shown
// in the reward window.
public class FeatureManager516 : BaseObject, ILoginDataHook
{
    public const string StateRequest = "TaskProgressState";
    public const string ClaimRequest = "TaskProgressClaim";
    public const string StateAnnounced = "TaskProgressChanged";
    public const string ClaimAnnounced = "TaskProgressClaimed";
    // The protocol's own result code: a delivered 20113 answer carries it there.
    public static string CodeKey { get { return NetProtocol.ResultKey; } }
    public const string StateKey = "state";
    public const string IdKey = ConfigAttributes.Id;
    public const int RewardWindow = 116;

    public TaskProgressInfo state;

    private readonly NotificationHandler m_OnState;
    private readonly NotificationHandler m_OnClaim;

    public FeatureManager516()
    {
        state = new TaskProgressInfo();
        SetEnabled(true);
        m_OnState = OnStateResponse;
        m_OnClaim = OnClaimResponse;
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
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
    }

    // Only in game: before it there is no session to ask with.
    public void RequestState()
    {
        IGameHost main = GameHost.Current;
        if (main == null || !main.Running)
            return;
        new Notification(StateRequest, this, null).Send(true);
    }

    public void RequestClaim(int rewardId)
    {
        Notification request = new Notification(ClaimRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(IdKey, rewardId);
        request.Send(true);
    }

    public void OnStateResponse(Notification notification)
    {
        Dictionary<string, object> data = Accepted(notification);
        if (data == null)
            return;
        object block;
        if (data.TryGetValue(StateKey, out block))
        {
            try
            {
                state.Parse(block as Dictionary<string, object>);
            }
            catch (System.Exception exception)
            {
                LogUtil.LogError("Task progress state not read: " + exception.Message);
                return;
            }
        }
        NotificationCenter.Instance.PostNotification(StateAnnounced, this, null);
    }

    public void OnClaimResponse(Notification notification)
    {
        Dictionary<string, object> data = Accepted(notification);
        if (data == null)
            return;
        state.ParseClaimed(data);
        NotificationCenter.Instance.PostNotification(ClaimAnnounced, this, null);
        List<GoodsBean> rewards = GameUtil.GetListParam(data);
        if (rewards != null)
            RewardWindowHook(rewards);
    }

    // Null: the UIManager opens the reward window without closing the others.
    public static System.Action<List<GoodsBean>> OpenRewards;

    private static void RewardWindowHook(List<GoodsBean> rewards)
    {
        if (OpenRewards != null)
            OpenRewards(rewards);
        else
            UIManager.Instance.OpenWindow(false, (EnumUIType)RewardWindow, new object[] { rewards });
    }

    // The answer's data when its code is 0; a failed answer is the request layer's to report.
    private static Dictionary<string, object> Accepted(Notification notification)
    {
        Dictionary<string, object> data = notification.Data as Dictionary<string, object>;
        if (data == null)
            return null;
        if (data.ContainsKey(CodeKey) && PlayerDataKeys.ReadInt(data, CodeKey) != 0)
            return null;
        return data;
    }
}
