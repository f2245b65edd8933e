using System.Collections.Generic;
using NexilEngine;

// The pets to put at one place of the pet row (type 50, opened with the
// place's number): a row per pet of the manager, each pet not yet owned
// with the button that puts it there.
public class PetSkillWindow : BaseWindow
{
    public const EnumUIType WindowType = PetWindows.SkillWindow;
    public const float FirstRowY = 150f;
    public const float RowStep = 90f;

    public GameObject listRoot;
    public GameObject rowPrefab;
    public FeatureManager479 skillManager;
    public List<PetSkillCell> cells = new List<PetSkillCell>();
    public int mode = PetSkillCell.SkillMode;
    public float startY = FirstRowY;
    public int petNumber;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        skillManager = PetWindows.Manager();
        rowPrefab = ResourceLoader.Instance.Load(PetWindows.SkillCellPath) as GameObject;
        base.Show();
    }

    // The data is the place's number, alone or first of an array; the
    // array's second element is the opener's mode.
    public override void SetShown(object data)
    {
        object[] args = data as object[];
        int number;
        int opener;
        if (WindowText.TryInt(args != null && args.Length > 0 ? args[0] : data, out number))
            Set(number, args != null && args.Length > 1 && WindowText.TryInt(args[1], out opener) ? opener : PetSkillCell.SkillMode);
        base.SetShown(data);
    }

    public void Set(int number, int cellMode)
    {
        petNumber = number;
        mode = cellMode;
        Fill();
    }

    public void Fill()
    {
        foreach (PetSkillCell cell in cells)
            if (cell != null)
                DestroyImmediate(cell.gameObject);
        cells.Clear();
        if (skillManager == null || rowPrefab == null || listRoot == null)
            return;
        float y = startY;
        foreach (PetItemData record in skillManager.GetPets())
        {
            GameObject row = UITools.AddChild(listRoot, rowPrefab);
            PetSkillCell cell = row.GetComponent<PetSkillCell>();
            if (cell != null)
            {
                cell.Set(petNumber, PetSkillCell.SkillMode, record);
                cells.Add(cell);
            }
            row.transform.localPosition = new Vector3(0f, y, 0f);
            y -= RowStep;
        }
    }
}
