using System.Collections.Generic;
using NexilEngine;

// The first panel under the pet row: three buttons to the other panels.
public class PetMainPanel : MonoBehaviour
{
    public UITextWidget label;
    public GameObject backPanelButton;
    public GameObject levelPanelButton;
    public GameObject skillPanelButton;
    public PetWindow window;
    public FeatureManager479 manager;
    public PetItemData pet;

    protected virtual void Start()
    {
        manager = PetWindows.Manager();
        ButtonEvent.OnClick(backPanelButton, (s, v, a, b) => Select(PetWindow.BackPanel));
        ButtonEvent.OnClick(levelPanelButton, (s, v, a, b) => Select(PetWindow.LevelPanel));
        ButtonEvent.OnClick(skillPanelButton, (s, v, a, b) => Select(PetWindow.SkillPanel));
    }

    public void SetData(PetItemData shown, PetWindow owner)
    {
        pet = shown;
        window = owner;
        WindowText.SetText(label, string.Empty);
    }

    private void Select(int index)
    {
        if (window != null)
            window.SelectPanel(index);
    }
}

// The pet's level and experience towards the next level, over the bag's
// items that feed pets.
public class PetLevelPanel : MonoBehaviour
{
    public const int FeedEffect = 10396;
    public const float FirstItemX = -100.3f;
    public const float ItemStep = 50f;
    public const int CaptionText = 1000293;
    public const string ExperienceSeparator = "/";
    public const string CaptionOpen = "[";
    public const string CaptionClose = "] +";

    public Component itemParent;
    public GameObject backButton;
    public GameObject idleButton;
    public UITextWidget levelLabel;
    public UITextWidget experienceLabel;
    public UISliderControl experienceSlider;
    public BagManager bagManager;
    public GameObject itemCellPrefab;
    public PetItemData pet;
    public PetWindow window;
    public List<GameObject> itemCells = new List<GameObject>();

    protected virtual void Start()
    {
        Prepare();
        ButtonEvent.OnClick(backButton, (s, v, a, b) => { if (window != null) window.SelectPanel(PetWindow.MainPanel); });
        // The button named Feed feeds the pet one treat, as the skill panel's
        // update does: a button a person reads as feeding must not do nothing.
        ButtonEvent.OnClick(idleButton, (s, v, a, b) =>
        {
            if (pet != null)
                PetWindows.SendPetRequest(PetSkillPanel.UpdateRequest, pet.uid, this);
        });
    }

    // The window fills a panel in the frame it makes it, before Start.
    private void Prepare()
    {
        if (bagManager == null)
            bagManager = ManagerRegistry.Instance.GetManager<BagManager>();
        if (itemCellPrefab == null)
            itemCellPrefab = ResourceLoader.Instance.Load(ItemSlotView.PrefabPath) as GameObject;
    }

    // The factor times the level squared, bounded to an int for any level
    // the server sends.
    public static int Maximum(PetItemData pet)
    {
        if (pet == null)
            return 0;
        PetPrototype record = pet.petConfig as PetPrototype;
        long factor = record != null ? record.Star : 0;
        long maximum = factor * pet.level * pet.level;
        return maximum > int.MaxValue ? int.MaxValue : maximum < 0 ? 0 : (int)maximum;
    }

    // A maximum of 0 (level 0, or no factor) is an empty bar.
    public static float Fill(int experience, int maximum)
    {
        return maximum > 0 ? (float)experience / maximum : 0f;
    }

    public void SetData(PetItemData shown, PetWindow owner)
    {
        pet = shown;
        window = owner;
        if (pet == null)
            return;
        Prepare();
        int maximum = Maximum(pet);
        WindowText.SetText(levelLabel, WindowText.Number(pet.level));
        WindowText.SetText(experienceLabel, WindowText.Number(pet.exp) + ExperienceSeparator + WindowText.Number(maximum));
        if (experienceSlider != null)
            experienceSlider.sliderValue = Fill(pet.exp, maximum);
        foreach (GameObject cell in itemCells)
            if (cell != null)
                DestroyImmediate(cell);
        itemCells.Clear();
        List<PropsItemData> items = bagManager != null ? bagManager.CollectEntries(FeedEffect) : new List<PropsItemData>();
        if (itemParent == null || itemCellPrefab == null)
            return;
        for (int i = 0; i < items.Count; i++)
        {
            GameObject cell = UITools.AddChild(itemParent.gameObject, itemCellPrefab);
            cell.transform.localPosition = new Vector3(FirstItemX + ItemStep * i, 0f, 0f);
            itemCells.Add(cell);
            ItemSlotView view = cell.GetComponent<ItemSlotView>();
            PropsPrototype record = items[i].prototype;
            if (view != null && record != null)
                view.SetItem(record.Id, record.SecondIcon, record.Icon, WindowText.Number(items[i].count), Caption(record),
                             ItemSlotView.SecondCount, false, false, -1, true);
        }
    }

