using System;
using System.Collections.Generic;
using System.Globalization;
using System.Linq;
using NexilEngine;

// The game's side of buying the premium currency: the recharge state, the
// shop list, the orders made on the server and handed to the store channel,
// and their results. A payment counts only when the server's order result
// says the order is completed; the channel's callback only makes the game
// ask. Main thread only.
public class FeatureManager491 : BaseObject
{
    public const int RechargeTable = 1080;
    public const int ConfirmationText = 20005;
    public const int OrderDoneTip = 30188;
    public const int RechargeScene = 3;
    public const int RechargeWindowId = 120;
    public const int PlatformFlagValue = 11;
    public const string ConfirmationPrefix = "";
    public const string ConfirmationSuffix = "";
    public const string DescriptionSeparator = ";";
    public const string OpenOrdersPreference = "RechargeOpenOrders";
    public const char OpenOrderSeparator = ',';
    public const string PushEntry = "Recharge";
    public const string OrderStillOpenText = "The payment is still being confirmed. It will be checked again at the next login.";

    public List<int> boughtItems;
    public Dictionary<string, RechargeOrderInfo> orders;
    public List<ChargePrototype> rechargeItems;
    public PendingOrderTable pendingOrders = new PendingOrderTable();
    public Dictionary<string, string> orderTexts;
    public bool stateLoaded;
    public int stateCounter;

    // Set when an order is handed to the channel of platform value 11.
    public static bool platformOrderFlag;
    // What the manager reaches outside the player data; tests pass their own.
    // The store channel's payment: the platform device's.
    public IRechargePayment payment = DevicePayment.Shared;
    // Where the open orders' ids wait: the player preferences.
    public IOpenOrderStore openOrders = PreferenceOrders.Shared;
    // The message box with an OK action: the window manager's.
    public Action<string, Action> messageBox = WindowManagerBox;

    private readonly NotificationHandler m_OnState;
    private readonly NotificationHandler m_OnOrder;
    private readonly NotificationHandler m_OnOrderB;
    private readonly NotificationHandler m_OnOrderC;
    private readonly NotificationHandler m_OnResult;
    private readonly NotificationHandler m_OnCheck;
    private readonly Action<Notification> m_EventAnswer;

    public FeatureManager491()
    {
        SetEnabled(true);
        orders = new Dictionary<string, RechargeOrderInfo>();
        orderTexts = new Dictionary<string, string>();
        m_OnState = OnStateResponse;
        m_OnOrder = OnOrderCreated;
        m_OnOrderB = OnOrderCreatedB;
        m_OnOrderC = OnOrderCreatedC;
        m_OnResult = OnOrderResult;
        m_OnCheck = OnCheckResponse;
        m_EventAnswer = OnOrderCreated;
    }

    protected override void OnStart()
    {
        boughtItems = new List<int>();
        rechargeItems = PrototypeManager.Instance.GetList<ChargePrototype>(RechargeTable);
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(RechargeKeys.StateRequest, m_OnState);
        center.AddObserver(RechargeKeys.CreateOrderRequest, m_OnOrder);
        center.AddObserver(RechargeKeys.CreateOrderBRequest, m_OnOrderB);
        center.AddObserver(RechargeKeys.CreateOrderCRequest, m_OnOrderC);
        center.AddObserver(RechargeKeys.QueryOrderRequest, m_OnResult);
        center.AddObserver(RechargeKeys.CheckOrderRequest, m_OnCheck);
        EventStateHooks.RechargeAnswer = m_EventAnswer;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(RechargeKeys.StateRequest, m_OnState);
        center.RemoveObserver(RechargeKeys.CreateOrderRequest, m_OnOrder);
        center.RemoveObserver(RechargeKeys.CreateOrderBRequest, m_OnOrderB);
        center.RemoveObserver(RechargeKeys.CreateOrderCRequest, m_OnOrderC);
        center.RemoveObserver(RechargeKeys.QueryOrderRequest, m_OnResult);
        center.RemoveObserver(RechargeKeys.CheckOrderRequest, m_OnCheck);
        if (EventStateHooks.RechargeAnswer == m_EventAnswer)
            EventStateHooks.RechargeAnswer = null;
    }

