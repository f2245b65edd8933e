using System.Collections.Generic;
using NexilEngine;

// The player's battle souls (type 64): a grid of the free souls and a list
// of them all. A soul opens its pop-up, made once and kept while the window
// lives; the soul window (65) is reached from the pop-up and the list.
public class BattleSoulBagWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window64;
    public const float FirstListY = 132f;
    public const float ListStep = 92f;

    public GameObject gridPage;
    public GameObject listPage;
    public GameObject gridParent;
    public GameObject listParent;
    public GameObject gridTabButton;
    public GameObject listTabButton;
    public GameObject extraButton1;
    public GameObject extraButton2;
    public GameObject extraButton3;
    // The way back: the bag covers the screen.
    public GameObject closeButton;
    public GameObject popupPrefab;
    public GameObject cellPrefab;
    public GameObject listCellPrefab;
    public BattleSoulPopup popup;
    public List<GameObject> cells = new List<GameObject>();
    public BattleSoulManager soulManager;
    public BattleSoulBagTab currentTab;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The menus' way in: in the town the window opens at once, elsewhere the
    // game goes to the town and opens it there.
    public static void OpenFromMenu()
    {
        IGameHost main = GameHost.Current;
        if (main != null && main.SceneId != SceneRegistry.TownScene)
            main.GoToScene(SceneRegistry.TownScene, (int)WindowType, new object[0]);
        else
            UIManager.Instance.OpenWindow(true, WindowType, new object[0]);
    }

    public override void Show()
    {
        soulManager = ManagerRegistry.Instance.GetManager<BattleSoulManager>();
        popupPrefab = ResourceLoader.Instance.Load(BattleSoulPopup.Path) as GameObject;
        cellPrefab = ResourceLoader.Instance.Load(BattleSoulViews.CellPath) as GameObject;
        listCellPrefab = ResourceLoader.Instance.Load(BattleSoulListCell.Path) as GameObject;
        UIManager.Instance.AddButtonEvent(gridTabButton, ButtonEvent.Click, OnTabClicked, BattleSoulBagTab.Grid, null);
        UIManager.Instance.AddButtonEvent(listTabButton, ButtonEvent.Click, OnTabClicked, BattleSoulBagTab.List, null);
        ButtonEvent.OnClick(extraButton1, OnExtra);
        ButtonEvent.OnClick(extraButton2, OnExtra);
        ButtonEvent.OnClick(extraButton3, OnExtra);
        ButtonEvent.OnClick(closeButton, OnClose);
        cells = new List<GameObject>();
        SelectTab(BattleSoulBagTab.Grid);
        base.Show();
    }

    // The shown tab keeps its cells.
    public void SelectTab(BattleSoulBagTab tab)
    {
        if (tab == currentTab)
            return;
        currentTab = tab;
        if (tab == BattleSoulBagTab.Grid)
        {
            GameUtil.SetActive(gridPage, true);
            GameUtil.SetActive(listPage, false);
            FillGrid();
        }
        else if (tab == BattleSoulBagTab.List)
        {
            GameUtil.SetActive(gridPage, false);
            GameUtil.SetActive(listPage, true);
            FillList();
        }
    }

    public void FillGrid()
    {
        ClearCells();
        BattleSoulViews.FillGrid(soulManager, gridParent, cellPrefab, cells, OnSoulClicked);
    }

    public void FillList()
    {
        ClearCells();
        if (soulManager == null || listParent == null || listCellPrefab == null)
            return;
        List<BattleSoulItemData> all = soulManager.GetAllSouls();
        for (int i = 0; i < all.Count; i++)
        {
            GameObject made = UITools.AddChild(listParent, listCellPrefab);
            made.transform.localPosition = new Vector3(0f, FirstListY - ListStep * i, 0f);
            BattleSoulListCell cell = made.GetComponent<BattleSoulListCell>();
            if (cell != null)
            {
                cell.SetData(all[i]);
                UIManager.Instance.AddButtonEvent(cell.selectButton, ButtonEvent.Click, OnSoulClicked, all[i].SoulId, null);
            }
            cells.Add(made);
        }
    }

    public void ClearCells()
    {
        BattleSoulViews.Clear(cells);
    }

    public void OnTabClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (arg1 is BattleSoulBagTab)
            SelectTab((BattleSoulBagTab)arg1);
    }

    // A soul the manager no longer holds shows nothing.
    public void OnSoulClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        long id;
        if (soulManager == null || !WindowText.TryLong(arg1, out id))
            return;
        BattleSoulItemData soul = soulManager.GetSoul(id);
        if (soul != null)
            ShowPopup(soul);
    }

    // The pop-up lives under the window, so it goes with it.
    public void ShowPopup(BattleSoulItemData soul)
    {
        if (popup == null)
        {
            if (popupPrefab == null)
                return;
            popup = UITools.AddChild(gameObject, popupPrefab).GetComponent<BattleSoulPopup>();
            if (popup == null)
                return;
        }
        popup.gameObject.SetActive(true);
        popup.SetData((int)GetUIType(), soul);
    }

    public override void SetHidden()
    {
        if (popup != null)
        {
            Object.DestroyImmediate(popup.gameObject);
            popup = null;
        }
        base.SetHidden();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnExtra(ButtonScript sender, object value, object arg1, object arg2)
    {
    }
}
