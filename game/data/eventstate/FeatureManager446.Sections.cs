using System;
using System.Collections;
using System.Collections.Generic;

// The section appliers and the events' notices. Each applier parses its
// section when the data holds it (keeping the record otherwise), then runs
// its notice rule on the record it holds, also when the section was absent.
public partial class FeatureManager446
{
    public const int TimeWindowSection = 10951;
    public const int TextInfo1Section = 10953;
    public const int CountSection = 109511;
    public const int CounterSection = 109520;
    public const int EntryListSection = 10954;
    public const int EntryList2Section = 10955;
    public const int FlagSection = 10957;
    public const int IdListSection = 10952;
    public const int TaskSection = 109515;
    public const int ClaimASection = 109512;
    public const int ClaimCSection = 109513;
    public const int ClaimBSection = 109521;
    public const int BalanceSection = 109522;
    public const int GoodsSection = 109516;
    public const int TextInfo3Section = 109523;
    public const int TextInfo4Section = 109524;
    public const int TextInfo5Section = 109525;
    public const int TextInfo6Section = 109526;
    public const int TextInfo7Section = 109527;
    public const int TextInfo8Section = 109528;
    public const int TextInfo9Section = 109529;
    public const int TextInfo2Section = 109530;

    // Notice kinds and their priority keys.
    public const int TimeWindowNotice = 27;
    public const int TimeWindowPriority = -2300;
    public const int FlagNotice = 28;
    public const int FlagPriority = -2200;
    public const int GoodsNotice = 29;
    public const int CountNotice = 30;
    public const int CountPriority = -2500;
    public const int CounterNotice = 31;
    public const int CounterPriority = -2600;
    public const int BalanceNotice = 32;
    public const int BalancePriority = -2700;
    public const int ClaimBNotice = 33;
    public const int ClaimBPriority = -2800;
    public const int ClaimANotice = 34;
    public const int ClaimAPriority = -2900;
    public const int ClaimCNotice = 35;
    public const int ClaimCPriority = -3100;
    public const int TaskNotice = 36;
    public const int TaskPriority = -3000;

    public const int ClaimATable = 1086;
    public const int ClaimCTable = 1087;
    public const int TierTable = 1092;
    public const int TierCount = 3;
    public const string ClaimCLogText = "Claim list C section present";

    // The open event types from the top level, then every section from the
    // events container, in the order the windows rely on.
    public void ApplyAll(Dictionary<string, object> data)
    {
        ApplyOpenEvents(data);
        Dictionary<string, object> events = (Dictionary<string, object>)data[EventsContainerKey];
        ApplyTimeWindow(events);
        ApplyTextInfo1(events);
        ApplyCountState(events);
        ApplyCounterState(events);
        ApplyEntryList(events);
        ApplyEntryList2(events);
        ApplyFlagState(events);
        ApplyIdListState(events);
        ApplyTaskState(events);
        ApplyClaimListA(events);
        ApplyClaimListC(events);
        ApplyClaimListB(events);
        ApplyBalanceState(events);
        ApplyGoodsList(events);
        ApplyTextInfos(events);
    }

    public void ApplyOpenEvents(Dictionary<string, object> data)
    {
        openEventTypes.Clear();
        IList list = data[OpenEventsKey] as IList;
        if (list == null)
            return;
        foreach (object element in list)
            openEventTypes.Add(EventFields.ParseInt(element));
    }

    public void ApplyTaskList(Dictionary<string, object> data)
    {
        object value;
        if (data == null || !data.TryGetValue(TaskListKey, out value))
            return;
        taskStates.Clear();
        IList list = value as IList;
        if (list == null)
            return;
        foreach (object element in list)
            taskStates.Add(EventTaskState.Create((Dictionary<string, object>)element));
    }

    public void ApplySection109520AndRefresh(Dictionary<string, object> data)
    {
        ApplyCounterState(data);
        GameWindows.Current.CloseWaitingWindow();
        NotificationCenter.Instance.PostNotification(CounterPurchased, this, null, false);
    }