    // The enter-game sequence's step: the state, and a new question for every
    // paid order whose result never came.
    private void SendLoginStepRequest()
    {
        RequestState(new RechargeOpenFlags(false, false));
        foreach (string orderId in LoadOpenOrders())
            QueryOrderResult(orderId);
    }

    public static FeatureManager491 Registered
    {
        get { return ManagerRegistry.Instance.GetManager<FeatureManager491>(); }
    }

    public void RequestState(RechargeOpenFlags flags)
    {
        Notification request = NewRequest(RechargeKeys.StateRequest, true);
        request.SetParam(Notification.ContextKey, flags);
        request.SendWithRetry(true, true, null);
    }

    public void CreateOrder(int first, int second, object value)
    {
        OrderRequest(RechargeKeys.CreateOrderRequest, first, second, value).SendWithRetry(true, true, null);
    }

    public void CreateOrderB(int first, int second, object value)
    {
        OrderRequest(RechargeKeys.CreateOrderBRequest, first, second, value).SendWithRetry(true, true, null);
    }

    public void CreateOrderC(int first, int second, object value, ChargePrototype item)
    {
        Notification request = OrderRequest(RechargeKeys.CreateOrderCRequest, first, second, value);
        request.SetParam(Notification.ContextKey, item);
        request.SendWithRetry(true, true, null);
    }

    public void QueryOrderResult(string orderId)
    {
        if (string.IsNullOrEmpty(orderId))
            return;
        Notification request = NewRequest(RechargeKeys.QueryOrderRequest, false);
        request.SetParam(RechargeKeys.OrderId, orderId);
        request.SetParam(Notification.ContextKey, orderId);
        request.SendWithRetry(true, true, null);
    }

    // An order without a stored text sends the empty text.
    public void CheckOrder(string orderId)
    {
        if (string.IsNullOrEmpty(orderId))
            return;
        Notification request = NewRequest(RechargeKeys.CheckOrderRequest, true);
        request.SetParam(RechargeKeys.OrderId, orderId);
        request.SetParam(Notification.ContextKey, orderId);
        string text;
        request.SetParam(RechargeKeys.OrderText, orderTexts.TryGetValue(orderId, out text) ? text : string.Empty);
        request.SendWithRetry(true, true, null);
    }

    public void StoreOrder(RechargeOrderInfo order)
    {
        if (orders == null)
            orders = new Dictionary<string, RechargeOrderInfo>();
        if (order == null || order.orderId == null)
            return;
        RechargeOrderInfo stored;
        if (orders.TryGetValue(order.orderId, out stored))
            stored.CopyFrom(order);
        else
            orders.Add(order.orderId, order);
    }

    // The state is read whole before anything changes.
    public void ReadRechargeState(Dictionary<string, object> data)
    {
        object entry;
        Dictionary<string, object> state = data != null && data.TryGetValue(RechargeKeys.State, out entry)
                                               ? entry as Dictionary<string, object> : null;
        if (state == null)
        {
            stateLoaded = false;
            return;
        }
        int counter = RechargeOrderInfo.Int(state, RechargeKeys.StateCounter);
        List<int> bought = new List<int>();
        object list;
        if (state.TryGetValue(RechargeKeys.BoughtItems, out list) && list is System.Collections.IEnumerable)
        {
            foreach (object element in (System.Collections.IEnumerable)list)
                bought.Add(int.Parse(Convert.ToString(element, CultureInfo.InvariantCulture), NumberStyles.Integer,
                                     CultureInfo.InvariantCulture));
        }
        stateCounter = counter;
        boughtItems.Clear();
        boughtItems.AddRange(bought);
        stateLoaded = true;
    }

