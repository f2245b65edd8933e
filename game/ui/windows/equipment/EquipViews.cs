using System.Collections.Generic;
using NexilEngine;

// Drawing that the equipment windows and cells share: a piece's attribute
// values, its rows of attributes, its wearer, the grade stars, and the
// piece's own head (sprites, grade-coloured name, number, description).
public static class EquipViews
{
    public const int RefineStone = 10176;

    // The whole part of the piece's base value, with its bonus when it has one.
    public static int BaseValue(EquipItemData piece, int attribute)
    {
        float value;
        piece.baseAttributes.TryGetValue(attribute, out value);
        float bonus;
        if (piece.bonusAttributes != null && piece.bonusAttributes.TryGetValue(attribute, out bonus))
            value += bonus;
        return (int)value;
    }

    public static EquipPrototype Record(EquipItemData piece)
    {
        return piece != null ? piece.prototype : null;
    }

    public static Dictionary<int, float> Gains(EquipPrototype record)
    {
        return record != null ? EquipRecordTraits.LevelGains(record) : new Dictionary<int, float>();
    }

    // The ids of a table, in its order.
    public static List<int> Ids<T>(Dictionary<int, T> table)
    {
        return table != null ? new List<int>(table.Keys) : new List<int>();
    }

    // The base attributes, then each bonus attribute the base lacks.
    public static List<int> MergedIds(EquipItemData piece)
    {
        List<int> ids = Ids(piece.baseAttributes);
        foreach (int id in Ids(piece.bonusAttributes))
        {
            if (!ids.Contains(id))
                ids.Add(id);
        }
        return ids;
    }

    // A base attribute with its bonus; one only among the bonuses, the bonus.
    public static int MergedValue(EquipItemData piece, int attribute)
    {
        if (piece.baseAttributes.ContainsKey(attribute))
            return BaseValue(piece, attribute);
        float bonus;
        piece.bonusAttributes.TryGetValue(attribute, out bonus);
        return (int)bonus;
    }

    // Row i shows the i-th base attribute (its name is the text of its id);
    // a row past the last is hidden.
    public static void FillBaseRows(EquipItemData piece, GameObject[] rows, UITextWidget[] names,
                                    UITextWidget[] values)
    {
        FillBaseRows(piece, rows, names, values, null);
    }

    // The same, a value below 1 followed by the suffix.
    public static void FillBaseRows(EquipItemData piece, GameObject[] rows, UITextWidget[] names,
                                    UITextWidget[] values, string belowOneSuffix)
    {
        List<int> ids = Ids(piece.baseAttributes);
        for (int i = 0; i < rows.Length; i++)
        {
            bool shown = i < ids.Count;
            GameUtil.SetActive(rows[i], shown);
            if (!shown)
                continue;
            int value = BaseValue(piece, ids[i]);
            SetText(names, i, WindowText.Text(ids[i]));
            SetText(values, i, WindowText.Number(value) + (value < 1 && belowOneSuffix != null ? belowOneSuffix : ""));
        }
    }

    // Every row hidden, then one per merged attribute as far as the rows go.
    public static void FillMergedRows(EquipItemData piece, GameObject[] rows, UITextWidget[] names,
                                      UITextWidget[] values)
    {
        List<int> ids = MergedIds(piece);
        for (int i = 0; i < rows.Length; i++)
            GameUtil.SetActive(rows[i], i < ids.Count);
        for (int i = 0; i < ids.Count && i < rows.Length; i++)
        {
            SetText(names, i, WindowText.Text(ids[i]));
            SetText(values, i, WindowText.Number(MergedValue(piece, ids[i])));
        }
    }

    // The record's gain per level of each attribute, as a float's own text.
    public static void FillSpecialRows(EquipPrototype record, GameObject[] rows, UITextWidget[] names,
                                       UITextWidget[] values)
    {
        foreach (GameObject row in rows)
            GameUtil.SetActive(row, false);
        int j = 0;
        foreach (KeyValuePair<int, float> entry in Gains(record))
        {
            if (j >= rows.Length)
                break;
            GameUtil.SetActive(rows[j], true);
            SetText(names, j, WindowText.Text(entry.Key));
            SetText(values, j, WindowText.Number(entry.Value));
            j++;
        }
    }

    // The hero wearing the piece, or, for the lead hero, the player; empty
    // when no hero wears it (or the hero is not known).
    public static string WearerName(HeroManager heroes, long wearer)
    {
        if (wearer == 0 || heroes == null)
            return string.Empty;
        HeroItemData hero = heroes.GetHero(wearer);
        if (hero == null || hero.prototype == null)
            return string.Empty;
        return HeroViews.IsLead(hero) ? HeroViews.PlayerName() : hero.prototype.Name;
    }

    // Star i shown below the grade; the row moves back to its home, then by
    // half a star (its scale, plus the gap when there is one) per hidden star.
    public static void ShowStars(UISpriteWidget[] stars, int grade, Vector3 home, float gap)
    {
        if (stars == null || stars.Length == 0 || stars[0] == null)
            return;
        Transform row = stars[0].transform.parent;
        row.localPosition = home;
        for (int i = 0; i < stars.Length; i++)
        {
            if (stars[i] != null)
                stars[i].gameObject.SetActive(i < grade);
        }
        float shift = (stars.Length - grade) * 0.5f * (stars[0].transform.localScale.x + gap);
        row.localPosition = home + new Vector3(shift, 0f, 0f);
    }

    public static Vector3 StarRowHome(UISpriteWidget[] stars)
    {
        return stars != null && stars.Length > 0 && stars[0] != null ? stars[0].transform.parent.localPosition
                                                                      : Vector3.zero;
    }

    // The record's frame and icon, its grade-coloured name, number and
    // description, on whichever of the widgets the window has.
    public static void FillHead(BasePrototype record, UISpriteWidget frame, UISpriteWidget icon, UITextWidget name,
                                UITextWidget number, UITextWidget description)
    {
        if (record == null)
            return;
        SetSprite(frame, record.SecondIcon);
        SetSprite(icon, record.Icon);
        if (name != null)
            name.text = WindowText.GradeName(record.Grade, record.Name);
        EquipPrototype equip = record as EquipPrototype;
        if (number != null && equip != null)
            number.text = WindowText.Number(EquipRecordTraits.DisplayNumber(equip));
        if (description != null)
            description.text = record.Description ?? string.Empty;
    }

    public static void SetSprite(UISpriteWidget sprite, string name)
    {
        if (sprite != null)
            AtlasHelper.SetSprite(sprite, name ?? string.Empty);
    }

    public static void SetText(UITextWidget[] labels, int i, string text)
    {
        if (labels != null && i < labels.Length && labels[i] != null)
            labels[i].text = text;
    }

    public static void Show(Component part, bool shown)
    {
        if (part != null)
            part.gameObject.SetActive(shown);
    }

    public static void AddClick(GameObject button, ButtonHandler handler, object argument)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, argument, null);
    }

    // The data of an answer, null when it brought none.
    public static Dictionary<string, object> AnswerData(Notification answer)
    {
        return answer != null ? answer.Data as Dictionary<string, object> : null;
    }

    // A request of the equipment windows: the waiting window shows until its
    // answer, and it is kept for a resend after a failure.
    public static Notification Request(string name, object sender)
    {
        Notification request = new Notification(name, sender, null);
        request.SetParam(Notification.WaitingKey, true);
        return request;
    }
}
