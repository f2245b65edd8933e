using System.Collections;
using System.Collections.Generic;
using NexilEngine;

public enum EnumPetCollectionTab
{
    Pets = 1,
    Fragments = 2,
}

// The pet collection (type 48): the pets in the first tab, the fragments
// gathered towards a summons in the second, each list filled over frames so
// that a long one never stalls a frame; the first four rows slide in
// together. The back button returns to the window a caller set, the pet
// window unless told otherwise.
public class PetCollectionWindow : BaseWindow
{
    public const EnumUIType WindowType = PetWindows.CollectionWindow;
    public const float FirstRowY = 128.59f;
    public const float RowStep = 98f;
    public const int SlidingRows = 4;
    public const string CountPrefix = "Pets: ";

    public GameObject tab1Panel;
    public GameObject tab2Panel;
    public GameObject tab1Button;
    public GameObject tab2Button;
    public UITextWidget countLabel;
    public GameObject plainButton;
    public GameObject backButton;
    public FeatureManager479 petManager;
    public GameObject petRowPrefab;
    public GameObject fragmentRowPrefab;
    public List<PetSkillCell> petCells;
    public List<PetProgressCell> fragmentCells;
    public float startY = FirstRowY;
    public int returnWindow = (int)PetWindows.PetWindow;
    public int currentTab;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public void SetReturnWindow(int type)
    {
        returnWindow = type;
    }

    public override void Show()
    {
        petCells = new List<PetSkillCell>();
        fragmentCells = new List<PetProgressCell>();
        petManager = PetWindows.Manager();
        petRowPrefab = ResourceLoader.Instance.Load(PetWindows.SkillCellPath) as GameObject;
        fragmentRowPrefab = ResourceLoader.Instance.Load(PetWindows.ProgressCellPath) as GameObject;
        WireTab(tab1Button, EnumPetCollectionTab.Pets);
        WireTab(tab2Button, EnumPetCollectionTab.Fragments);
        ButtonEvent.OnClick(plainButton, OnPlainClick);
        ButtonEvent.OnClick(backButton, OnBackClick);
        m_Observers.Add(FeatureManager479.PetsChanged, OnPetsChanged);
        SelectTab((int)EnumPetCollectionTab.Pets);
        base.Show();
    }

    private void WireTab(GameObject button, EnumPetCollectionTab tab)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, OnTabClick, (int)tab, null);
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        StopAllCoroutines();
        base.Hide();
    }

    public void SelectTab(int tab)
    {
        if (tab == currentTab)
            return;
        currentTab = tab;
        GameUtil.SetActive(tab1Panel, tab == (int)EnumPetCollectionTab.Pets);
        GameUtil.SetActive(tab2Panel, tab == (int)EnumPetCollectionTab.Fragments);
        StartFill();
    }

    // A fill still running goes first: two at once would lay their rows
    // over each other. The window runs no other routine of its own.
    public void StartFill()
    {
        StopAllCoroutines();
        ShowCount();
        StartCoroutine(currentTab == (int)EnumPetCollectionTab.Pets ? FillPets() : FillFragments());
    }

    private void OnPetsChanged(Notification changed)
    {
        StartFill();
    }

    public IEnumerator FillPets()
    {
        ClearCells();
        yield return new WaitForSeconds(0f);
        List<PetItemData> pets = petManager != null ? petManager.GetPets() : new List<PetItemData>();
        float y = startY;
        for (int i = 0; i < pets.Count; i++)
        {
            if (petRowPrefab == null || tab1Panel == null)
                yield break;
            GameObject row = UITools.AddChild(tab1Panel, petRowPrefab);
            PetSkillCell cell = row.GetComponent<PetSkillCell>();
            if (cell != null)
                cell.Set(i, PetSkillCell.CollectionMode, pets[i]);
            bool wait = Place(row, i, y);
            y -= RowStep;
            if (cell != null)
                petCells.Add(cell);
            if (wait)
                yield return new WaitForSeconds(0f);
        }
    }

    public IEnumerator FillFragments()
    {
        ClearCells();
        yield return new WaitForSeconds(0f);
        List<PetFragmentData> fragments = petManager != null ? petManager.GetFragments() : new List<PetFragmentData>();
        float y = startY;
        for (int i = 0; i < fragments.Count; i++)
        {
            if (fragmentRowPrefab == null || tab2Panel == null)
                yield break;
            GameObject row = UITools.AddChild(tab2Panel, fragmentRowPrefab);
            PetProgressCell cell = row.GetComponent<PetProgressCell>();
            if (cell != null)
                cell.SetData(fragments[i]);
            bool wait = Place(row, i, y);
            y -= RowStep;
            if (cell != null)
                fragmentCells.Add(cell);
            if (wait)
                yield return new WaitForSeconds(0f);
        }
    }

    // The first rows slide in from the side, all in the fill's first frame;
    // true when the fill waits a frame after this row.
    private static bool Place(GameObject row, int index, float y)
    {
        row.transform.localPosition = new Vector3(0f, y, 0f);
        if (index >= SlidingRows)
            return true;
        row.transform.localPosition = new Vector3(WindowList.SlideOffsetX, y, 0f);
        Tweener.MoveTo(row, Tweener.MakeArgs(
            Tweener.Key.Position, new Vector3(0f, y, 0f), Tweener.Key.Local, true,
            Tweener.Key.Delay, WindowList.SlideFirstDelay + WindowList.SlideDelayStep * index,
            Tweener.Key.Duration, WindowList.SlideDuration));
        return false;
    }

    public void ShowCount()
    {
        GameObject label = countLabel != null ? countLabel.gameObject : null;
        if (currentTab != (int)EnumPetCollectionTab.Pets)
        {
            GameUtil.SetActive(label, false);
            return;
        }
        GameUtil.SetActive(label, true);
        int owned = petManager != null ? petManager.GetPetsWithFlagA().Count : 0;
        int total = petManager != null ? petManager.GetPets().Count : 0;
        WindowText.SetText(countLabel, CountPrefix + WindowText.Number(owned) + PetWindows.CountSeparator + WindowText.Number(total));
    }

    // The current tab's rows go; a fill of the other tab left its own.
    public void ClearCells()
    {
        if (currentTab == (int)EnumPetCollectionTab.Pets)
        {
            foreach (PetSkillCell cell in petCells)
                if (cell != null)
                    Destroy(cell.gameObject);
            petCells.Clear();
        }
        else
        {
            foreach (PetProgressCell cell in fragmentCells)
                if (cell != null)
                    Destroy(cell.gameObject);
            fragmentCells.Clear();
        }
    }

    public void OnTabClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int tab;
        if (WindowText.TryInt(arg1, out tab))
            SelectTab(tab);
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)returnWindow, new object[0]);
    }

    public void OnPlainClick(ButtonScript sender, object value, object arg1, object arg2)
    {
    }
}
