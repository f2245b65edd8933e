using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// The receiver that turns a routed notification into a game-server request:
// it reads its command code and address mode from its configuration element,
// collects the request data from the notification, picks the address, and
// queues the signed, compressed body on the one shared request worker.
// Main thread only.
public class RequestCommand : CommandBase
{
    public const string AddressAttribute = "address";
    public const string CodeAttribute = "code";
    // Also the key of the extra integer in the request data.
    public const string ExtraAttribute = "extra";
    public const string FlagAttribute = "flag";
    public const string FlagOnText = "true";

    // Address modes: the login gate of the platform, or the selected game server.
    public const string PlatformMode = "p";
    public const string GameServerMode = "g";

    public const string MissingCodeMessage = "A request command needs a code attribute";
    public const string EmptyAddressModeError = "A request command has no address mode; code ";

    private static int s_WorkerTimeout = NetProtocol.DefaultTimeoutMs;
    private static NetRequestWorker s_Worker;

    private string m_AddressMode = string.Empty;
    private string m_Address = string.Empty;
    private object m_WaitValue;
    private int m_CommandCode;
    private int m_ExtraValue;
    private int m_Flag;
    // The request being built and its data (BuildRequestData, SendRequest).
    private Notification m_Request;
    private Dictionary<string, object> m_RequestData;
    private string m_DataText;
    private int m_Interval = 300;
    private int m_Counter = 0;

    // The worker's time-out in milliseconds; a change reaches a running worker too.
    public static int WorkerTimeout
    {
        get { return s_WorkerTimeout; }
        set
        {
            if (value <= 0)
                throw new ArgumentException("The time-out must be positive");
            s_WorkerTimeout = value;
            if (s_Worker != null)
                s_Worker.Timeout = value;
        }
    }

    // The response queue exists before the first request reaches the worker,
    // so that it is made on the main thread.
    public static NetRequestWorker GetWorker()
    {
        if (s_Worker == null)
        {
            if (NetResponseQueue.Instance == null)
                throw new InvalidOperationException("No response queue");
            s_Worker = new NetRequestWorker(s_WorkerTimeout);
        }
        return s_Worker;
    }

    // The quit path: both clients reset and the thread aborted. The next
    // request makes a new worker.
    public static void StopWorker()
    {
        NetRequestWorker worker = s_Worker;
        s_Worker = null;
        if (worker != null)
        {
            worker.ResetClients();
            worker.AbortThread();
        }
    }

    public static void ResetWorkerClients()
    {
        if (s_Worker != null)
            s_Worker.ResetClients();
    }

    public string AddressMode
    {
        get { return m_AddressMode; }
    }

    public string Address
    {
        get { return m_Address; }
    }

    public object WaitValue
    {
        get { return m_WaitValue; }
    }

    public int CommandCode
    {
        get { return m_CommandCode; }
    }

    public int ExtraValue
    {
        get { return m_ExtraValue; }
    }

    public bool Flag
    {
        get { return m_Flag != 0; }
    }

    // The last request sent, its data and its data text.
    public Notification Request
    {
        get { return m_Request; }
    }

    public Dictionary<string, object> RequestData
    {
        get { return m_RequestData; }
    }

    public string DataText
    {
        get { return m_DataText; }
    }

    // Kept with the command; nothing of this game reads them.
    public int Interval
    {
        get { return m_Interval; }
    }

    public int Counter
    {
        get { return m_Counter; }
    }

    protected override void OnParse(XmlElement element)
    {
        if (element.HasAttribute(AddressAttribute))
            m_AddressMode = element.GetAttribute(AddressAttribute);
        if (element.HasAttribute(ExtraAttribute))
            m_ExtraValue = ParseInt(element.GetAttribute(ExtraAttribute));
        if (!element.HasAttribute(CodeAttribute))
            throw new FormatException(MissingCodeMessage);
        m_CommandCode = ParseInt(element.GetAttribute(CodeAttribute));
        if (element.HasAttribute(FlagAttribute))
            m_Flag = element.GetAttribute(FlagAttribute).ToLowerInvariant() == FlagOnText ? 1 : 0;
    }

