using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The player's friends: the friend list, the players to befriend and the
// received gifts, the ten friend requests, their answers' tips and the
// notifications the friends windows listen to.
public class FriendManager : BaseObject, IUpdate
{
    public const int FriendLimit = 100;
    public const int StartingAccepts = 30;
    public const int GiftGoodsId = 100052;
    public const int FriendAskedTipOn = 30046;
    public const int FriendAskedTipOff = 30047;
    public const int GiftSentTip = 30048;
    public const int MessageSentTip = 30049;
    public const int FriendDeletedTip = 30050;
    public const int GiftGainTip = 30166;
    public const int UpdatePriority = 1;

    // Where the tips go. Null: the UIManager's tip.
    public static Action<string> Tips;

    public List<FriendItemData> friends;
    public List<FriendItemData> candidates;
    public List<FriendItemData> gifts;
    public List<FriendItemData> spareList;
    public int limit;
    public int giftAcceptsLeft;

    private readonly Dictionary<string, NotificationHandler> m_Handlers;

    public FriendManager()
    {
        limit = FriendLimit;
        giftAcceptsLeft = StartingAccepts;
        friends = new List<FriendItemData>();
        candidates = new List<FriendItemData>();
        gifts = new List<FriendItemData>();
        spareList = new List<FriendItemData>();
        SetEnabled(true);
        m_Handlers = new Dictionary<string, NotificationHandler>
        {
            { FriendKeys.FriendRequest, OnFriendRequestResult },
            { FriendKeys.FriendListRequest, OnFriendList },
            { FriendKeys.GiftRequest, OnGiftSent },
            { FriendKeys.RecommendedRequest, OnCandidates },
            { FriendKeys.SearchRequest, OnCandidates },
            { FriendKeys.MessageRequest, OnMessageSent },
            { FriendKeys.AcceptGiftRequest, OnGiftAccepted },
            { FriendKeys.AcceptAllRequest, OnAllGiftsAccepted },
            { FriendKeys.ActionRequest, OnFriendAction },
            { FriendKeys.DeleteRequest, OnFriendDeleted },
        };
    }

    protected override void OnStart()
    {
        foreach (KeyValuePair<string, NotificationHandler> pair in m_Handlers)
            NotificationCenter.Instance.AddObserver(pair.Key, pair.Value);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        foreach (KeyValuePair<string, NotificationHandler> pair in m_Handlers)
            NotificationCenter.Instance.RemoveObserver(pair.Key, pair.Value);
    }

    public int GetPriority() { return UpdatePriority; }
    public void OnUpdate(float deltaTime) { }
    public void OnLateUpdate(float deltaTime) { }
    public void OnFixedUpdate(float deltaTime) { }

    // ---- helpers for the windows

