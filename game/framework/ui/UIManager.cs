using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The one object through which the game opens and closes its windows, by
// window type: it loads each window's prefab through the resource loader,
// instantiates it, hands the window its open data, keeps every live window
// by type and announces every change of the window set by notification. It
// keeps no stacking order and no history: a window's place and depth come
// from its prefab, and closing one reopens nothing. It also shows the game's
// message box and its two floating tips and keeps the global click throttle.
// Main thread only.
public partial class UIManager
{
    public const string WindowOpened = "WindowOpened";
    public const string WindowsLoaded = "WindowsLoaded";
    public const string WindowClosed = "WindowClosed";
    public const string NoWindowLoaded = "NoWindowLoaded";
    public const string WindowsClosed = "WindowsClosed";
    public const string AllWindowsClosed = "AllWindowsClosed";
    public const string MessageBoxShown = "MessageBoxShown";
    public const string MessageBoxClosed = "MessageBoxClosed";

    public const EnumUIType SecondWaitingType = (EnumUIType)161;

    public readonly Dictionary<EnumUIType, GameObject> loadedWindows = new Dictionary<EnumUIType, GameObject>();
    public readonly Stack<WindowLoadRequest> pendingLoads = new Stack<WindowLoadRequest>();
    public readonly List<EnumUIType> openTypes = new List<EnumUIType>();

    private static UIManager s_Instance;
    private ObjectStateChangedHandler m_OnWindowStateChanged;

    public UIManager()
    {
        m_OnWindowStateChanged = OnWindowStateChanged;
    }

