using System.Collections.Generic;
using NexilEngine;

// The contacts: the player's contact list, a second list (the server's
// suggestions or the players a search found) and a third (the requests
// waiting for an answer), with two counts; the requests about other
// players, and the player visited from the contacts. Every answer may carry
// any of the lists, the counts and one changed contact; the manager applies
// what it carries and posts what changed. It also takes the outcome of a
// fight against a visited player's line-up and reports it. Main thread only.
public class FeatureManager373 : BaseObject, IUpdate
{
    public const string ListRequest = "ContactList";
    public const string SecondListRequest = "ContactSecondList";
    public const string LimitedRequest = "ContactLimited";
    public const string SearchRequest = "ContactSearch";
    public const string IdRequest = "ContactById";
    public const string KeyRequest = "ContactByKey";
    public const string ConfirmedRequest = "ContactConfirmed";
    public const string KeyTextRequest = "ContactNote";
    public const string BattleResultRequest = "ContactBattleResult";

    public const string ListChanged = "ContactListChanged";
    public const string GeneralChange = "ContactsChanged";
    public const string SecondListChanged = "ContactSecondListChanged";
    public const string ContactChanged = "ContactChanged";

    public const string FirstListKey = "contacts";
    public const string SecondListKey = "second";
    public const string ThirdListKey = "third";
    public const string CountAKey = "countA";
    public const string CountBKey = "countB";
    public const string ContactKey = "contact";
    public const string NameParam = "name";
    public const string TextParam = "text";
    public const string ValueParam = "value";
    public const string VictoryParam = "victory";
    // The most entries a list keeps of one answer.
    public const int MaxEntries = 500;
    public const int OwnValueAttribute = PlayerAttributeStore.FightValue;

    public List<ContactData> firstList = new List<ContactData>();
    public List<ContactData> secondList = new List<ContactData>();
    public List<ContactData> thirdList = new List<ContactData>();
    public int countA;
    public int countB;
    // The player visited from the contacts, and the visit's extra value.
    public string visitedKey = string.Empty;
    public int visitedExtra;

    private readonly Dictionary<string, NotificationHandler> m_Answers = new Dictionary<string, NotificationHandler>();

    public FeatureManager373()
    {
        SetEnabled(true);
        m_Answers.Add(ListRequest, delegate(Notification answer) { Apply(answer, ListChanged); });
        m_Answers.Add(SecondListRequest, delegate(Notification answer) { Apply(answer, SecondListChanged); });
        m_Answers.Add(SearchRequest, delegate(Notification answer) { Apply(answer, SecondListChanged); });
        m_Answers.Add(LimitedRequest, delegate(Notification answer) { Apply(answer, GeneralChange); });
        m_Answers.Add(IdRequest, delegate(Notification answer) { Apply(answer, GeneralChange); });
        m_Answers.Add(KeyRequest, delegate(Notification answer) { Apply(answer, GeneralChange); });
        m_Answers.Add(ConfirmedRequest, delegate(Notification answer) { Apply(answer, GeneralChange); });
        // The fight against a visited line-up plays once its report is answered.
        m_Answers.Add(BattleResultRequest, delegate(Notification answer) { OnLineupResultAnswered(); });
    }

    protected override void OnStart()
    {
        foreach (KeyValuePair<string, NotificationHandler> answer in m_Answers)
            NotificationCenter.Instance.AddObserver(answer.Key, answer.Value);
        BattleModeHooks.LineupResult = OnLineupResult;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        foreach (KeyValuePair<string, NotificationHandler> answer in m_Answers)
            NotificationCenter.Instance.RemoveObserver(answer.Key, answer.Value);
        if (BattleModeHooks.LineupResult == (System.Action<int, bool>)OnLineupResult)
            BattleModeHooks.LineupResult = null;
    }

    public int GetPriority()
    {
        return 1;
    }

