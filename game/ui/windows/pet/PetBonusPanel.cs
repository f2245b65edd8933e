using System.Collections.Generic;
using NexilEngine;

// The overlay of the bonuses a pet has reached, four to a row in the order
// of the bonus list; a bonus the pet has not reached leaves its place empty.
public class PetBonusPanel : MonoBehaviour
{
    public const int Columns = 4;
    public const float ColumnStep = 60f;
    public const float RowStep = 80f;

    public Component parent;
    public GameObject closeButton;
    public GameObject cellPrefab;
    public List<PetBonusCell> cells = new List<PetBonusCell>();
    public PetBonusListPrototype bonusList;
    public float originX = -90f;
    public float originY = 55f;

    protected virtual void Start()
    {
        Load();
        ButtonEvent.OnClick(closeButton, OnCloseClick);
    }

    // The window fills the overlay in the frame it makes it, before its Start.
    private void Load()
    {
        if (cellPrefab == null)
            cellPrefab = ResourceLoader.Instance.Load(PetWindows.BonusCellPath) as GameObject;
        if (bonusList == null)
            bonusList = PrototypeManager.Instance.GetPrototype<PetBonusListPrototype>(PetBonusListPrototype.RecordId);
    }

    public void SetData(PetItemData pet)
    {
        if (pet == null || cells.Count > 0)
            return;
        Load();
        if (bonusList == null || cellPrefab == null)
            return;
        PetPrototype record = pet.petConfig as PetPrototype;
        int reached = record != null ? record.BonusLevel : 0;
        GameObject under = parent != null ? parent.gameObject : gameObject;
        List<int> bonuses = new List<int>(bonusList.Bonuses);
        for (int i = 0; i < bonuses.Count; i++)
        {
            PetBonusPrototype bonus = PrototypeManager.Instance.GetPrototype<PetBonusPrototype>(bonuses[i]);
            if (bonus == null || reached < bonus.Required)
                continue;
            GameObject made = UITools.AddChild(under, cellPrefab);
            made.transform.localPosition = new Vector3(originX + (i % Columns) * ColumnStep, originY - (i / Columns) * RowStep, 0f);
            PetBonusCell cell = made.GetComponent<PetBonusCell>();
            if (cell != null)
            {
                cell.SetData(bonus);
                cells.Add(cell);
            }
        }
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        gameObject.SetActive(false);
    }
}