    // Items never bought that have a first-purchase offer come first,
    // cheapest first; the others follow, dearest first.
    public Dictionary<int, ChargePrototype> GetShopItems()
    {
        int vip = PlayerLevelOf(PlayerAttributeStore.VipLevel);
        List<ChargePrototype> bought = new List<ChargePrototype>();
        List<ChargePrototype> offered = new List<ChargePrototype>();
        foreach (ChargePrototype item in rechargeItems ?? new List<ChargePrototype>())
        {
            if (item.Enabled != 1 || item.RequiredValue > vip)
                continue;
            if (boughtItems.Contains(item.Id) || !item.Special)
                bought.Add(item);
            else
                offered.Add(item);
        }
        Dictionary<int, ChargePrototype> shop = new Dictionary<int, ChargePrototype>();
        foreach (ChargePrototype item in offered.OrderBy(i => i.PayAmount))
            shop[item.Id] = item;
        foreach (ChargePrototype item in bought.OrderByDescending(i => i.PayAmount))
            shop[item.Id] = item;
        return shop;
    }

    // The confirmation every purchase with too little premium currency opens.
    public static void ShowRechargeConfirmation()
    {
        FeatureManager491 manager = Registered;
        if (manager == null)
            return;
        string text = ConfirmationPrefix + TextManager.Instance.GetText(ConfirmationText) + ConfirmationSuffix;
        Action ok = () => manager.RequestState(new RechargeOpenFlags(true, false));
        manager.messageBox(text, ok);
    }

    private static void WindowManagerBox(string text, Action ok)
    {
        UIManager.Instance.ShowMessageBox(text, delegate { ok(); });
    }

    public void OnStateResponse(Notification response)
    {
        Dictionary<string, object> data = Data(response);
        if (data == null)
            return;
        ReadRechargeState(data);
        object context = response.GetParam(Notification.ContextKey);
        if (context is RechargeOpenFlags)
        {
            RechargeOpenFlags flags = (RechargeOpenFlags)context;
            IGameHost main = GameHost.Current;
            if (flags.goToRecharge && main != null)
                main.GoToSceneEx(RechargeScene, RechargeWindowId, flags.closeOthers, null);
        }
        NotificationCenter.Instance.PostNotification(RechargeKeys.ShopChanged, this, null);
    }

    // Form 1: the item's own price, in hundredths.
    public void OnOrderCreated(Notification response)
    {
        Dictionary<string, object> order = OrderOf(response);
        if (order == null)
            return;
        RechargeOrderInfo info = new RechargeOrderInfo(order);
        StoreOrder(info);
        LogUtil.Log(info);
        ChargePrototype item = FindItem(info.itemId);
        if (item == null)
        {
            LogUtil.LogError("A recharge order for an unknown item: " + info.itemId);
            return;
        }
        string lastText = IsShopScene() ? item.Name : Description();
        Pay(info.orderId, item, lastText);
    }

    // Form 2 names the item only through the order; the price is still the
    // item's, never 0.
    public void OnOrderCreatedB(Notification response)
    {
        Dictionary<string, object> order = OrderOf(response);
        if (order == null)
            return;
        RechargeOrderInfo info = new RechargeOrderInfo(order);
        Pay(info.orderId, FindItem(info.itemId), string.Empty, ChannelText(order, RechargeKeys.FirstChannelText),
            ChannelText(order, RechargeKeys.SecondChannelText), string.Empty);
    }

    public void OnOrderCreatedC(Notification response)
    {
        Dictionary<string, object> order = OrderOf(response);
        ChargePrototype item = response.GetParam(Notification.ContextKey) as ChargePrototype;
        if (order == null)
            return;
        RechargeOrderInfo info = new RechargeOrderInfo(order);
        Pay(info.orderId, item, item != null ? item.Name : string.Empty,
            ChannelText(order, RechargeKeys.FirstChannelText), ChannelText(order, RechargeKeys.SecondChannelText),
            item != null ? item.Name : string.Empty);
    }

