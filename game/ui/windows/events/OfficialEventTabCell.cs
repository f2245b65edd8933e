using NexilEngine;

// One tab of the official event hub: the page's icon and title, and the
// selection marker while its page is shown.
public class OfficialEventTabCell : MonoBehaviour
{
    public const string SelectedSprite = "official_tab_selected";
    public const string NormalSprite = "official_tab_normal";

    public OfficialEventPageRecord record;
    public UISpriteWidget icon;
    public UITextWidget titleLabel;
    public UISpriteWidget marker;
    public GameObject button;
    private NotificationHandler m_OnTabSelected;

    public void Start()
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, 0, OnClick, null, null);
        m_OnTabSelected = OnTabSelected;
        NotificationCenter.Instance.AddObserver(OfficialEventHubWindow.TabSelected, m_OnTabSelected);
    }

    public void OnDestroy()
    {
        if (m_OnTabSelected != null)
            NotificationCenter.Instance.RemoveObserver(OfficialEventHubWindow.TabSelected, m_OnTabSelected);
    }

    public void SetData(OfficialEventPageRecord page)
    {
        record = page;
        if (page == null)
            return;
        AtlasHelper.SetSprite(icon, page.Icon);
        WindowText.SetText(titleLabel, page.PageTitle);
    }

    public void ShowSelected(bool selected)
    {
        AtlasHelper.SetSprite(marker, selected ? SelectedSprite : NormalSprite);
    }

    public void OnClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (record == null)
            return;
        NotificationCenter.Instance.PostNotification(OfficialEventHubWindow.TabSelected, this, record.Id);
        AtlasHelper.SetSprite(marker, SelectedSprite);
    }

    public void OnTabSelected(Notification notification)
    {
        ShowSelected(record != null && WindowText.IntOr(notification.Data, OfficialEventHubWindow.NoPage) == record.Id);
    }
}