    public void OnUpdate(float deltaTime)
    {
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    // ---- Paging.

    public static bool HasMore(List<ContactData> list, int page, int pageSize)
    {
        return list != null && list.Count > (long)page * pageSize;
    }

    // Pages count from 1; null when the page starts past the end.
    public static List<ContactData> GetPage(List<ContactData> list, int page, int pageSize)
    {
        long start = (long)(page - 1) * pageSize;
        if (list == null || start < 0 || pageSize <= 0 || start >= list.Count)
            return null;
        return list.GetRange((int)start, (int)System.Math.Min(pageSize, list.Count - start));
    }

    // The player's own value the contact information shows; 0 when it does
    // not read.
    public int GetOwnValue()
    {
        int value;
        return int.TryParse(PlayerAttributeStore.Instance.GetValue(OwnValueAttribute),
                            System.Globalization.NumberStyles.Integer, System.Globalization.CultureInfo.InvariantCulture,
                            out value) ? value : 0;
    }

    // ---- Requests.

    private Notification NewRequest(string name, bool waiting)
    {
        Notification request = new Notification(name, this, null);
        if (waiting)
            request.SetParam(Notification.WaitingKey, true);
        return request;
    }

    public void SendListRequest()
    {
        NewRequest(ListRequest, true).Send(true);
    }

    public void SendSecondListRequest()
    {
        NewRequest(SecondListRequest, true).Send(true);
    }

    public void SendLimitedRequest()
    {
        NewRequest(LimitedRequest, true).Send(true);
    }

    public void SendSearchRequest(string name)
    {
        Notification request = NewRequest(SearchRequest, true);
        request.SetParam(NameParam, name);
        request.Send(true);
    }

    public void SendIdRequest(int id)
    {
        Notification request = NewRequest(IdRequest, true);
        request.SetParam(ContactData.IdKey, id);
        request.Send(true);
    }

    public void SendKeyRequest(string playerKey)
    {
        Notification request = NewRequest(KeyRequest, true);
        request.SetParam(ContactData.PlayerKeyKey, playerKey);
        request.Send(true);
    }

    public void SendConfirmedRequest(string playerKey)
    {
        Notification request = NewRequest(ConfirmedRequest, true);
        request.SetParam(ContactData.PlayerKeyKey, playerKey);
        request.Send(true);
    }

    public void SendKeyTextRequest(string playerKey, string text)
    {
        Notification request = NewRequest(KeyTextRequest, true);
        request.SetParam(ContactData.PlayerKeyKey, playerKey);
        request.SetParam(TextParam, text);
        request.Send(true);
    }

    // The fight against the visited player's line-up: its value and outcome.
    public void OnLineupResult(int value, bool victory)
    {
        Notification request = NewRequest(BattleResultRequest, false);
        request.SetParam(ContactData.PlayerKeyKey, visitedKey);
        request.SetParam(ValueParam, value);
        request.SetParam(VictoryParam, victory);
        request.Send(true);
    }

    // ---- Answers.

    public void OnLineupResultAnswered()
    {
        NotificationCenter.Instance.PostNotification(BattleNotices.GoAhead, this, null, false);
    }

    public void Apply(Notification answer, string changed)
    {
        Dictionary<string, object> data = answer.Data as Dictionary<string, object>;
        if (data == null)
            return;
        ReadList(data, FirstListKey, ref firstList);
        ReadList(data, SecondListKey, ref secondList);
        ReadList(data, ThirdListKey, ref thirdList);
        int count;
        if (LoginValues.TryInt(data, CountAKey, out count))
            countA = count;
        if (LoginValues.TryInt(data, CountBKey, out count))
            countB = count;
        object single;
        ContactData contact = data.TryGetValue(ContactKey, out single) ? ContactData.FromData(single) : null;
        if (contact != null)
        {
            ContactData known = Find(contact.playerKey);
            if (known != null)
            {
                known.Update(contact);
                NotificationCenter.Instance.PostNotification(ContactChanged, this, known);
            }
        }
        NotificationCenter.Instance.PostNotification(changed, this, null);
    }

    private static void ReadList(Dictionary<string, object> data, string key, ref List<ContactData> list)
    {
        if (!data.ContainsKey(key))
            return;
        List<object> entries = LoginValues.List(data, key);
        List<ContactData> read = new List<ContactData>();
        if (entries != null)
        {
            foreach (object entry in entries)
            {
                ContactData contact = ContactData.FromData(entry);
                if (contact != null && read.Count < MaxEntries)
                    read.Add(contact);
            }
        }
        list = read;
    }

    // The record of the player in any of the three lists, or null.
    public ContactData Find(string playerKey)
    {
        foreach (List<ContactData> list in new[] { firstList, secondList, thirdList })
        {
            ContactData found = list.Find(c => c.playerKey == playerKey);
            if (found != null)
                return found;
        }
        return null;
    }
}
