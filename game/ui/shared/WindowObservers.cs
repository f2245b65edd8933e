using System.Collections.Generic;

// The notifications a window observes, added in its build step and removed
// together when it hides, each with the very name and handler it was added
// with (handlers compare by target and method, so a window passes method
// groups of its own, never fresh lambdas).
public class WindowObservers
{
    private readonly List<KeyValuePair<string, NotificationHandler>> m_Added =
        new List<KeyValuePair<string, NotificationHandler>>();

    public int Count
    {
        get { return m_Added.Count; }
    }

    public void Add(string name, NotificationHandler handler)
    {
        NotificationCenter.Instance.AddObserver(name, handler);
        m_Added.Add(new KeyValuePair<string, NotificationHandler>(name, handler));
    }

    // Safe to call more than once.
    public void RemoveAll()
    {
        foreach (KeyValuePair<string, NotificationHandler> entry in m_Added)
            NotificationCenter.Instance.RemoveObserver(entry.Key, entry.Value);
        m_Added.Clear();
    }
}
