using System.Collections.Generic;
using NexilEngine;

// One skill of a pet: a closed skill shows only its closed mark; an open
// one its name and attributes, with the normal frame unless the skill is
// fixed.
public class PetSkillInfoCell : MonoBehaviour
{
    public GameObject normalWidget;
    public GameObject closedWidget;
    public UITextWidget nameLabel;
    public List<UITextWidget> attributeNames = new List<UITextWidget>();
    public List<UITextWidget> attributeValues = new List<UITextWidget>();
    public PetSkillItemData entry;

    public void SetData(PetSkillItemData skill)
    {
        entry = skill;
        if (entry == null)
            return;
        GameUtil.SetActive(normalWidget, false);
        GameUtil.SetActive(closedWidget, false);
        GameUtil.SetActive(nameLabel != null ? nameLabel.gameObject : null, false);
        PetTextRows.HideAll(attributeNames, attributeValues);
        if (entry.skillFlagA)
        {
            GameUtil.SetActive(closedWidget, true);
            return;
        }
        if (!entry.skillFlagB)
            GameUtil.SetActive(normalWidget, true);
        PetSkillPrototype record = entry.skillConfig as PetSkillPrototype;
        if (record == null)
            return;
        GameUtil.SetActive(nameLabel != null ? nameLabel.gameObject : null, true);
        WindowText.SetText(nameLabel, record.Name ?? string.Empty);
        PetTextRows.Show(attributeNames, attributeValues, record.FloatAttributes);
    }
}

// Attribute rows of the pet cells: a name label and a value label per
// attribute, in the dictionary's order, as far as the labels go.
public static class PetTextRows
{
    public static void HideAll(List<UITextWidget> names, List<UITextWidget> values)
    {
        foreach (UITextWidget label in names)
            GameUtil.SetActive(label != null ? label.gameObject : null, false);
        foreach (UITextWidget label in values)
            GameUtil.SetActive(label != null ? label.gameObject : null, false);
    }

    public static void Show(List<UITextWidget> names, List<UITextWidget> values, Dictionary<int, int> attributes)
    {
        int i = 0;
        foreach (KeyValuePair<int, int> attribute in attributes)
        {
            if (i >= names.Count || i >= values.Count)
                break;
            Set(names[i], TextManager.Instance.GetText(attribute.Key));
            Set(values[i], WindowText.Number(attribute.Value));
            i++;
        }
    }

    private static void Set(UITextWidget label, string text)
    {
        if (label == null)
            return;
        GameUtil.SetActive(label.gameObject, true);
        WindowText.SetText(label, text ?? string.Empty);
    }
}
