using System;
using System.Collections.Generic;
using System.Xml;

// The game's one dispatcher of named notifications. An unrouted notification
// goes to the observers of its name, in the order they were added; a routed
// one goes to the single receiver registered under its name (a command object
// from the receiver configuration, which turns it into a server request).
// Lives for the whole process; a restart of the game forgets the observers but
// keeps the receivers, and a second start-up in the same process registers
// its receiver types and loads its receivers again over the first ones.
// Main thread only; nothing is locked.
public class NotificationCenter
{
    // The configuration file that lists the receivers: after the XML
    // declaration, one list element with an element per receiver, whose
    // element name picks the command class and whose name attribute is the
    // notification name.
    public const string ReceiverFileName = "NotificationReceivers.xml";
    public const string NoReceiverTextMessage = "The receiver configuration has no text: ";

    // Request and answer bodies are compressed while this is 1, as they are
    // from start-up on.
    public static int CompressionSwitch = 1;

    // Signs every request's check code; shared with the game server, never
    // logged. The start-up sets the deployment's value.
    private static string s_SigningSalt = "nexil-request-salt";

    private static NotificationCenter s_Instance;

    // Created on the first registration.
    private Dictionary<string, Type> m_ReceiverTypes;
    private readonly Dictionary<string, CommandBase> m_Receivers = new Dictionary<string, CommandBase>();
    // A name has a list only while the list is not empty.
    private readonly Dictionary<string, List<NotificationHandler>> m_Observers =
        new Dictionary<string, List<NotificationHandler>>();
    private string m_LastRoutedName = string.Empty;
    // Observer walks in progress (a handler may post again), and the names
    // whose lists hold entries removed during a walk: those entries are
    // emptied in place and the lists compacted when the outermost walk ends,
    // so a removal never shifts an observer past the walk's position.
    private int m_Walks;
    private readonly List<string> m_ToCompact = new List<string>();
    private static readonly Predicate<NotificationHandler> s_IsEmptied = handler => handler == null;

    public event EventHandler<ExtEventArgs> ReceiversLoaded;

    public static string SigningSalt
    {
        get { return s_SigningSalt; }
        set
        {
            if (value == null)
                throw new ArgumentNullException("value");
            s_SigningSalt = value;
        }
    }