    // What one item gives: the first of its values.
    public static string Caption(PropsPrototype record)
    {
        int value = 0;
        foreach (KeyValuePair<int, int> entry in record.IntAttributes)
        {
            value = entry.Value;
            break;
        }
        return CaptionOpen + TextManager.Instance.GetText(CaptionText) + CaptionClose + WindowText.Number(value);
    }
}

// The pet's numbers over a grid of its skills, with the two requests that
// change them.
public class PetSkillPanel : MonoBehaviour
{
    // The grid in the design screen's units: four columns of cells wide
    // enough for a skill's name and its values, rows stepping down.
    public const float GridX = -240f;
    public const float GridY = -10f;
    public const float ColumnStep = 160f;
    public const float RowStep = -90f;
    // The captions of the pet's three numbers.
    public const int StarCaptionText = 30421;
    public const int BonusLevelCaptionText = 30422;
    public const int GradeCaptionText = 30423;
    public const int Columns = 4;
    // Rows advance every three cells while the columns wrap at four, so the
    // fourth and fifth cells share a row.
    public const int CellsPerRow = 3;
    public const string GradeRequest = FeatureManager479.PetGradeRequest;
    public const string UpdateRequest = FeatureManager479.PetUpdatedRequest;

    public GameObject backButton;
    public GameObject gradeButton;
    public GameObject updateButton;
    public UITextWidget firstLabel;
    public UITextWidget secondLabel;
    public UITextWidget thirdLabel;
    public Component gridParent;
    public GameObject cellPrefab;
    public List<PetSkillInfoCell> cells = new List<PetSkillInfoCell>();
    public PetWindow window;
    public PetItemData pet;
    public float gridX;
    public float gridY;

    public PetSkillPanel()
    {
        gridX = GridX;
        gridY = GridY;
    }

    protected virtual void Start()
    {
        Prepare();
        ButtonEvent.OnClick(backButton, (s, v, a, b) => { if (window != null) window.SelectPanel(PetWindow.MainPanel); });
        ButtonEvent.OnClick(gradeButton, (s, v, a, b) => Send(GradeRequest));
        ButtonEvent.OnClick(updateButton, (s, v, a, b) => Send(UpdateRequest));
    }

    private void Prepare()
    {
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(PetWindows.SkillInfoCellPath) as GameObject;
    }

    public static Vector3 CellPlace(int i)
    {
        return new Vector3(GridX + (i % Columns) * ColumnStep, GridY + (i / CellsPerRow) * RowStep, 0f);
    }

    public void SetData(PetItemData shown, PetWindow owner)
    {
        pet = shown;
        window = owner;
        if (pet == null)
            return;
        Prepare();
        PetPrototype record = pet.petConfig as PetPrototype;
        WindowText.SetText(firstLabel, WindowText.Number(record != null ? record.Star : 0));
        WindowText.SetText(secondLabel, WindowText.Number(record != null ? record.BonusLevel : 0));
        WindowText.SetText(thirdLabel, WindowText.Number(pet.grade));
        foreach (PetSkillInfoCell cell in cells)
            if (cell != null)
                DestroyImmediate(cell.gameObject);
        cells.Clear();
        if (gridParent == null || cellPrefab == null)
            return;
        for (int i = 0; i < pet.skills.Count; i++)
        {
            GameObject made = UITools.AddChild(gridParent.gameObject, cellPrefab);
            made.transform.localPosition = CellPlace(i);
            PetSkillInfoCell cell = made.GetComponent<PetSkillInfoCell>();
            if (cell == null)
                continue;
            cell.SetData(pet.skills[i]);
            cells.Add(cell);
        }
    }

    private void Send(string name)
    {
        if (pet != null)
            PetWindows.SendPetRequest(name, pet.uid, this);
    }
}

// The fourth panel: back to the first; its other button does nothing.
public class PetBackPanel : MonoBehaviour
{
    public GameObject backButton;
    public GameObject idleButton;
    public PetWindow window;
    public PetItemData pet;

    protected virtual void Start()
    {
        ButtonEvent.OnClick(backButton, (s, v, a, b) => { if (window != null) window.SelectPanel(PetWindow.MainPanel); });
        ButtonEvent.OnClick(idleButton, (s, v, a, b) => { });
    }
}
