using System.Collections.Generic;

// The notifications a test watches, in the order they were posted, each
// with its sender and data.
internal sealed class NotificationLog
{
    public sealed class Entry
    {
        public readonly string Name;
        public readonly object Sender;
        public readonly object Data;

        public Entry(string name, object sender, object data)
        {
            Name = name;
            Sender = sender;
            Data = data;
        }
    }

    public readonly List<Entry> Entries = new List<Entry>();
    private readonly Dictionary<string, NotificationHandler> m_Watched = new Dictionary<string, NotificationHandler>();

    public void Watch(params string[] names)
    {
        foreach (string name in names)
        {
            if (m_Watched.ContainsKey(name))
                continue;
            NotificationHandler handler = delegate(Notification notification)
            {
                Entries.Add(new Entry(notification.Name, notification.Sender, notification.Data));
            };
            m_Watched.Add(name, handler);
            NotificationCenter.Instance.AddObserver(name, handler);
        }
    }

    public int Count(string name)
    {
        return Of(name).Count;
    }

    // The data of every post of the name, in order.
    public List<object> Of(string name)
    {
        List<object> data = new List<object>();
        foreach (Entry entry in Entries)
        {
            if (entry.Name == name)
                data.Add(entry.Data);
        }
        return data;
    }

    public void Clear()
    {
        Entries.Clear();
    }

    public void Release()
    {
        foreach (KeyValuePair<string, NotificationHandler> watched in m_Watched)
            NotificationCenter.Instance.RemoveObserver(watched.Key, watched.Value);
        m_Watched.Clear();
        Entries.Clear();
    }
}