    // Success is shown, and the order leaves the waiting lists, only when the
    // server says it is completed. The answer's blocks go on in its order:
    // the event block and the second block before the order is read, the
    // third after it and before the recharge state.
    public void OnOrderResult(Notification response)
    {
        Dictionary<string, object> data = Data(response);
        if (data == null)
            return;
        FeatureManager446 events = ManagerRegistry.Instance.GetManager<FeatureManager446>();
        if (events != null && data.ContainsKey(RechargeKeys.EventBlock))
            events.ApplySection109520AndRefresh(data);
        IRechargeResultBlocks blocks = RechargeHooks.ResultBlocks;
        if (blocks != null && data.ContainsKey(RechargeKeys.SecondBlock))
            blocks.OnSecondBlock(response);
        bool completed = false;
        object entry;
        if (data.TryGetValue(RechargeKeys.Order, out entry) && entry is Dictionary<string, object>)
        {
            RechargeOrderInfo info = new RechargeOrderInfo((Dictionary<string, object>)entry);
            StoreOrder(info);
            completed = info.completed;
            if (completed)
                NotificationCenter.Instance.PostNotification(RechargeKeys.OrderCompleted, this, info);
        }
        if (blocks != null && data.ContainsKey(RechargeKeys.ThirdBlock))
            blocks.OnThirdBlock(data);
        if (data.ContainsKey(RechargeKeys.State))
            ReadRechargeState(data);
        NotificationCenter.Instance.PostNotification(RechargeKeys.OrderResult, this, completed);
        NotificationCenter.Instance.PostNotification(RechargeKeys.ShopChanged, this, null);
        if (!completed)
            return;
        GameWindows.Current.ShowTip(TextManager.Instance.GetText(OrderDoneTip));
        string orderId = Convert.ToString(response.GetParam(Notification.ContextKey), CultureInfo.InvariantCulture);
        pendingOrders.Remove(orderId);
        ForgetOpenOrder(orderId);
        LocalPushScheduler.Instance.Register(PushEntry);
    }

    public void OnCheckResponse(Notification response)
    {
        object orderId = response.GetParam(Notification.ContextKey);
        if (orderId != null)
            QueryOrderResult(Convert.ToString(orderId, CultureInfo.InvariantCulture));
    }

    private void Pay(string orderId, ChargePrototype item, string lastText)
    {
        LoginData login = LoginData.Instance;
        Pay(orderId, item, item.Name, login.channelAccountId, item.Id.ToString(CultureInfo.InvariantCulture), lastText);
    }

    // One price rule for every form: the item's price in hundredths; an
    // order without a priced item is refused rather than paid at 0.
    private void Pay(string orderId, ChargePrototype item, string itemName, string accountText, string itemText,
                     string lastText)
    {
        if (string.IsNullOrEmpty(orderId) || item == null || item.PayAmount <= 0)
        {
            LogUtil.LogError("A recharge order without a priced item is not paid: " + orderId);
            return;
        }
        if ((int)Application.platform == PlatformFlagValue)
            platformOrderFlag = true;
        string serverText = LoginData.Instance.currentServerId.ToString(CultureInfo.InvariantCulture);
        payment.Pay(orderId, accountText ?? string.Empty, itemText ?? string.Empty, itemName ?? string.Empty, 1,
                    checked(item.PayAmount * 100), serverText, lastText ?? string.Empty);
        if (!pendingOrders.ContainsKey(orderId))
            pendingOrders.Add(orderId, 0);
        RememberOpenOrder(orderId);
    }

    // The player's own values without name or account texts: the channel is
    // a third party.
    private static string Description()
    {
        int[] ids = { PlayerAttributeStore.Coins, PlayerAttributeStore.VipLevel, PlayerAttributeStore.Level,
                      PlayerAttributeStore.LegionId };
        string[] keys = { "coins", "vip", "level", "legion" };
        System.Text.StringBuilder text = new System.Text.StringBuilder();
        for (int i = 0; i < ids.Length; i++)
            text.Append(keys[i]).Append('=').Append(PlayerAttributeStore.Instance.GetValue(ids[i])).Append(DescriptionSeparator);
        text.Append("server=").Append(LoginData.Instance.currentServerId.ToString(CultureInfo.InvariantCulture))
            .Append(DescriptionSeparator);
        return text.ToString();
    }

    private static bool IsShopScene()
    {
        IGameHost main = GameHost.Current;
        int scene = main != null ? main.SceneId : 0;
        return scene == 3 || scene == 6;
    }

    private ChargePrototype FindItem(int id)
    {
        if (rechargeItems == null)
            return null;
        return rechargeItems.FirstOrDefault(item => item.Id == id);
    }