    protected override void OnExecute(Notification notification)
    {
        if (notification == null)
            return;
        Dictionary<string, object> data;
        try
        {
            data = BuildRequestData(notification);
        }
        catch (ArgumentException exception)
        {
            // A programming error of the caller: the request is not sent.
            LogUtil.LogError("The request " + Name + " is not sent: " + exception.Message);
            return;
        }
        m_WaitValue = notification.GetParam(Notification.WaitingKey);
        if (m_AddressMode.Length == 0)
        {
            LogUtil.LogError(EmptyAddressModeError + m_CommandCode.ToString(CultureInfo.InvariantCulture));
            m_Address = ServerConfig.Instance.GetPlatformAddress();
        }
        else if (m_AddressMode == PlatformMode)
        {
            m_Address = ServerConfig.Instance.GetPlatformAddress();
        }
        else if (m_AddressMode == GameServerMode)
        {
            m_Address = ServerConfig.Instance.GetGameServerAddress();
        }
        SendRequest(m_Address, data != null ? JsonCodec.Serialize(data) : string.Empty, notification);
    }

    // The caller's data dictionary (extended in place), then the parameters
    // but the context and waiting ones, the extra integer when it is not 0,
    // and the login data's two values. A key met twice is an ArgumentException.
    public Dictionary<string, object> BuildRequestData(Notification notification)
    {
        Dictionary<string, object> data;
        if (notification.Data == null)
            data = new Dictionary<string, object>();
        else
        {
            data = notification.Data as Dictionary<string, object>;
            if (data == null)
                throw new ArgumentException("The request data is not a text-keyed dictionary");
        }
        foreach (KeyValuePair<string, object> parameter in notification)
        {
            if (parameter.Key == Notification.ContextKey || parameter.Key == Notification.WaitingKey)
                continue;
            data.Add(parameter.Key, parameter.Value);
        }
        if (m_ExtraValue != 0)
            data.Add(ExtraAttribute, m_ExtraValue);
        INetworkGame game = NetworkHooks.Game;
        data.Add(NetProtocol.LoginReplyKey, game.LoginReply);
        data.Add(NetProtocol.ConnectionModeKey, game.ConnectionMode);
        m_Request = notification;
        m_RequestData = data;
        return data;
    }

    // Queued on the worker with the body as its data.
    public void SendRequest(string address, string dataText, Notification request)
    {
        request.SetParam(Notification.AddressKey, address);
        request.SetParam(Notification.ResponseNameKey, Name);
        m_Request = request;
        m_DataText = dataText;
        request.Data = BuildBody(dataText);
        GetWorker().Enqueue(request);
    }

    // {code, data text, check code}, gzip. The check code covers the code in
    // decimal, the data text and the salt. The document is logged with its
    // secrets masked, unless the code is the unlogged one.
    public byte[] BuildBody(string dataText)
    {
        string code = m_CommandCode.ToString(CultureInfo.InvariantCulture);
        if (NotificationCenter.CompressionSwitch != 1)
        {
            // The plain form, never used by this game: code and data text.
            return System.Text.Encoding.UTF8.GetBytes(code + "&" + dataText);
        }
        Dictionary<string, object> document = new Dictionary<string, object>(3);
        document.Add(NetProtocol.CodeKey, m_CommandCode);
        document.Add(NetProtocol.DataKey, dataText);
        document.Add(NetProtocol.CheckKey, ConfigCrypto.CheckCode(code + dataText + NotificationCenter.SigningSalt));
        if (m_CommandCode != NetProtocol.UnloggedCode && LogUtil.IsEnabled)
            LogUtil.Log("Request " + Name + ": " + NetLogText.Masked(document));
        return CompressHelper.GzipString(JsonCodec.Serialize(document));
    }
}
