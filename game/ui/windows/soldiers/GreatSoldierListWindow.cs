using System.Collections.Generic;
using NexilEngine;

// The player's great soldiers (type 53), one group a tab, four to a row. A
// soldier opens its detail (52) on the sorted list; back opens the detail
// on the current soldier. The window sends nothing and observes nothing.
public class GreatSoldierListWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window53;
    public const EnumUIType DetailWindow = EnumUIType.Window52;
    public const string RowPath = "UI/Cells/GreatSoldierRow";
    public const string CellPath = "UI/Cells/GreatSoldierCell";
    public const int PerRow = 4;
    public const float RowStep = 95f;
    public const float FirstCellX = -90f;
    public const float CellStep = 60f;
    public const float CellY = 100f;

    public GameObject backButton;
    public GameObject[] tabButtons = new GameObject[0];
    public UIWidgetPanel gridPanel;
    public List<GameObject> cellObjects = new List<GameObject>();
    public List<GameObject> rowObjects = new List<GameObject>();
    public GameObject cellPrefab;
    public GameObject rowPrefab;
    public GreatSoldierManager greatSoldierManager;
    public UIDragScrollPanel scrollPanel;
    public int currentTab;
    public Vector3 scrollStart = Vector3.zero;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        cellObjects = new List<GameObject>();
        rowObjects = new List<GameObject>();
        scrollPanel = gridPanel != null ? gridPanel.GetComponent<UIDragScrollPanel>() : null;
        if (scrollPanel != null)
            scrollStart = scrollPanel.transform.localPosition;
        greatSoldierManager = ManagerRegistry.Instance.GetManager<GreatSoldierManager>();
        rowPrefab = ResourceLoader.Instance.Load(RowPath) as GameObject;
        cellPrefab = ResourceLoader.Instance.Load(CellPath) as GameObject;
        UIManager.Instance.AddButtonEvent(backButton, ButtonEvent.Click, OnBackClicked, null, null);
        for (int i = 0; i < tabButtons.Length; i++)
        {
            if (tabButtons[i] != null)
                UIManager.Instance.AddButtonEvent(tabButtons[i], ButtonEvent.Click, OnTabClicked, (EnumGreatSoldierTab)(i + 1), null);
        }
        base.Show();
    }

    public override void AdaptScreen()
    {
        SwitchTab((int)EnumGreatSoldierTab.Group1);
        base.AdaptScreen();
    }

    // The tab shown already keeps its grid and its scroll.
    public void SwitchTab(int tab)
    {
        if (tab == currentTab)
            return;
        if (scrollPanel != null)
            scrollPanel.MoveRelative(scrollStart);
        currentTab = tab;
        RebuildList();
    }

    public void RebuildList()
    {
        List<GreatSoldierItemData> shown = new List<GreatSoldierItemData>();
        if (greatSoldierManager != null)
        {
            foreach (GreatSoldierItemData record in greatSoldierManager.GetSoldiersByOrder().Values)
            {
                if (record != null && GreatSoldierManager.GroupOf(record) == currentTab)
                    shown.Add(record);
            }
        }
        BuildGrid(shown);
    }

    public void BuildGrid(List<GreatSoldierItemData> list)
    {
        float top = ScreenAdapter.GetEdgeOffset(gridPanel, scrollPanel, rowPrefab);
        ClearGrid();
        if (gridPanel == null || rowPrefab == null || cellPrefab == null)
            return;
        for (int i = 0; i < list.Count; i++)
        {
            if (i % PerRow == 0)
            {
                GameObject row = UITools.AddChild(gridPanel.gameObject, rowPrefab);
                row.transform.localPosition = new Vector3(0f, top - RowStep * (i / PerRow), 0f);
                rowObjects.Add(row);
            }
            GameObject made = UITools.AddChild(rowObjects[i / PerRow], cellPrefab);
            GreatSoldierCell cell = made.GetComponent<GreatSoldierCell>();
            if (cell != null)
            {
                cell.SetData(list[i]);
                UIManager.Instance.AddButtonEvent(cell.button, ButtonEvent.Click, OnCellClicked, list[i], null);
            }
            made.transform.localPosition = new Vector3(FirstCellX + CellStep * (i % PerRow), CellY, 0f);
            cellObjects.Add(made);
        }
    }

    public void ClearGrid()
    {
        foreach (GameObject made in cellObjects)
            Object.DestroyImmediate(made);
        cellObjects.Clear();
        foreach (GameObject made in rowObjects)
            Object.DestroyImmediate(made);
        rowObjects.Clear();
    }

    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is EnumGreatSoldierTab || arg1 is int)
            SwitchTab((int)arg1);
    }

    public void OnBackClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, DetailWindow, new object[0]);
    }

    public void OnCellClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        GreatSoldierItemData record = arg1 as GreatSoldierItemData;
        if (record == null || greatSoldierManager == null)
            return;
        int index;
        List<GreatSoldierItemData> list = greatSoldierManager.GetSortedList(record, out index);
        UIManager.Instance.OpenWindow(true, DetailWindow, new object[] { list, index });
    }
}
