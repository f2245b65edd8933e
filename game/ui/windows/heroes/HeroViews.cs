using NexilEngine;

// Drawing that the hero windows and their rows share: the grade-coloured
// name (the player's own for the lead hero), the level in digit sprites, the
// stars, and the hero's model under a window.
public static class HeroViews
{
    // Windows show unit models on this layer.
    public const int ModelLayer = 9;
    public const string MissingModelText = "A hero model is not among the resources: ";
    // Above this a level has no digit sprites of its own; the digits stay.
    public const int HighestDigitLevel = 999;

    // The player's own heroes, whose name and level are the player's.
    public static bool IsLead(BaseItemData unit)
    {
        return unit != null && (unit.kind == BaseItemData.FirstLeadKind || unit.kind == BaseItemData.SecondLeadKind);
    }

    public static string PlayerName()
    {
        return PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.PlayerName) ?? string.Empty;
    }

    // The grade's colour, then the record's name or, for the lead hero, the player's.
    public static string GradeName(HeroPrototype record, bool lead)
    {
        if (record == null)
            return string.Empty;
        return WindowText.GradeName(record.Grade, lead ? PlayerName() : record.Name);
    }

    public static string GradeName(BaseItemData unit)
    {
        return unit != null ? GradeName(unit.prototype, IsLead(unit)) : string.Empty;
    }

    // One digit sprite below 10, two below 100, three below 1000, each named
    // by its digit; the unused ones hidden. A higher level leaves the digits
    // as they are.
    public static void ShowDigits(UISpriteWidget[] digits, int level)
    {
        if (digits == null || level < 0 || level > HighestDigitLevel)
            return;
        int count = level <= 9 ? 1 : level <= 99 ? 2 : 3;
        int divisor = count == 1 ? 1 : count == 2 ? 10 : 100;
        for (int i = 0; i < digits.Length; i++)
        {
            if (digits[i] == null)
                continue;
            bool shown = i < count;
            digits[i].gameObject.SetActive(shown);
            if (!shown)
                continue;
            AtlasHelper.SetSprite(digits[i], WindowText.Number(level / divisor % 10));
            divisor /= 10;
        }
    }

    // Star i shown when i is below the count.
    public static void ShowStars(UISpriteWidget[] stars, int count)
    {
        if (stars == null)
            return;
        for (int i = 0; i < stars.Length; i++)
        {
            if (stars[i] != null)
                stars[i].gameObject.SetActive(i < count);
        }
    }

    // The hero's model under the parent, at the local scale, with the model
    // material; null (and logged) when the record names no model that loads.
    public static GameObject AddModel(GameObject parent, HeroPrototype record, Vector3 scale)
    {
        string path = record != null ? record.ModelName : null;
        if (parent == null || string.IsNullOrEmpty(path) || !(ResourceLoader.Instance.Load(path) is GameObject))
        {
            LogUtil.LogWarning(MissingModelText + path);
            return null;
        }
        return GameUtil.AddChild(ModelLayer, parent, path, scale, true);
    }

    // The model placed and turned to face the player.
    public static GameObject AddModel(GameObject parent, HeroPrototype record, Vector3 scale, Vector3 position)
    {
        GameObject model = AddModel(parent, record, scale);
        if (model != null)
        {
            model.transform.localPosition = position;
            model.transform.localRotation = Quaternion.Euler(0f, 180f, 0f);
        }
        return model;
    }

    // The total of an attribute as the windows show it: the whole part.
    public static string Whole(float value)
    {
        return WindowText.Number((int)value);
    }

    public static void Show(Component widget, bool shown)
    {
        if (widget != null)
            widget.gameObject.SetActive(shown);
    }
}
