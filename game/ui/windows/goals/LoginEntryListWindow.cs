using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The log-in goals (type 203): one cell per goal of the log-in rewards, in a
// grid, rebuilt when the window opens and whenever the goals change. The
// grid is laid out once, after every cell of a rebuild exists.
public class LoginEntryListWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window203;
    public const string CellPath = "UI/Cells/LoginEntryCell";
    public const string EntriesChanged = LoginManager.EntriesChanged;

    public GameObject closeButton;
    public UIGridLayout grid;
    public UIWidget spareWidget;
    public ILoginRewards loginManager;
    public GameObject cellPrefab;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Observers.Add(EntriesChanged, OnEntriesChanged);
        loginManager = LoginRewardHooks.Current;
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnClose);
        base.Show();
    }

    public override void SetShown(object data)
    {
        StartCoroutine(FillList());
        base.SetShown(data);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public void OnEntriesChanged(Notification notification)
    {
        StartCoroutine(FillList());
    }

    public IEnumerator FillList()
    {
        if (grid == null)
            yield break;
        Transform parent = grid.transform;
        for (int i = parent.childCount - 1; i >= 0; i--)
            Destroy(parent.GetChild(i).gameObject);
        yield return new WaitForEndOfFrame();
        List<LoginEntry> entries = loginManager != null ? loginManager.Entries : null;
        for (int i = 0; entries != null && cellPrefab != null && i < entries.Count; i++)
        {
            GameObject cell = (GameObject)Instantiate(cellPrefab);
            Transform placed = cell.transform;
            placed.parent = parent;
            placed.localPosition = Vector3.zero;
            placed.localScale = Vector3.one;
            LoginEntryCell shown = cell.GetComponent<LoginEntryCell>();
            if (shown != null)
                shown.entry = entries[i];
        }
        yield return new WaitForEndOfFrame();
        grid.Arrange();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