    public void ApplyTimeWindow(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, TimeWindowSection);
        if (section != null)
            timeWindowClaim = TimeWindowClaimState.Parse(section);
        RefreshTimeWindowNotice();
    }

    // The meal claim's answer: its time-window section, when it carries one,
    // and the notice that follows from it.
    public void ApplyMealResult(Dictionary<string, object> data)
    {
        ApplyTimeWindow(data);
    }

    public void ApplyTextInfo1(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, TextInfo1Section);
        if (section != null)
            textInfo1 = EventTextInfo1.Parse(section);
    }

    public void ApplyCountState(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, CountSection);
        if (section != null && countState != null)
            countState.Parse(section);
        if (countState != null && countState.count > 0)
            AddNotice(CountNotice, CountPriority, countState.count);
        else
            RemoveNotice(CountNotice);
    }

    public void ApplyCounterState(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, CounterSection);
        if (section != null && counterState != null)
            counterState.Parse(section);
        if (counterState != null && counterState.first == 1 && counterState.third == 0)
            AddNotice(CounterNotice, CounterPriority, 1);
        else
            RemoveNotice(CounterNotice);
    }

    public void ApplyEntryList(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, EntryListSection);
        if (section != null)
            entryList = EventEntryList.Parse(section);
    }

    // The token event's action answer: the entry list it carries, when it
    // carries one; a null or foreign answer keeps the record. The window
    // calls this from its own observer, outside the manager's guarded
    // handlers, so a section that lacks a field is logged and kept out.
    public void ApplyTokenEventResult(Dictionary<string, object> data)
    {
        try
        {
            ApplyEntryList(data);
        }
        catch (Exception e)
        {
            if (!(e is KeyNotFoundException || e is InvalidCastException || e is FormatException))
                throw;
            LogUtil.LogWarning("A token event answer was not read: " + e.Message);
        }
    }

    public void ApplyEntryList2(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, EntryList2Section);
        if (section != null)
            entryList2 = EventEntryList2.Parse(section);
    }

    public void ApplyFlagState(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, FlagSection);
        if (section != null)
            flagState = EventFlagState.Parse(section);
        RemoveNotice(FlagNotice);
        if (flagState != null && !flagState.flag)
            AddNotice(FlagNotice, FlagPriority, 1);
    }

    public void ApplyIdListState(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, IdListSection);
        if (section != null)
            idListState = EventIdListState.Parse(section);
    }

    public void ApplyTaskState(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, TaskSection);
        if (section != null && taskState != null)
            taskState.Parse(section);
        if (taskState != null && taskState.state == 1)
            AddNotice(TaskNotice, TaskPriority, 1);
        else
            RemoveNotice(TaskNotice);
    }

    public void ApplyClaimListA(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, ClaimASection);
        if (section != null && claimListA != null)
            claimListA.Parse(section);
        bool unclaimed = claimListA != null && claimListA.progress >= 1 &&
                         HasUnclaimed(ClaimATable, claimListA.progress, claimListA.claimedIds);
        if (unclaimed)
            AddNotice(ClaimANotice, ClaimAPriority, 1);
        else
            RemoveNotice(ClaimANotice);
    }

    public void ApplyClaimListC(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, ClaimCSection);
        if (section != null)
        {
            LogUtil.Log(ClaimCLogText);
            if (claimListC != null)
                claimListC.Parse(section);
        }
        RemoveNotice(ClaimCNotice);
        if (claimListC != null && HasUnclaimed(ClaimCTable, claimListC.progress, claimListC.claimedIds))
            AddNotice(ClaimCNotice, ClaimCPriority, 1);
    }

    // The section arrives under its code or, in the action's own answer,
    // under the action's request name.
    public void ApplyClaimListB(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, ClaimBSection);
        object value;
        if (section == null && data != null && data.TryGetValue(Action109521Request, out value))
            section = value as Dictionary<string, object>;
        if (section != null && claimListB != null)
            claimListB.Parse(section);
        if (TierRewardOpen())
            AddNotice(ClaimBNotice, ClaimBPriority, 1);
        else
            RemoveNotice(ClaimBNotice);
    }

    public void ApplyBalanceState(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, BalanceSection);
        if (section != null && balanceState != null)
            balanceState.Parse(section);
        if (balanceState != null && balanceState.balance > 0)
            AddNotice(BalanceNotice, BalancePriority, balanceState.balance);
        else
            RemoveNotice(BalanceNotice);
    }

    public void ApplyGoodsList(Dictionary<string, object> data)
    {
        Dictionary<string, object> section = Section(data, GoodsSection);
        if (section == null)
        {
            RemoveNotice(GoodsNotice);
            return;
        }
        if (goodsList != null)
            goodsList.Parse(section);
    }

    public void ApplyTextInfos(Dictionary<string, object> data)
    {
        Dictionary<string, object> section;
        if ((section = Section(data, TextInfo3Section)) != null)
            textInfo3 = EventTextInfo3.Parse(section);
        if ((section = Section(data, TextInfo4Section)) != null)
            textInfo4 = EventTextInfo4.Parse(section);
        if ((section = Section(data, TextInfo5Section)) != null)
            textInfo5 = EventTextInfo5.Parse(section);
        if ((section = Section(data, TextInfo6Section)) != null)
            textInfo6 = EventTextInfo6.Parse(section);
        if ((section = Section(data, TextInfo7Section)) != null)
            textInfo7 = EventTextInfo7.Parse(section);
        if ((section = Section(data, TextInfo8Section)) != null)
            textInfo8 = EventTextInfo8.Parse(section);
        if ((section = Section(data, TextInfo9Section)) != null)
            textInfo9 = EventTextInfo9.Parse(section);
        if ((section = Section(data, TextInfo2Section)) != null)
            textInfo2 = EventTextInfo2.Parse(section);
    }

    // Notice 27 marks the two claim windows of the day, 12:00 to 13:59 and
    // 18:00 to 19:59 on the server's clock (not the device's zone, which
    // would move the windows), while their claim is open.
    public void RefreshTimeWindowNotice()
    {
        RemoveNotice(TimeWindowNotice);
        TimeHelper clock = TimeHelper.Instance;
        int hour = clock.ToServerDateTime(clock.ServerTimeMs).Hour;
        if (hour >= 12 && hour <= 13)
        {
            if (timeWindowClaim != null && !timeWindowClaim.firstFlag)
                AddNotice(TimeWindowNotice, TimeWindowPriority, 1);
            else
                RemoveNotice(TimeWindowNotice);
        }
        if (hour >= 18 && hour <= 19)
        {
            if (timeWindowClaim != null && !timeWindowClaim.secondFlag)
                AddNotice(TimeWindowNotice, TimeWindowPriority, 1);
            else
                RemoveNotice(TimeWindowNotice);
        }
    }

    // The table's first reward, in table order, that the progress reaches
    // and that is not claimed yet.
    private static bool HasUnclaimed(int table, int progress, List<int> claimed)
    {
        foreach (CatalogEntryPrototype record in PrototypeManager.Instance.GetList<CatalogEntryPrototype>(table))
        {
            if (ProgressRecordTraits.RequiredProgress(record) > progress)
                continue;
            if (!EventFields.Contains(claimed, record.Id))
                return true;
        }
        return false;
    }

    private bool TierRewardOpen()
    {
        if (claimListB == null)
            return false;
        if (claimListB.state == 1)
            return true;
        for (int tier = 1; tier <= TierCount; tier++)
        {
            int id = int.Parse(SectionKey(TierTable) + SectionKey(tier), System.Globalization.CultureInfo.InvariantCulture);
            CatalogEntryPrototype record;
            BasePrototype found;
            if (!PrototypeManager.Instance.RecordsById.TryGetValue(id, out found) ||
                (record = found as CatalogEntryPrototype) == null)
                continue;
            if (claimListB.progress >= ProgressRecordTraits.RequiredProgress(record) && !claimListB.Contains(record.Id))
                return true;
        }
        return false;
    }

    private static Dictionary<string, object> Section(Dictionary<string, object> data, int code)
    {
        object value;
        if (data == null || !data.TryGetValue(SectionKey(code), out value))
            return null;
        return value as Dictionary<string, object>;
    }

    // The event notices light the event group's badge.
    private static void AddNotice(int kind, int priority, int count)
    {
        NoticeManager.Instance.AddNoticeNotifyGroup13((EnumNoticeUI)kind, priority, count);
    }

    private static void RemoveNotice(int kind)
    {
        NoticeManager.Instance.RemoveNoticeSilently((EnumNoticeUI)kind);
    }
}