    public static UIManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new UIManager();
            return s_Instance;
        }
    }

    public static void ReleaseInstance()
    {
        s_Instance = null;
    }

    public void OpenWindow(bool closeAll, EnumUIType type, object data)
    {
        if (closeAll)
            CloseAllWindows();
        OpenSingleWindow(type, data);
    }

    // Recorded in the open list even when the type has no prefab; announced
    // also when it was open already.
    public void OpenSingleWindow(EnumUIType type, object data)
    {
        if (!openTypes.Contains(type))
        {
            OpenWindows(false, new EnumUIType[] { type }, data);
            openTypes.Add(type);
        }
        Post(WindowOpened, openTypes);
    }

    public void OpenSingleWindows(bool closeAll, EnumUIType[] types)
    {
        if (closeAll)
            CloseAllWindows();
        foreach (EnumUIType type in types)
            OpenSingleWindow(type, null);
    }

    public void OpenWindows(EnumUIType[] types)
    {
        OpenWindows(false, types, null);
    }

    public void OpenWindows(EnumUIType type, object data)
    {
        OpenWindows(false, new EnumUIType[] { type }, data);
    }

    public void OpenWindowsDestroyingAll(EnumUIType[] types)
    {
        OpenWindows(true, types, null);
    }

    public void OpenWindowsDestroyingAll(EnumUIType type, object data)
    {
        OpenWindows(true, new EnumUIType[] { type }, data);
    }

    // A type already loaded is neither reopened nor handed the data. The
    // batch is taken last first, and every window of it is loaded before
    // this returns.
    public void OpenWindows(bool destroyAll, EnumUIType[] types, object data)
    {
        if (destroyAll)
            DestroyAllWindows();
        foreach (EnumUIType type in types)
        {
            if (IsLoaded(type))
                continue;
            pendingLoads.Push(new WindowLoadRequest(type, GetWindowPath(type), data));
        }
        IGameHost main = GameHost.Current;
        if (main != null)
            main.StartCoroutine(LoadWindowsRoutine());
        else
            // Before the main behaviour wakes there is no frame to announce
            // the batch in; the windows still load.
            LoadPending();
    }

    // The first step runs inside the start call; the batch is announced one
    // frame later.
    public IEnumerator LoadWindowsRoutine()
    {
        LoadPending();
        yield return null;
        Post(WindowsLoaded, new List<EnumUIType>(loadedWindows.Keys));
    }

    private void LoadPending()
    {
        while (pendingLoads.Count > 0)
        {
            WindowLoadRequest request = pendingLoads.Pop();
            if (string.IsNullOrEmpty(request.Path))
                continue;
            NexilEngine.Object prefab = ResourceLoader.Instance.Load(request.Path);
            if (prefab == null)
                continue;
            GameObject window = NexilEngine.Object.Instantiate(prefab) as GameObject;
            if (window == null)
                continue;
            BaseWindow windowBase = window.GetComponent<BaseWindow>();
            if (windowBase != null)
                windowBase.Open(request.Data);
            loadedWindows[request.Type] = window;
            LocalPushScheduler.Instance.CountWindowOpen((int)request.Type);
        }
    }

    // A window opened beside the open list (the scene's battle window, the
    // town's hub) goes with the level it was opened in, without a close:
    // its entry is then gone too, or the type could never open again.
    private bool IsLoaded(EnumUIType type)
    {
        GameObject window;
        if (!loadedWindows.TryGetValue(type, out window))
            return false;
        if (window != null)
            return true;
        loadedWindows.Remove(type);
        return false;
    }

    public void PreloadWindows(EnumUIType[] types)
    {
        foreach (EnumUIType type in types)
            ResourceLoader.Instance.Load(GetWindowPath(type));
    }

    public void OpenWaitingWindow()
    {
        OpenWindows(false, new EnumUIType[] { EnumUIType.NetWaiting }, new object[0]);
    }

    public void CloseWaitingWindow()
    {
        CloseWindow(EnumUIType.NetWaiting);
    }

    public void OpenSecondWaitingWindow()
    {
        OpenWindows(false, new EnumUIType[] { SecondWaitingType }, new object[0]);
    }

    public void CloseSecondWaitingWindow()
    {
        CloseWindow(SecondWaitingType);
    }

    public string GetWindowPath(EnumUIType type)
    {
        return UIWindowPaths.Get(type);
    }

    public GameObject GetWindowObject(EnumUIType type)
    {
        GameObject window;
        return loadedWindows.TryGetValue(type, out window) ? window : null;
    }

    public T GetWindow<T>(EnumUIType type) where T : Component
    {
        GameObject window = GetWindowObject(type);
        return window != null ? window.GetComponent<T>() : null;
    }

    // A window leaves the table when it turns Closing, inside its Close.
    public void CloseWindow(EnumUIType type)
    {
        GameObject window;
        if (!loadedWindows.TryGetValue(type, out window))
            return;
        if (window == null)
        {
            loadedWindows.Remove(type);
        }
        else
        {
            BaseWindow windowBase = window.GetComponent<BaseWindow>();
            if (windowBase != null)
            {
                windowBase.StateChanged += m_OnWindowStateChanged;
                windowBase.Close();
            }
            else
            {
                NexilEngine.Object.Destroy(window);
                loadedWindows.Remove(type);
            }
        }
        Post(WindowClosed, new List<EnumUIType> { type });
        if (loadedWindows.Count == 0)
            Post(NoWindowLoaded, null);
    }

    // Only the types of the open list are closed; the announcement names
    // every type of the call.
    public void CloseWindows(EnumUIType[] types)
    {
        if (openTypes.Count == 0)
            return;
        List<EnumUIType> named = new List<EnumUIType>();
        foreach (EnumUIType type in types)
        {
            if (openTypes.Contains(type))
            {
                CloseWindow(type);
                openTypes.Remove(type);
            }
            named.Add(type);
        }
        Post(WindowsClosed, named);
        if (openTypes.Count == 0)
            Post(AllWindowsClosed, null);
    }

    public void CloseAllWindows()
    {
        if (openTypes.Count == 0)
            return;
        foreach (EnumUIType type in openTypes.ToArray())
            CloseWindow(type);
        openTypes.Clear();
        Post(AllWindowsClosed, null);
    }

    public void CloseWindowsExcept(IEnumerable<EnumUIType> keep)
    {
        if (openTypes.Count == 0)
            return;
        List<EnumUIType> kept = new List<EnumUIType>(keep);
        List<EnumUIType> closing = new List<EnumUIType>();
        foreach (EnumUIType type in openTypes)
        {
            if (!kept.Contains(type))
                closing.Add(type);
        }
        CloseWindows(closing.ToArray());
    }

    // Closes every live window whatever opened it (the scene change calls it).
    public void DestroyAllWindows()
    {
        if (FrameworkHooks.StopAllEffects != null)
            FrameworkHooks.StopAllEffects();
        foreach (EnumUIType type in new List<EnumUIType>(loadedWindows.Keys))
        {
            GameObject window;
            if (!loadedWindows.TryGetValue(type, out window))
                continue;
            BaseWindow windowBase = window != null ? window.GetComponent<BaseWindow>() : null;
            if (windowBase != null)
            {
                windowBase.StateChanged += m_OnWindowStateChanged;
                windowBase.Close();
            }
            else
            {
                if (window != null)
                    NexilEngine.Object.Destroy(window);
                loadedWindows.Remove(type);
            }
        }
        loadedWindows.Clear();
        openTypes.Clear();
        Post(NoWindowLoaded, null);
    }

    // The window must report the type it was opened under.
    public void OnWindowStateChanged(object sender, EnumObjectState newState, EnumObjectState oldState)
    {
        if (newState != BaseWindow.Closing)
            return;
        BaseWindow window = (BaseWindow)sender;
        loadedWindows.Remove(window.GetUIType());
        window.StateChanged -= m_OnWindowStateChanged;
    }

    private void Post(string name, object data)
    {
        NotificationCenter.Instance.PostNotification(name, this, data, false);
    }
}
