using System.Collections.Generic;
using NexilEngine;

// One battle soul in full (type 65) over the grid of the free souls; back
// reopens the window that opened it, closing the others.
public class BattleSoulWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window65;
    public const float ProgressScale = 10000f;

    public UISpriteWidget iconSprite;
    public UITextWidget nameLabel;
    public UITextWidget kindLabel;
    public UITextWidget levelLabel;
    public UITextWidget attributeNameLabel;
    public UITextWidget attributeValueLabel;
    public UITextWidget progressLabel;
    public UISliderControl progressSlider;
    public GameObject gridParent;
    public GameObject backButton;
    public GameObject cellPrefab;
    public List<GameObject> cells = new List<GameObject>();
    public BattleSoulItemData soul;
    public BattleSoulManager soulManager;
    public int source = -1;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    // The soul window is wired when it wakes, before the window pattern shows it.
    protected override void Awake()
    {
        cells = new List<GameObject>();
        soulManager = ManagerRegistry.Instance.GetManager<BattleSoulManager>();
        cellPrefab = ResourceLoader.Instance.Load(BattleSoulViews.CellPath) as GameObject;
        ButtonEvent.OnClick(backButton, OnBack);
        base.Awake();
    }

    // Opens the window, closing the others, on the soul; shownBy is where back leads.
    public static void OpenFor(EnumUIType shownBy, BattleSoulItemData shown)
    {
        UIManager.Instance.OpenWindow(true, WindowType, new object[0]);
        BattleSoulWindow window = UIManager.Instance.GetWindow<BattleSoulWindow>(WindowType);
        if (window != null)
            window.Open((int)shownBy, shown);
    }

    public void Open(int shownBy, BattleSoulItemData shown)
    {
        source = shownBy;
        soul = shown;
        Refresh();
    }

    // The grid is built anew on every refresh: a second one would lie over
    // the first.
    public void Refresh()
    {
        if (soul != null)
        {
            BattleSoulViews.ShowDetail(soul, nameLabel, kindLabel, levelLabel, iconSprite, attributeNameLabel,
                                       attributeValueLabel);
            WindowText.SetText(progressLabel, WindowText.Number(soul.Progress));
            if (progressSlider != null)
                progressSlider.sliderValue = soul.Progress / ProgressScale;
        }
        BattleSoulViews.Clear(cells);
        BattleSoulViews.FillGrid(soulManager, gridParent, cellPrefab, cells, null);
    }

    public void OnBack(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (source >= 0)
            UIManager.Instance.OpenWindow(true, (EnumUIType)source, new object[0]);
    }
}