    public static NotificationCenter Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new NotificationCenter();
            return s_Instance;
        }
    }

    // The name of the last notification handed to a receiver.
    public string LastRoutedName
    {
        get { return m_LastRoutedName; }
    }

    // The same handler may be added twice, and is then called twice.
    public void AddObserver(string name, NotificationHandler handler)
    {
        List<NotificationHandler> observers;
        if (!m_Observers.TryGetValue(name, out observers))
        {
            observers = new List<NotificationHandler>();
            m_Observers.Add(name, observers);
        }
        observers.Add(handler);
    }

    // Removes the first occurrence of the handler.
    public void RemoveObserver(string name, NotificationHandler handler)
    {
        List<NotificationHandler> observers;
        if (!m_Observers.TryGetValue(name, out observers) || handler == null)
            return;
        if (m_Walks > 0)
        {
            int index = observers.IndexOf(handler);
            if (index < 0)
                return;
            observers[index] = null;
            if (!m_ToCompact.Contains(name))
                m_ToCompact.Add(name);
            return;
        }
        observers.Remove(handler);
        if (observers.Count == 0)
            m_Observers.Remove(name);
    }

    public void RemoveAllObservers()
    {
        m_Observers.Clear();
    }

    // With receiver true: whether a receiver is registered for the name; with
    // false: whether the name has observers.
    public bool HasObserver(string name, bool receiver)
    {
        if (receiver)
            return m_Receivers.ContainsKey(name);
        List<NotificationHandler> observers;
        if (!m_Observers.TryGetValue(name, out observers))
            return false;
        // During a walk a removed observer's entry stays, emptied, until the
        // walk ends.
        for (int i = 0; i < observers.Count; i++)
        {
            if (observers[i] != null)
                return true;
        }
        return false;
    }

    // Replaces an earlier receiver of the name.
    public void SetReceiver(string name, CommandBase receiver)
    {
        m_Receivers[name] = receiver;
    }

    public void RemoveReceiver(string name)
    {
        m_Receivers.Remove(name);
    }

    public CommandBase GetReceiver(string name)
    {
        CommandBase receiver;
        m_Receivers.TryGetValue(name, out receiver);
        return receiver;
    }

    // The command class made for each configuration element of that name.
    // Registering the same class again (a second start-up) changes nothing;
    // another class for a registered name is an error (ArgumentException),
    // and the first registration stays.
    public void RegisterReceiverType(string elementName, Type receiverType)
    {
        if (m_ReceiverTypes == null)
            m_ReceiverTypes = new Dictionary<string, Type>();
        Type registered;
        if (m_ReceiverTypes.TryGetValue(elementName, out registered) && registered == receiverType)
            return;
        m_ReceiverTypes.Add(elementName, receiverType);
    }

    public Type GetReceiverType(string elementName)
    {
        Type receiverType = null;
        if (m_ReceiverTypes != null)
            m_ReceiverTypes.TryGetValue(elementName, out receiverType);
        return receiverType;
    }

    // Registers a receiver for every element of the configuration file, in
    // document order. A fault stops the loop and is logged; the receivers
    // registered before it stay. A missing or empty file is said once and
    // read no further: there is nothing to parse.
    public void LoadReceivers()
    {
        string text = ConfigVersionManager.Instance.GetConfigText(ConfigVersionManager.ConfigPrefix + ReceiverFileName);
        if (string.IsNullOrEmpty(text))
        {
            LogUtil.Log(NoReceiverTextMessage + ReceiverFileName);
            return;
        }
        try
        {
            ReadReceivers(text);
            if (ReceiversLoaded != null)
                ReceiversLoaded(this, new ExtEventArgs());
        }
        catch (Exception exception)
        {
            LogUtil.LogError("The receiver configuration could not be read: " + ReceiverFileName + ": " +
                             exception.Message);
        }
    }

    // Registers the receivers of the text, in document order, up to the
    // first fault, which is the parser's XmlException, a FormatException
    // for an element of no name or of no registered type, or what the
    // element's command raises reading its attributes.
    public void ReadReceivers(string text)
    {
        XmlDocument document = ConfigXml.Parse(text);
        // The root element, wherever it stands: a file need not begin with
        // the XML declaration.
        XmlElement list = document.DocumentElement;
        if (list == null)
            throw new XmlException("The receiver configuration has no root element");
        foreach (XmlNode node in list.ChildNodes)
        {
            XmlElement element = node as XmlElement;
            // Comments and the like name no receiver.
            if (element == null)
                continue;
            if (!element.HasAttribute(CommandBase.NameAttribute))
                throw new FormatException("A receiver element has no name: " + element.Name);
            Type receiverType = GetReceiverType(element.Name);
            if (receiverType == null)
                throw new FormatException("No receiver type is registered for the element " + element.Name);
            CommandBase receiver = (CommandBase)Activator.CreateInstance(receiverType);
            receiver.ParseXml(element);
            SetReceiver(element.GetAttribute(CommandBase.NameAttribute), receiver);
        }
    }

    public void PostNotification(string name, object sender, object data)
    {
        Dispatch(new Notification(name, sender, data), false);
    }

    public void PostNotification(string name, object sender, object data, bool routed)
    {
        Dispatch(new Notification(name, sender, data), routed);
    }

    // Every entry of every dictionary becomes a parameter of the notification.
    public void PostNotification(string name, object sender, object data, bool routed,
                                 Dictionary<string, object>[] parameters)
    {
        Dispatch(new Notification(name, sender, data, parameters), routed);
    }

    public void Dispatch(Notification notification, bool routed)
    {
        if (routed)
            SendToReceiver(notification);
        else
            NotifyObservers(notification);
    }

    // The list is walked by index with its count read before each step: a
    // handler added to the name during the walk is called in the same walk.
    // A handler removed during the walk is not called after its removal, and
    // every other observer still is: removing one (a handler that stops
    // listening once it has heard) must not make the walk skip its neighbour.
    public void NotifyObservers(Notification notification)
    {
        List<NotificationHandler> observers;
        if (!m_Observers.TryGetValue(notification.Name, out observers))
            return;
        m_Walks++;
        try
        {
            for (int i = 0; i < observers.Count; i++)
            {
                NotificationHandler handler = observers[i];
                if (handler != null)
                    handler(notification);
            }
        }
        finally
        {
            if (--m_Walks == 0 && m_ToCompact.Count > 0)
                CompactObservers();
        }
    }

    private void CompactObservers()
    {
        foreach (string name in m_ToCompact)
        {
            List<NotificationHandler> observers;
            if (!m_Observers.TryGetValue(name, out observers))
                continue;
            observers.RemoveAll(s_IsEmptied);
            if (observers.Count == 0)
                m_Observers.Remove(name);
        }
        m_ToCompact.Clear();
    }

    // A name without a receiver is logged and goes to its observers instead.
    public void SendToReceiver(Notification notification)
    {
        CommandBase receiver = GetReceiver(notification.Name);
        if (receiver == null)
        {
            LogUtil.LogError(notification.Name + " has no receiver; it goes to its observers");
            NotifyObservers(notification);
            return;
        }
        m_LastRoutedName = notification.Name;
        receiver.Execute(notification);
    }
}
