using System.Collections;
using System.Collections.Generic;

// Hands the reward-centre entries that a polling answer carries to the
// reward centre, which owns them; keeps nothing itself.
public class RewardRelayManager : BaseObject
{
    public const string EntryListKey = "entries";
    public const string RewardCenterKey = "rewardCenter";

    private RewardCenterManager m_RewardCenter;

    public RewardRelayManager()
    {
        SetEnabled(true);
    }

    protected override void OnStart()
    {
        m_RewardCenter = ManagerRegistry.Instance.GetManager<RewardCenterManager>();
        base.OnStart();
    }

    // An element without the reward-centre entry is skipped, not an error.
    public void ForwardEntries(object sender, Dictionary<string, object> data)
    {
        object value;
        if (data == null || !data.TryGetValue(EntryListKey, out value))
            return;
        IList list = value as IList;
        if (list == null || list.Count == 0)
            return;
        foreach (object element in list)
        {
            Dictionary<string, object> item = element as Dictionary<string, object>;
            object entry;
            if (item == null || !item.TryGetValue(RewardCenterKey, out entry))
                continue;
            Dictionary<string, object> fields = entry as Dictionary<string, object>;
            if (fields != null && m_RewardCenter != null)
                m_RewardCenter.ReadEntry(fields);
        }
    }
}
