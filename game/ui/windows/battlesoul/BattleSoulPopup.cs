using NexilEngine;

// A soul's details over the window that shows it. The bag window's souls
// get the first button set (close, detail); a soul another window shows
// while a unit wears it gets the second (close, detail, close). Detail opens
// the soul window on the soul, closing the others.
public class BattleSoulPopup : PopupPanel
{
    public const string Path = "UI/Popups/BattleSoulPopup";
    public const int StarCount = 5;

    public GameObject closeButton1;
    public GameObject detailButton1;
    public GameObject closeButton2;
    public GameObject detailButton2;
    public GameObject closeButton3;
    public UITextWidget nameLabel;
    public UITextWidget kindLabel;
    public UITextWidget levelLabel;
    public UITextWidget attributeNameLabel;
    public UITextWidget attributeValueLabel;
    public UISpriteWidget iconSprite;
    public UISpriteWidget[] stars = new UISpriteWidget[StarCount];
    public BattleSoulItemData soul;
    public Vector3 starRowHome;
    public int source = -1;

    protected virtual void Awake()
    {
        Transform row = StarRow();
        if (row != null)
            starRowHome = row.localPosition;
        ButtonEvent.OnClick(closeButton1, OnClose);
        ButtonEvent.OnClick(closeButton2, OnClose);
        ButtonEvent.OnClick(closeButton3, OnClose);
        ButtonEvent.OnClick(detailButton1, OnDetail);
        ButtonEvent.OnClick(detailButton2, OnDetail);
    }

    private Transform StarRow()
    {
        if (stars == null || stars.Length == 0 || stars[0] == null)
            return null;
        return stars[0].transform.parent;
    }

    public void SetData(int shownBy, BattleSoulItemData shown)
    {
        source = shownBy;
        soul = shown;
        Refresh();
    }

    public void Refresh()
    {
        if (source == (int)BattleSoulBagWindow.WindowType)
            ShowButtonSet(true);
        else if (soul != null && soul.HolderId != 0)
            ShowButtonSet(false);
        if (soul == null)
            return;
        BattleSoulViews.ShowDetail(soul, nameLabel, kindLabel, levelLabel, iconSprite, attributeNameLabel,
                                   attributeValueLabel);
        BattleSoulPrototype kind = soul.SoulPrototype;
        if (kind != null)
            ShowStars(kind.Grade);
    }

    private void ShowButtonSet(bool first)
    {
        GameUtil.SetActive(closeButton1, first);
        GameUtil.SetActive(detailButton1, first);
        GameUtil.SetActive(closeButton2, !first);
        GameUtil.SetActive(detailButton2, !first);
        GameUtil.SetActive(closeButton3, !first);
    }

    // The shown stars stay centred: the row moves half a star's width for
    // every star not shown.
    public void ShowStars(int grade)
    {
        if (stars == null)
            return;
        for (int i = 0; i < stars.Length; i++)
        {
            if (stars[i] != null)
                GameUtil.SetActive(stars[i].gameObject, i < grade);
        }
        Transform row = StarRow();
        if (row == null)
            return;
        float step = stars[0].transform.localScale.x;
        row.localPosition = new Vector3(starRowHome.x + (stars.Length - grade) * 0.5f * step, starRowHome.y, starRowHome.z);
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        gameObject.SetActive(false);
    }

    public void OnDetail(ButtonScript sender, object value, object arg1, object arg2)
    {
        BattleSoulItemData shown = soul;
        gameObject.SetActive(false);
        BattleSoulWindow.OpenFor(BattleSoulBagWindow.WindowType, shown);
    }
}