    private static string ChannelText(Dictionary<string, object> order, string key)
    {
        return RechargeOrderInfo.Text(order, key) ?? string.Empty;
    }

    private Notification NewRequest(string name, bool wait)
    {
        Notification request = new Notification(name, this, null);
        request.SetParam(Notification.WaitingKey, wait);
        return request;
    }

    private Notification OrderRequest(string name, int first, int second, object value)
    {
        Notification request = NewRequest(name, true);
        request.SetParam(RechargeKeys.FirstValue, first);
        request.SetParam(RechargeKeys.SecondValue, second);
        request.SetParam(RechargeKeys.ThirdValue, value);
        return request;
    }

    private static Dictionary<string, object> OrderOf(Notification response)
    {
        Dictionary<string, object> data = Data(response);
        object order;
        return data != null && data.TryGetValue(RechargeKeys.Order, out order) ? order as Dictionary<string, object> : null;
    }

    // A failed answer reaches no handler: the result-code handler keeps it.
    private static Dictionary<string, object> Data(Notification response)
    {
        Dictionary<string, object> data = response.Data as Dictionary<string, object>;
        if (data == null)
            return null;
        if (data.ContainsKey(NetProtocol.ResultKey) && RechargeOrderInfo.Int(data, NetProtocol.ResultKey) != 0)
            return null;
        return data;
    }

    private static int PlayerLevelOf(int attribute)
    {
        int value;
        return int.TryParse(PlayerAttributeStore.Instance.GetValue(attribute), NumberStyles.Integer,
                            CultureInfo.InvariantCulture, out value) ? value : 0;
    }

    // Paid orders whose result has not come survive a restart and are asked
    // for again at the next login.
    public List<string> LoadOpenOrders()
    {
        string text = OpenOrderStore.Load();
        List<string> ids = new List<string>();
        if (string.IsNullOrEmpty(text))
            return ids;
        foreach (string id in text.Split(OpenOrderSeparator))
            if (id.Length > 0 && !ids.Contains(id))
                ids.Add(id);
        return ids;
    }

    private void RememberOpenOrder(string orderId)
    {
        if (orderId.IndexOf(OpenOrderSeparator) >= 0)
            return;
        List<string> ids = LoadOpenOrders();
        if (ids.Contains(orderId))
            return;
        ids.Add(orderId);
        OpenOrderStore.Save(string.Join(OpenOrderSeparator.ToString(), ids.ToArray()));
    }

    private void ForgetOpenOrder(string orderId)
    {
        List<string> ids = LoadOpenOrders();
        if (ids.Remove(orderId))
            OpenOrderStore.Save(string.Join(OpenOrderSeparator.ToString(), ids.ToArray()));
    }

    private IOpenOrderStore OpenOrderStore
    {
        get { return openOrders; }
    }

    private sealed class PreferenceOrders : IOpenOrderStore
    {
        public static readonly PreferenceOrders Shared = new PreferenceOrders();

        public string Load()
        {
            return PlayerPrefs.GetString(OpenOrdersPreference, string.Empty);
        }

        public void Save(string text)
        {
            PlayerPrefs.SetString(OpenOrdersPreference, text);
        }
    }

    private sealed class DevicePayment : IRechargePayment
    {
        public static readonly DevicePayment Shared = new DevicePayment();

        public void Pay(string orderId, string accountText, string itemText, string itemName, int count, int amount,
                        string serverText, string lastText)
        {
            PlatformDevice.Instance.Pay(orderId, accountText, itemText, itemName, count, amount, serverText, lastText);
        }
    }

    // The orders waiting for their result, with the checks made. The
    // request path gives an order up after its 60th pending report; the
    // player is told, and the order stays among the open orders that the
    // next login asks for again.
    public sealed class PendingOrderTable : Dictionary<string, int>, IDictionary<string, int>
    {
        bool IDictionary<string, int>.Remove(string orderId)
        {
            if (!Remove(orderId))
                return false;
            GameWindows.Current.ShowTip(OrderStillOpenText);
            return true;
        }
    }
}
