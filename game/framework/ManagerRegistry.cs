using System.Collections.Generic;

// The one place where the running feature managers are found, by the text of
// their class's type (namespace-qualified when the class has one). A manager
// enters it from BaseObject.Start (the start-up list's managers from
// BaseObject.Register, ahead of it) and leaves it from BaseObject.Release; the
// registry bridges the managers that are IUpdate objects to the main
// behaviour's update list (UpdateList). Main thread only; nothing is locked.
public class ManagerRegistry
{
    private static ManagerRegistry s_Instance;

    // At most one manager per key: a later add under a present key keeps the first.
    private readonly Dictionary<string, BaseObject> m_Managers = new Dictionary<string, BaseObject>();
    private long m_ChangeCount;
    // The main behaviour's list, set while it is awake.
    private IUpdateList m_UpdateList;

    // Created on the first call and never replaced; only RemoveAll empties it.
    public static ManagerRegistry Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new ManagerRegistry();
            return s_Instance;
        }
    }

    // Where the updatable managers are listed: the main behaviour sets
    // itself when it wakes and clears it when it goes.
    public IUpdateList UpdateList
    {
        get { return m_UpdateList; }
        set { m_UpdateList = value; }
    }

    // Moves whenever a manager is filed or taken out, under any name: a
    // lookup kept from a time with the same count would find the same
    // manager now.
    public long ChangeCount
    {
        get { return m_ChangeCount; }
    }

    // The manager filed under T's type text when it is a T, otherwise null.
    // The answer is kept while the table stands unchanged: finding it hashes
    // the type's text, and the game asks for the same managers constantly
    // (every battle unit built asks for the record manager).
    public T GetManager<T>() where T : BaseObject
    {
        if (!ReferenceEquals(KeyOf<T>.keptIn, this) || KeyOf<T>.keptAtChange != m_ChangeCount)
        {
            BaseObject manager;
            KeyOf<T>.kept = m_Managers.TryGetValue(KeyOf<T>.Text, out manager) ? manager as T : null;
            KeyOf<T>.keptIn = this;
            KeyOf<T>.keptAtChange = m_ChangeCount;
        }
        return KeyOf<T>.kept;
    }

    public BaseObject GetManager(string name)
    {
        BaseObject manager;
        m_Managers.TryGetValue(name, out manager);
        return manager;
    }

    public void AddManager(BaseObject manager)
    {
        AddManagerByName(manager.GetType().ToString(), manager);
    }

    // The update-list step runs even when the key was present; the main
    // behaviour ignores objects it lists already.
    public void AddManagerByName(string name, BaseObject manager)
    {
        if (!m_Managers.ContainsKey(name))
        {
            m_Managers.Add(name, manager);
            m_ChangeCount++;
        }
        IUpdate updatable = manager as IUpdate;
        if (updatable != null)
            AddToUpdateList(updatable);
    }

    public void RemoveManager(BaseObject manager)
    {
        RemoveManagerByName(manager.GetType().ToString());
    }

    // Releasing the stored manager re-enters this removal (BaseObject.Release of
    // a registered object calls RemoveManager), and the nested pass takes it off
    // the update list and out of the table; so its release hook runs only after
    // it has left both. The outer steps are then no-ops.
    public void RemoveManagerByName(string name)
    {
        BaseObject manager;
        if (!m_Managers.TryGetValue(name, out manager))
            return;
        manager.Release();
        IUpdate updatable = manager as IUpdate;
        if (updatable != null)
            RemoveFromUpdateList(updatable);
        if (m_Managers.Remove(name))
            m_ChangeCount++;
    }

    // Releases every registered manager once, then empties the table.
    public void RemoveAll()
    {
        List<string> names = new List<string>(m_Managers.Keys);
        for (int i = 0; i < names.Count; i++)
            RemoveManagerByName(names[i]);
        m_Managers.Clear();
        m_ChangeCount++;
    }

    // A type's text, made once per type: the typed lookup is the game's most
    // frequent call, and making the text costs several times the lookup. Then
    // the lookup's last answer, the registry that gave it and its change count
    // then.
    private static class KeyOf<T> where T : BaseObject
    {
        public static readonly string Text = typeof(T).ToString();
        public static T kept;
        public static ManagerRegistry keptIn;
        public static long keptAtChange;
    }

    // Without a main behaviour (before it wakes) there is no list to join.
    private void AddToUpdateList(IUpdate updatable)
    {
        if (m_UpdateList != null)
            m_UpdateList.AddUpdate(updatable);
    }

    private void RemoveFromUpdateList(IUpdate updatable)
    {
        if (m_UpdateList != null)
            m_UpdateList.RemoveUpdate(updatable);
    }
}
