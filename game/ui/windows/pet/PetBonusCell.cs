using System.Collections.Generic;
using NexilEngine;

// One reached bonus: its name and the attributes it gives.
public class PetBonusCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public List<UITextWidget> attributeNames = new List<UITextWidget>();
    public List<UITextWidget> attributeValues = new List<UITextWidget>();
    public PetBonusPrototype entry;

    public void SetData(PetBonusPrototype bonus)
    {
        entry = bonus;
        PetTextRows.HideAll(attributeNames, attributeValues);
        if (bonus == null)
            return;
        PetTextRows.Show(attributeNames, attributeValues, bonus.Attributes);
        WindowText.SetText(nameLabel, bonus.Name ?? string.Empty);
    }
}