    public static int GetFriendValue()
    {
        return int.Parse(PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.ThirdAccountNumber),
                         NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static bool HasMorePages(List<FriendItemData> list, int page, int pageSize)
    {
        return page * pageSize < list.Count;
    }

    public bool HasMoreFriends(int page, int pageSize)
    {
        return HasMorePages(friends, page, pageSize);
    }

    // Pages count from 1; null when the page starts at or past the end.
    public static List<FriendItemData> GetPage(List<FriendItemData> list, int page, int pageSize)
    {
        int start = pageSize * (page - 1);
        if (start < 0 || start >= list.Count)
            return null;
        return list.GetRange(start, Math.Min(pageSize, list.Count - start));
    }

    public List<FriendItemData> GetFriendPage(int page, int pageSize)
    {
        return GetPage(friends, page, pageSize);
    }

    public static FriendItemData FindById(string id, List<FriendItemData> list)
    {
        if (id == null || list == null)
            return null;
        foreach (FriendItemData entry in list)
            if (string.Equals(entry.id, id, StringComparison.Ordinal))
                return entry;
        return null;
    }

    public FriendItemData FindGift(int giftId)
    {
        foreach (FriendItemData entry in gifts)
            if (entry.giftId == giftId)
                return entry;
        return null;
    }

    public static void RemoveByGiftId(int giftId, List<FriendItemData> list)
    {
        list.RemoveAll(entry => entry.giftId == giftId);
    }

    public static void RemoveById(List<FriendItemData> list, string id)
    {
        list.RemoveAll(entry => string.Equals(entry.id, id, StringComparison.Ordinal));
    }

    // ---- requests

    public void SendFriendRequest(string playerId, string text)
    {
        SendFriendRequest(playerId, text, false);
    }

    public void SendFriendRequest(string playerId, string text, bool option)
    {
        Notification request = NewRequest(FriendKeys.FriendRequest, false);
        request.SetParam(Notification.ContextKey, option);
        request.SetParam(FriendKeys.PlayerId, playerId);
        if (!string.IsNullOrEmpty(text))
            request.SetParam(FriendKeys.Text, text);
        request.Send(true);
    }

    public void RequestFriendList()
    {
        NewRequest(FriendKeys.FriendListRequest, true).Send(true);
    }

    public void SendGift(string playerId)
    {
        Notification request = NewRequest(FriendKeys.GiftRequest, true);
        request.SetParam(Notification.ContextKey, playerId);
        request.SetParam(FriendKeys.PlayerId, playerId);
        request.Send(true);
    }

    public void RequestRecommended()
    {
        NewRequest(FriendKeys.RecommendedRequest, true).Send(true);
    }

    public void SearchByName(string name)
    {
        Notification request = NewRequest(FriendKeys.SearchRequest, true);
        request.SetParam(FriendKeys.Name, name);
        request.Send(true);
    }

    public void SendMessage(string playerId, string text)
    {
        Notification request = NewRequest(FriendKeys.MessageRequest, true);
        request.SetParam(FriendKeys.PlayerId, playerId);
        request.SetParam(FriendKeys.Text, text);
        request.Send(true);
    }

    public void AcceptGift(int giftId)
    {
        Notification request = NewRequest(FriendKeys.AcceptGiftRequest, true);
        request.SetParam(Notification.ContextKey, giftId);
        request.SetParam(FriendKeys.GiftId, giftId);
        request.Send(true);
    }

    public void AcceptAllGifts()
    {
        NewRequest(FriendKeys.AcceptAllRequest, true).Send(true);
    }

    public void SendFriendAction(string playerId, bool option)
    {
        Notification request = NewRequest(FriendKeys.ActionRequest, true);
        request.SetParam(FriendKeys.PlayerId, playerId);
        request.SetParam(FriendKeys.Option, option);
        request.Send(true);
    }

    public void DeleteFriend(string playerId)
    {
        Notification request = NewRequest(FriendKeys.DeleteRequest, true);
        request.SetParam(FriendKeys.PlayerId, playerId);
        request.SetParam(Notification.ContextKey, playerId);
        request.Send(true);
    }

    private Notification NewRequest(string name, bool waiting)
    {
        Notification request = new Notification(name, this, null);
        if (waiting)
            request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    // ---- answers

    public void OnFriendRequestResult(Notification notification)
    {
        if (ResultCode(notification) != 0)
            return;
        object option = notification.GetParam(Notification.ContextKey);
        ShowTip(option is bool && (bool)option ? FriendAskedTipOn : FriendAskedTipOff);
    }

    public void OnFriendList(Notification notification)
    {
        if (ResultCode(notification) != 0)
            return;
        Dictionary<string, object> data = DataOf(notification);
        if (data.ContainsKey(FriendKeys.FirstAcceptCount))
            giftAcceptsLeft = FriendItemData.Int(data, FriendKeys.FirstAcceptCount);
        object list;
        if (data.TryGetValue(FriendKeys.FriendList, out list))
            friends = ReadList(list, FriendItemData.FriendKind);
        if (data.TryGetValue(FriendKeys.GiftList, out list))
            gifts = ReadGifts(list);
        TakeSecondAcceptCount(data);
        Post(FriendKeys.FriendListChanged, null);
    }

    // A gift entry names its sender; a sender no longer among the friends
    // drops the gift.
    private List<FriendItemData> ReadGifts(object list)
    {
        List<FriendItemData> read = new List<FriendItemData>();
        foreach (Dictionary<string, object> entry in Entries(list))
        {
            if (!entry.ContainsKey(FriendKeys.PlayerId))
                continue;
            long time = FriendItemData.Long(entry, FriendKeys.GiftTime);
            int giftId = FriendItemData.Int(entry, FriendKeys.GiftId);
            FriendItemData friend = FindById(FriendItemData.Text(entry, FriendKeys.PlayerId), friends);
            if (friend == null)
                continue;
            FriendItemData gift = friend.Clone();
            gift.kind = FriendItemData.GiftKind;
            gift.time = time;
            gift.giftId = giftId;
            read.Add(gift);
        }
        return read;
    }

    public void OnGiftSent(Notification notification)
    {
        if (ResultCode(notification) != 0)
            return;
        Dictionary<string, object> data = DataOf(notification);
        FriendItemData friend = FindById(notification.GetParam(Notification.ContextKey) as string, friends);
        if (friend != null && data.ContainsKey(FriendKeys.GiftState) &&
            FriendItemData.Text(data, FriendKeys.GiftState) == FriendKeys.GiftTaken)
            friend.giftSent = 1;
        ShowTip(GiftSentTip);
        Post(FriendKeys.GiftSentNotification, friend);
    }

    public void OnCandidates(Notification notification)
    {
        if (ResultCode(notification) != 0)
            return;
        object list;
        if (!DataOf(notification).TryGetValue(FriendKeys.CandidateList, out list))
            return;
        candidates = ReadList(list, FriendItemData.CandidateKind);
        Post(FriendKeys.CandidatesChanged, null);
    }

    public void OnMessageSent(Notification notification)
    {
        if (ResultCode(notification) != 0)
            return;
        ShowTip(MessageSentTip);
    }

    public void OnGiftAccepted(Notification notification)
    {
        Dictionary<string, object> data = DataOf(notification);
        if (ResultCode(notification) == 0)
        {
            object giftId = notification.GetParam(Notification.ContextKey);
            if (giftId is int)
                RemoveByGiftId((int)giftId, gifts);
            TakeSecondAcceptCount(data);
            Post(FriendKeys.GiftsChanged, null);
        }
        ShowGiftGainTip(data);
    }

    public void OnAllGiftsAccepted(Notification notification)
    {
        Dictionary<string, object> data = DataOf(notification);
        if (ResultCode(notification) == 0)
        {
            object list;
            if (data.TryGetValue(FriendKeys.GiftList, out list))
                gifts = ReadGifts(list);
            TakeSecondAcceptCount(data);
            Post(FriendKeys.GiftsChanged, null);
        }
        ShowGiftGainTip(data);
    }

    // A malformed gain text shows the bare text rather than failing.
    public void ShowGiftGainTip(Dictionary<string, object> data)
    {
        List<GoodsBean> goods = GameUtil.GetListParam(data);
        if (goods == null)
            return;
        bool found = false;
        int sum = 0;
        foreach (GoodsBean entry in goods)
        {
            if (entry.configId != GiftGoodsId)
                continue;
            found = true;
            sum += entry.count;
        }
        if (!found || sum <= 0)
            return;
        string text = TextManager.Instance.GetText(GiftGainTip);
        string shown;
        try
        {
            shown = string.Format(CultureInfo.InvariantCulture, text, sum);
        }
        catch (FormatException)
        {
            LogUtil.LogError("The gift gain text is no format: " + text);
            shown = text;
        }
        ShowText(shown);
    }

    // The attributes-changed notification goes out whatever the result.
    public void OnFriendAction(Notification notification)
    {
        Dictionary<string, object> data = DataOf(notification);
        if (ResultCode(notification) == 0 && data.ContainsKey(FriendKeys.PlayerId))
        {
            FriendItemData friend = FindById(FriendItemData.Text(data, FriendKeys.PlayerId), friends);
            if (friend != null)
            {
                if (data.ContainsKey(FriendKeys.Info3))
                    friend.info3 = FriendItemData.Int(data, FriendKeys.Info3);
                if (data.ContainsKey(FriendKeys.Info4))
                    friend.info4 = FriendItemData.Int(data, FriendKeys.Info4);
                if (data.ContainsKey(FriendKeys.FriendValue))
                    PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.ThirdAccountNumber,
                                                           FriendItemData.Text(data, FriendKeys.FriendValue));
            }
        }
        new Notification(PlayerAttributeStore.ChangedNotification, this, null).Send(false);
    }

    public void OnFriendDeleted(Notification notification)
    {
        if (ResultCode(notification) != 0)
            return;
        RemoveById(friends, notification.GetParam(Notification.ContextKey) as string);
        Post(FriendKeys.GiftsChanged, null);
        ShowTip(FriendDeletedTip);
    }

    // ---- reading

    private void TakeSecondAcceptCount(Dictionary<string, object> data)
    {
        if (data.ContainsKey(FriendKeys.SecondAcceptCount))
            giftAcceptsLeft = FriendItemData.Int(data, FriendKeys.SecondAcceptCount);
    }

    private static List<FriendItemData> ReadList(object list, int kind)
    {
        List<FriendItemData> read = new List<FriendItemData>();
        foreach (Dictionary<string, object> entry in Entries(list))
            read.Add(new FriendItemData(entry, kind));
        return read;
    }

    private static IEnumerable<Dictionary<string, object>> Entries(object list)
    {
        IEnumerable elements = list as IEnumerable;
        if (elements == null)
            yield break;
        foreach (object element in elements)
        {
            Dictionary<string, object> entry = element as Dictionary<string, object>;
            if (entry != null)
                yield return entry;
        }
    }

    private static Dictionary<string, object> DataOf(Notification notification)
    {
        return notification.Data as Dictionary<string, object> ?? new Dictionary<string, object>();
    }

    // An answer without the result key counts as a success.
    private static int ResultCode(Notification notification)
    {
        Dictionary<string, object> data = DataOf(notification);
        return data.ContainsKey(NetProtocol.ResultKey) ? FriendItemData.Int(data, NetProtocol.ResultKey) : 0;
    }

    private void Post(string name, object data)
    {
        NotificationCenter.Instance.PostNotification(name, this, data, false);
    }

    private static void ShowTip(int textId)
    {
        ShowText(TextManager.Instance.GetText(textId));
    }

    private static void ShowText(string text)
    {
        if (Tips != null)
            Tips(text);
        else
            UIManager.Instance.ShowTip(text);
    }
}
