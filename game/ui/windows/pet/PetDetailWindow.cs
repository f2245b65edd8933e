using System.Collections.Generic;
using NexilEngine;

// One owned pet (type 51): its name and level over three stacked sections
// that grow with what they hold, its trait, its talents and its skills;
// each section starts below the one before while that one's background
// shows. The bonus overlay lists the bonuses the pet has reached.
public class PetDetailWindow : BaseWindow
{
    public const EnumUIType WindowType = PetWindows.DetailWindow;
    public const float CellX = -90f;
    public const float CellY = -15f;
    public const float RowStep = 80f;
    public const float BaseHeight = 80f;
    public const float SectionMargin = 30f;
    public const float SkillColumnStep = 60f;
    public const int SkillColumns = 4;

    public Component overlayParent;
    public GameObject section1Container;
    public UISpriteWidget section1Background;
    public GameObject section2Container;
    public UISpriteWidget section2Background;
    public GameObject section3Container;
    public UISpriteWidget section3Background;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public GameObject backButton;
    public GameObject bonusButton;
    public GameObject skillCellPrefab;
    public GameObject traitCellPrefab;
    public GameObject talentRowPrefab;
    public GameObject overlayPrefab;
    public PetItemData pet;
    public PetBonusPanel overlay;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        overlayPrefab = ResourceLoader.Instance.Load(PetWindows.BonusPanelPath) as GameObject;
        skillCellPrefab = ResourceLoader.Instance.Load(PetWindows.SkillInfoCellPath) as GameObject;
        traitCellPrefab = ResourceLoader.Instance.Load(PetWindows.TextCellPath) as GameObject;
        talentRowPrefab = ResourceLoader.Instance.Load(PetWindows.TextRowCellPath) as GameObject;
        if (backButton != null)
            UIManager.Instance.AddButtonEvent(backButton, ButtonEvent.Click, OnBackClick, true, null);
        if (bonusButton != null)
            UIManager.Instance.AddButtonEvent(bonusButton, ButtonEvent.Click, OnBonusClick, true, null);
        base.Show();
    }

    // The data is the pet, alone or first of an array.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        PetItemData given = (args != null && args.Length > 0 ? args[0] : data) as PetItemData;
        if (given != null)
            SetData(given);
        base.SetShown(data);
    }

    public void SetData(PetItemData shown)
    {
        pet = shown;
        Refresh();
    }

    public void Refresh()
    {
        if (pet == null)
            return;
        PetPrototype record = pet.petConfig as PetPrototype;
        WindowText.SetText(nameLabel, pet.petConfig != null ? pet.petConfig.Name ?? string.Empty : string.Empty);
        WindowText.SetText(levelLabel, WindowText.Number(pet.level));
        FillTrait(record != null ? record.Trait : 0);
        FillTalents(record != null ? record.Talents : new List<int>());
        FillSkills();
    }

    private void FillTrait(int trait)
    {
        if (trait == 0)
        {
            GameUtil.SetActive(section1Container, false);
            return;
        }
        PetTraitPrototype described = PrototypeManager.Instance.GetPrototype<PetTraitPrototype>(trait);
        if (described == null)
            return;
        PetTextCell cell = Add<PetTextCell>(section1Container, traitCellPrefab, CellX, CellY);
        if (cell != null)
            cell.SetData(described);
        Resize(section1Container, section1Background, BaseHeight + 2f * System.Math.Abs(CellY));
    }

    private void FillTalents(List<int> talents)
    {
        Stack(section2Container, section1Container, section1Background, 50f, SectionMargin);
        for (int i = 0; i < talents.Count; i++)
        {
            PetTalentPrototype described = PrototypeManager.Instance.GetPrototype<PetTalentPrototype>(talents[i]);
            if (described == null)
                continue;
            PetTextRowCell row = Add<PetTextRowCell>(section2Container, talentRowPrefab, CellX, CellY - RowStep * i);
            if (row != null)
                row.SetData(described);
        }
        Resize(section2Container, section2Background, BaseHeight + (talents.Count - 1) * RowStep + SectionMargin);
    }

    // Integer division truncates towards zero: no skill still takes a row.
    private void FillSkills()
    {
        Stack(section3Container, section2Container, section2Background, 55f, 0f);
        List<PetSkillItemData> skills = pet.skills ?? new List<PetSkillItemData>();
        for (int i = 0; i < skills.Count; i++)
        {
            PetSkillInfoCell cell = Add<PetSkillInfoCell>(section3Container, skillCellPrefab,
                                                          CellX + (i % SkillColumns) * SkillColumnStep,
                                                          CellY - (i / SkillColumns) * RowStep);
            if (cell != null)
                cell.SetData(skills[i]);
        }
        Resize(section3Container, section3Background, BaseHeight + ((skills.Count - 1) / SkillColumns) * RowStep + SectionMargin);
    }

    // Below the section before while its background shows, else in its place.
    private static void Stack(GameObject container, GameObject above, UISpriteWidget aboveBackground, float overlap, float margin)
    {
        if (container == null || above == null)
            return;
        Vector3 top = above.transform.localPosition;
        if (aboveBackground != null && aboveBackground.gameObject.activeSelf)
        {
            Vector3 background = aboveBackground.transform.localPosition;
            float height = aboveBackground.transform.localScale.y;
            top.y = top.y - (height - overlap) - System.Math.Abs(background.y) - margin;
        }
        container.transform.localPosition = top;
    }

    // The background takes the height with its top edge kept; the
    // container's collider follows it.
    private static void Resize(GameObject container, UISpriteWidget background, float height)
    {
        if (background == null)
            return;
        Transform shape = background.transform;
        Vector3 scale = shape.localScale;
        Vector3 place = shape.localPosition;
        place.y -= (height - scale.y) / 2f;
        shape.localPosition = place;
        shape.localScale = new Vector3(scale.x, height, scale.z);
        BoxCollider box = container != null ? container.GetComponent<BoxCollider>() : null;
        if (box == null)
            return;
        box.center = new Vector3(box.center.x, place.y, box.center.z);
        box.size = new Vector3(box.size.x, height, box.size.z);
    }

    private static T Add<T>(GameObject parent, GameObject prefab, float x, float y) where T : Component
    {
        if (parent == null || prefab == null)
            return null;
        GameObject made = UITools.AddChild(parent, prefab);
        made.transform.localPosition = new Vector3(x, y, 0f);
        return made.GetComponent<T>();
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, PetWindows.PetWindow, new object[0]);
    }

    public void OnBonusClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (overlay == null && overlayPrefab != null)
        {
            GameObject made = UITools.AddChild(overlayParent != null ? overlayParent.gameObject : gameObject, overlayPrefab);
            made.transform.localPosition = Vector3.zero;
            made.transform.localScale = Vector3.one;
            overlay = made.GetComponent<PetBonusPanel>();
        }
        if (overlay == null)
            return;
        overlay.gameObject.SetActive(true);
        overlay.SetData(pet);
    }
}
