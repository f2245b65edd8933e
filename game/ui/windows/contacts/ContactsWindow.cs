using System.Collections.Generic;
using NexilEngine;

// The contacts (type 95): the contact list page by page with a more row, the
// second list (suggestions or a search's finds) in ten reused slots turned
// over by the next-page button, and the third list whole. A tab is filled
// the first time it is shown after the lists changed.
public class ContactsWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window95;
    public const string EntryPath = "UI/Cells/ContactEntry";
    public const string MorePath = "UI/Cells/ContactMoreRow";
    public const int NoNextPageText = 30094;
    public const int NoMoreText = 30095;
    public const int EmptySearchText = 30093;
    public const float EntryStep = 65f;
    public const float EntryZ = 0.3f;
    public const int Tabs = 3;

    public GameObject closeButton;
    public GameObject limitedButton;
    public GameObject searchButton;
    public GameObject nextPageButton;
    public UIDragScrollPanel[] contents = new UIDragScrollPanel[Tabs];
    public GameObject[] pages = new GameObject[Tabs];
    public UIToggleBox[] tabToggles = new UIToggleBox[Tabs];
    public UITextWidget listSizeLabel;
    public UITextWidget countALabel;
    public UITextInput searchInput;
    public UITextWidget countBLabel;
    public FeatureManager373 contactManager;
    public GameObject entryPrefab;
    public GameObject morePrefab;
    public bool[] filled = new bool[Tabs + 1];
    public int currentTab;
    public int firstPageSize = 10;
    public int firstPage = 1;
    public int secondPageSize = 10;
    public int secondPage = 1;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        contactManager = ManagerRegistry.Instance.GetManager<FeatureManager373>();
        entryPrefab = ResourceLoader.Instance.Load(EntryPath) as GameObject;
        morePrefab = ResourceLoader.Instance.Load(MorePath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(limitedButton, OnLimitedClick);
        ButtonEvent.OnClick(searchButton, OnSearchClick);
        ButtonEvent.OnClick(nextPageButton, OnNextPageClick);
        if (tabToggles[0] != null)
            ButtonEvent.OnClick(tabToggles[0].gameObject, delegate { SelectTab(0); });
        if (tabToggles[1] != null)
            ButtonEvent.OnClick(tabToggles[1].gameObject, OnSecondTabClick);
        if (tabToggles[2] != null)
            ButtonEvent.OnClick(tabToggles[2].gameObject, delegate { SelectTab(2); });
        m_Observers.Add(FeatureManager373.ListChanged, OnListsChanged);
        m_Observers.Add(FeatureManager373.GeneralChange, OnListsChanged);
        m_Observers.Add(FeatureManager373.SecondListChanged, OnSecondListChanged);
        m_Observers.Add(FeatureManager373.ContactChanged, OnContactChanged);
        m_Observers.Add(ContactEntryView.MoreNotification, OnMoreRow);
        if (contactManager != null)
            contactManager.SendListRequest();
        firstPage = 1;
        secondPage = 1;
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    protected override void OnShowFinished()
    {
        SelectTab(currentTab);
    }

    public void SelectTab(int tab)
    {
        if (tab < 0 || tab >= Tabs)
            return;
        currentTab = tab;
        for (int i = 0; i < Tabs; i++)
        {
            GameUtil.SetActive(pages[i], i == tab);
            if (tabToggles[i] != null && tabToggles[i].isChecked != (i == tab))
                tabToggles[i].isChecked = i == tab;
        }
        if (filled[tab])
            return;
        Fill(tab, true);
        if (tab == 0 && contactManager != null)
        {
            WindowText.SetText(listSizeLabel, WindowText.Number(contactManager.firstList.Count));
            WindowText.SetText(countALabel, WindowText.Number(contactManager.countA));
        }
        else if (tab == 2 && contactManager != null)
            WindowText.SetText(countBLabel, WindowText.Number(contactManager.countB));
        filled[tab] = true;
    }

    public void Fill(int tab, bool clear)
    {
        UIDragScrollPanel content = contents[tab];
        if (content == null || contactManager == null)
            return;
        List<ContactData> source = tab == 0 ? FeatureManager373.GetPage(contactManager.firstList, firstPage, firstPageSize)
                                 : tab == 1 ? FeatureManager373.GetPage(contactManager.secondList, secondPage,
                                                                        secondPageSize)
                                            : contactManager.thirdList;
        if (clear && tab != 1)
        {
            for (int i = content.transform.childCount - 1; i >= 0; i--)
                DestroyImmediate(content.transform.GetChild(i).gameObject);
        }
        if (tab == 1)
        {
            // The second list turns its page over in the slots it has.
            Transform slots = content.transform;
            for (int i = 0; i < slots.childCount; i++)
            {
                GameObject slot = slots.GetChild(i).gameObject;
                bool used = source != null && i < source.Count;
                slot.SetActive(used);
                ContactEntryView view = slot.GetComponent<ContactEntryView>();
                if (used && view != null)
                    view.SetData(source[i]);
            }
            return;
        }
        if (source == null || entryPrefab == null)
            return;
        float top = ScreenAdapter.GetEdgeOffset(content, entryPrefab);
        float y = top;
        for (int i = 0; i < source.Count; i++)
        {
            int n = tab == 2 ? i : (firstPage - 1) * firstPageSize + i;
            y = top - EntryStep * n;
            GameObject entry = UITools.AddChild(content.gameObject, entryPrefab);
            entry.transform.localPosition = new Vector3(0f, y, EntryZ);
            ContactEntryView view = entry.GetComponent<ContactEntryView>();
            if (view != null)
                view.SetData(source[i]);
        }
        if (tab == 0 && morePrefab != null &&
            FeatureManager373.HasMore(contactManager.firstList, firstPage, firstPageSize))
        {
            GameObject more = UITools.AddChild(content.gameObject, morePrefab);
            more.transform.localPosition = new Vector3(0f, y - EntryStep, EntryZ);
        }
    }

    // ---- Notifications.

    public void OnListsChanged(Notification notification)
    {
        for (int i = 0; i < filled.Length; i++)
            filled[i] = false;
        SelectTab(currentTab);
    }

    public void OnSecondListChanged(Notification notification)
    {
        filled[1] = false;
        secondPage = 1;
        SelectTab(1);
    }

    // The entry of that player shows its record again (the manager updated
    // the record itself). The more row shows no record and is passed over.
    public void OnContactChanged(Notification notification)
    {
        ContactData changed = notification.Data as ContactData;
        if (changed == null || currentTab != 0 || contents[0] == null)
            return;
        foreach (ContactEntryView view in contents[0].GetComponentsInChildren<ContactEntryView>(true))
        {
            if (view.contact != null && view.contact.playerKey == changed.playerKey)
                view.SetData(view.contact);
        }
    }

    public void OnMoreRow(Notification notification)
    {
        if (currentTab != 0 || contactManager == null)
            return;
        if (!FeatureManager373.HasMore(contactManager.firstList, firstPage, firstPageSize))
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoMoreText));
            return;
        }
        GameObject row = notification.Data as GameObject;
        if (row != null)
            DestroyImmediate(row);
        firstPage++;
        Fill(0, false);
    }

    // ---- Buttons.

    public void OnSecondTabClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contactManager != null)
            contactManager.SendSecondListRequest();
    }

    public void OnNextPageClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (contactManager == null || !FeatureManager373.HasMore(contactManager.secondList, secondPage, secondPageSize))
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoNextPageText));
            return;
        }
        secondPage++;
        Fill(1, false);
    }

    public void OnSearchClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        string text = searchInput != null && searchInput.text != null ? searchInput.text.Trim() : null;
        if (string.IsNullOrEmpty(text))
            UIManager.Instance.ShowTip(WindowText.Text(EmptySearchText));
        else if (contactManager != null)
            contactManager.SendSearchRequest(text);
    }

    public void OnLimitedClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (ContactEntryView.LimitReached())
            UIManager.Instance.ShowTip(WindowText.Text(ContactEntryView.LimitReachedText));
        else if (contactManager != null)
            contactManager.SendLimitedRequest();
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
