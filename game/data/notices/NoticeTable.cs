using System.Collections.Generic;

// The notices of every kind, in insertion order per kind, and the account
// key they belong to. A kind without a key has no notices; a key may hold
// an empty list, and then the kind still counts as present. For every kind
// but 0 and 1 a list holds at most one entry per id.
public class NoticeTable
{
    private static readonly EnumNoticeUI[] s_EventKinds =
    {
        EnumNoticeUI.EventFlag, EnumNoticeUI.EventGoods, EnumNoticeUI.EventCount, EnumNoticeUI.EventCounter,
        EnumNoticeUI.EventBalance, EnumNoticeUI.EventClaimB, EnumNoticeUI.EventClaimA, EnumNoticeUI.EventClaimC,
        EnumNoticeUI.EventTask, EnumNoticeUI.EventTimeWindow,
    };

    public string name = string.Empty;
    public readonly Dictionary<EnumNoticeUI, List<NoticeData>> notices = new Dictionary<EnumNoticeUI, List<NoticeData>>();

    // Kinds 0 and 1 append; the others replace the entry of the same id.
    public void Add(EnumNoticeUI kind, long id, int count)
    {
        NoticeData notice = new NoticeData(id, count);
        List<NoticeData> list;
        if (!notices.TryGetValue(kind, out list))
        {
            notices.Add(kind, new List<NoticeData> { notice });
            return;
        }
        if (kind != EnumNoticeUI.Appended && kind != EnumNoticeUI.NewItems)
        {
            for (int i = 0; i < list.Count; i++)
            {
                if (list[i].Id == id)
                {
                    list[i] = notice;
                    return;
                }
            }
        }
        list.Add(notice);
    }

    public bool Remove(EnumNoticeUI kind)
    {
        return notices.Remove(kind);
    }

    public List<NoticeData> Get(EnumNoticeUI kind)
    {
        List<NoticeData> list;
        return notices.TryGetValue(kind, out list) ? list : null;
    }

    public bool HasAnyEventNotice()
    {
        foreach (EnumNoticeUI kind in s_EventKinds)
        {
            if (notices.ContainsKey(kind))
                return true;
        }
        return false;
    }

    public void Dump()
    {
        foreach (KeyValuePair<EnumNoticeUI, List<NoticeData>> entry in notices)
        {
            LogUtil.Log(entry.Key.ToString());
            foreach (NoticeData notice in entry.Value)
                LogUtil.Log(notice.ToString());
        }
    }
}
