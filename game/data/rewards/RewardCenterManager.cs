using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;

// The player's values from the account block of the login answer and after
// it: the two regenerating resources with their countdowns (one point every
// 360 s and 900 s), the five currencies, five status counters, level and
// experience after an experience answer, the reward centre's list and the
// two text lists of the login data. Main thread only.
public class RewardCenterManager : BaseObject, ILoginDataHook, IRewardCenterRequest
{
    // The reward window's opening: the UIManager's, closing the others;
    // tests pass their own.
    public Action<int> openWindow = UIManagerWindow;

    private static void UIManagerWindow(int type)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)type, new object[0]);
    }

    public const long FirstPeriod = 360;
    public const long SecondPeriod = 900;
    // The server's last-point times are taken this much later.
    public const long LastTimeShiftMs = 10000;
    public const int RewardWindow = 153;

    public const string ResourceStateRequest = "ResourceState";
    public const string RewardListRequest = "RewardCenterList";
    public const string TextListsRequest = "TextLists";
    public const string ExperienceAnswer = "PlayerExperience";
    public const string LevelUpNotification = "PlayerLevelUp";
    public const string TextListsNotification = "TextListsArrived";
    public const string EventsValueNotification = "EventsValueChanged";
    public static readonly string[] CounterNotifications =
    {
        "Counter1Changed", "Counter2Changed", "Counter3Changed", "Counter4Changed", "Counter5Changed",
    };

    public const string ResourceBlock = "resources";
    public const string ValuesBlock = "playerValues";
    public const string CountersBlock = "counters";
    public const string SecondAmountKey = "secondAmount";
    public const string SecondCapKey = "secondCap";
    public const string FirstAmountKey = "firstAmount";
    public const string FirstCapKey = "firstCap";
    public const string FirstLastTimeKey = "firstLastTime";
    public const string SecondLastTimeKey = "secondLastTime";
    public static readonly string[] ValueKeys = { "premium", "fifth", "third", "coins", "fourth" };
    public static readonly int[] ValueAttributes =
    {
        PlayerAttributeStore.Premium, PlayerAttributeStore.FifthCurrency, PlayerAttributeStore.ThirdCurrency,
        PlayerAttributeStore.Coins, PlayerAttributeStore.FourthCurrency,
    };
    public static readonly string[] CounterKeys = { "counter1", "counter2", "counter3", "counter4", "counter5" };
    public const string SixthKey = "sixth";
    public const string EventsKey = "events";
    public const string ExperienceBlock = "experience";
    public const string ExperienceKey = "exp";
    public const string LevelKey = "level";
    public const string LevelUpKey = "levelUp";
    public const string RewardBlock = "rewardCenter";
    public const string RewardList = "list";
    public const string FirstTextsKey = "firstTexts";
    public const string SecondTextsKey = "secondTexts";

    public Dictionary<long, RewardCenterItemData> rewards = new Dictionary<long, RewardCenterItemData>();
    public long firstPeriod = FirstPeriod;
    public long secondPeriod = SecondPeriod;
    public long firstCountdown = -1;
    public long firstFullCountdown = -1;
    public long secondCountdown = -1;
    public long secondFullCountdown = -1;
    public readonly int[] counters = new int[5];
    public int sixthValue;
    public int eventsValue;
    public int secondAmount;
    public int secondCap;
    public int firstAmount;
    public int firstCap;
    public long firstLastTime;
    public long secondLastTime;

    private readonly NotificationHandler m_OnResourceState;
    private readonly NotificationHandler m_OnRewardList;
    private readonly NotificationHandler m_OnTextLists;
    private readonly NotificationHandler m_OnExperience;
    private readonly NotificationHandler m_OnTick;

    public RewardCenterManager()
    {
        SetEnabled(true);
        m_OnResourceState = OnResourceState;
        m_OnRewardList = OnRewardList;
        m_OnTextLists = OnTextLists;
        m_OnExperience = OnExperience;
        m_OnTick = n => OnSecondTick();
    }

    protected override void OnStart()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(ResourceStateRequest, m_OnResourceState);
        center.AddObserver(RewardListRequest, m_OnRewardList);
        center.AddObserver(TextListsRequest, m_OnTextLists);
        center.AddObserver(ExperienceAnswer, m_OnExperience);
        center.AddObserver(TimeHelper.SecondTickNotification, m_OnTick);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(ResourceStateRequest, m_OnResourceState);
        center.RemoveObserver(RewardListRequest, m_OnRewardList);
        center.RemoveObserver(TextListsRequest, m_OnTextLists);
        center.RemoveObserver(ExperienceAnswer, m_OnExperience);
        center.RemoveObserver(TimeHelper.SecondTickNotification, m_OnTick);
        rewards = null;
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ReadResourceBlock((Dictionary<string, object>)data[ResourceBlock]);
        ReadValuesBlock((Dictionary<string, object>)data[ValuesBlock]);
        object counterBlock;
        if (data.TryGetValue(CountersBlock, out counterBlock) && counterBlock is Dictionary<string, object>)
            ReadCountersBlock((Dictionary<string, object>)counterBlock);
    }

    // The login flow's request.
    public void SendRewardCenterRequest()
    {
        RequestTextLists();
    }

    public void RequestResourceState()
    {
        SendPlain(ResourceStateRequest);
    }

    public void RequestRewardList()
    {
        SendPlain(RewardListRequest);
    }

    public void RequestTextLists()
    {
        SendPlain(TextListsRequest);
    }

    public void ReadResourceBlock(Dictionary<string, object> block)
    {
        int second = PlayerDataKeys.ReadInt(block, SecondAmountKey);
        int secondLimit = PlayerDataKeys.ReadInt(block, SecondCapKey);
        int first = PlayerDataKeys.ReadInt(block, FirstAmountKey);
        int firstLimit = PlayerDataKeys.ReadInt(block, FirstCapKey);
        long firstTime = PlayerDataKeys.ReadLong(block, FirstLastTimeKey) + LastTimeShiftMs;
        long secondTime = PlayerDataKeys.ReadLong(block, SecondLastTimeKey) + LastTimeShiftMs;
        secondAmount = second;
        secondCap = secondLimit;
        firstAmount = first;
        firstCap = firstLimit;
        firstLastTime = firstTime;
        secondLastTime = secondTime;
        PlayerAttributeStore store = PlayerAttributeStore.Instance;
        store.SetValue(PlayerAttributeStore.FirstStamina, firstAmount);
        store.SetValue(PlayerAttributeStore.FirstStaminaCap, firstCap);
        store.SetValue(PlayerAttributeStore.SecondStamina, secondAmount);
        store.SetValue(PlayerAttributeStore.SecondStaminaCap, secondCap);
        StartCountdowns(firstAmount, firstCap, firstLastTime, firstPeriod, ref firstCountdown, ref firstFullCountdown);
        StartCountdowns(secondAmount, secondCap, secondLastTime, secondPeriod, ref secondCountdown, ref secondFullCountdown);
    }

    public void ReadValuesBlock(Dictionary<string, object> block)
    {
        long[] values = new long[ValueKeys.Length];
        for (int i = 0; i < ValueKeys.Length; i++)
            values[i] = PlayerDataKeys.ReadLong(block, ValueKeys[i]);
        for (int i = 0; i < ValueKeys.Length; i++)
            PlayerAttributeStore.Instance.SetValue(ValueAttributes[i], values[i]);
    }

    public void ReadCountersBlock(Dictionary<string, object> block)
    {
        int first = PlayerDataKeys.ReadInt(block, CounterKeys[0]);
        int second = PlayerDataKeys.ReadInt(block, CounterKeys[1]);
        int third = PlayerDataKeys.ReadInt(block, CounterKeys[2]);
        int fifth = PlayerDataKeys.ReadInt(block, CounterKeys[4]);
        counters[0] = first;
        counters[1] = second;
        counters[2] = third;
        counters[4] = fifth;
        if (block.ContainsKey(CounterKeys[3]))
            counters[3] = PlayerDataKeys.ReadInt(block, CounterKeys[3]);
        if (block.ContainsKey(SixthKey))
            sixthValue = Math.Max(1, PlayerDataKeys.ReadInt(block, SixthKey));
        object events;
        if (block.TryGetValue(EventsKey, out events) && events != null)
            eventsValue = PlayerDataKeys.ReadInt(block, EventsKey);
        NotificationCenter center = NotificationCenter.Instance;
        for (int i = 0; i < counters.Length; i++)
            center.PostNotification(CounterNotifications[i], this, counters[i]);
        center.PostNotification(EventsValueNotification, this, eventsValue);
    }

    // Four independent steps; a countdown at 0 fires on the following tick.
    public void OnSecondTick()
    {
        if (firstCountdown != -1 && --firstCountdown < 0)
        {
            firstAmount++;
            RequestResourceState();
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.FirstStamina, firstAmount);
            firstCountdown = firstPeriod;
        }
        if (firstFullCountdown != -1 && --firstFullCountdown < 0)
        {
            firstFullCountdown = -1;
            firstCountdown = -1;
        }
        if (secondCountdown != -1 && --secondCountdown < 0)
        {
            secondAmount++;
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.SecondStamina, secondAmount);
            secondCountdown = secondPeriod;
        }
        if (secondFullCountdown != -1 && --secondFullCountdown < 0)
        {
            secondFullCountdown = -1;
            secondCountdown = -1;
        }
    }

    public void OnResourceState(Notification response)
    {
        if (response == null)
            return;
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object block;
        if (data != null && data.TryGetValue(ResourceBlock, out block) && block is Dictionary<string, object>)
            ReadResourceBlock((Dictionary<string, object>)block);
    }

    public void OnExperience(Notification response)
    {
        Dictionary<string, object> block = (Dictionary<string, object>)((Dictionary<string, object>)response.Data)[ExperienceBlock];
        string exp = PlayerDataKeys.Text(block, ExperienceKey);
        string level = PlayerDataKeys.Text(block, LevelKey);
        bool levelUp = string.Equals(PlayerDataKeys.Text(block, LevelUpKey), "true", StringComparison.OrdinalIgnoreCase);
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Experience, exp);
        PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, level);
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes != null)
            heroes.levelUpFlag = levelUp;
        if (!levelUp)
            return;
        FeatureManager420 tutorial = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        if (tutorial != null)
            tutorial.Flag2 = 0;
        NotificationCenter.Instance.PostNotification(LevelUpNotification, this, null);
    }

    // An empty or missing list keeps the table; the window opens either way.
    public void OnRewardList(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        object block;
        IList list = null;
        if (data != null && data.TryGetValue(RewardBlock, out block) && block is Dictionary<string, object>)
        {
            object value;
            if (((Dictionary<string, object>)block).TryGetValue(RewardList, out value))
                list = value as IList;
        }
        if (list != null && list.Count > 0)
        {
            Dictionary<long, RewardCenterItemData> read = new Dictionary<long, RewardCenterItemData>();
            foreach (object element in list)
            {
                RewardCenterItemData entry = RewardCenterItemData.Parse((Dictionary<string, object>)element);
                read[entry.entryId] = entry;
            }
            rewards.Clear();
            foreach (KeyValuePair<long, RewardCenterItemData> pair in read)
                rewards.Add(pair.Key, pair.Value);
        }
        openWindow(RewardWindow);
    }

    // One entry that reached the player outside the list answer (the polling
    // answers carry them); it replaces an entry with the same id.
    public void ReadEntry(Dictionary<string, object> entry)
    {
        RewardCenterItemData read = RewardCenterItemData.Parse(entry);
        rewards[read.entryId] = read;
    }

    public void OnTextLists(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object> ?? new Dictionary<string, object>();
        LoginData.Instance.SetNoticeLists(Texts(data, FirstTextsKey), Texts(data, SecondTextsKey));
        NotificationCenter.Instance.PostNotification(TextListsNotification, this, null);
    }

    // The server's push of the five currencies: the values block.
    public void ApplyPlayerCounters(Dictionary<string, object> data)
    {
        ReadValuesBlock(data);
    }

    // The server's push of the two resources and their caps: the resource
    // block, whose countdowns start again from it.
    public void ApplyPlayerValues(Dictionary<string, object> data)
    {
        ReadResourceBlock(data);
    }

    // The goods a level-up pushed, as the stage result's are.
    public void ReadLevelUpGoods(Dictionary<string, object> data)
    {
        FillStageGoods(data);
    }

    // The stage result's goods into the hero manager's list.
    public void FillStageGoods(Dictionary<string, object> response)
    {
        HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
        if (heroes == null)
            return;
        heroes.stageGoods.Clear();
        object value;
        if (response.TryGetValue(CampaignKeys.Goods, out value))
        {
            foreach (object element in (IList)value)
                heroes.stageGoods.Add(GoodsBean.Parse((Dictionary<string, object>)element));
        }
    }

    private static void StartCountdowns(int amount, int cap, long lastTimeMs, long period, ref long countdown,
                                        ref long fullCountdown)
    {
        if (amount >= cap)
            return;
        long now = TimeHelper.Instance.ServerTimeMs / 1000;
        long elapsed = now - lastTimeMs / 1000;
        if (elapsed < 0)
            elapsed = 0;
        countdown = period - elapsed;
        long full = (cap - amount) * period - elapsed;
        fullCountdown = full < 0 ? (cap - amount) * period : full;
    }

    private static List<string> Texts(Dictionary<string, object> data, string key)
    {
        List<string> texts = new List<string>();
        object value;
        if (data.TryGetValue(key, out value) && value is IList)
        {
            foreach (object element in (IList)value)
                texts.Add(element != null ? Convert.ToString(element, CultureInfo.InvariantCulture) : string.Empty);
        }
        return texts;
    }

    private void SendPlain(string name)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SendWithRetry(true, true, null);
    }
}
