using NexilEngine;

// The prefabs of the battle's presentation: the floating number (a digit
// sprite that the popup copies for every further digit) and the floating
// label (a sprite and a text, one of which it shows). Each popup's template
// is the child that is copied into the battle window.
public static class BattlePrefabs
{
    public static readonly Vector3 DigitScale = new Vector3(24f, 32f, 1f);

    public static GameObject FloatingNumber(PrefabBuilder build)
    {
        FloatingBattleNumber number = build.Root<FloatingBattleNumber>("FloatingNumber");
        GameObject template = build.Child(number.gameObject, "Digits", 0f, 0f);
        UISpriteWidget digit = build.Sprite(template, "Digit", 0f, 0f);
        digit.transform.localScale = DigitScale;
        number.popupTemplate = template.transform;
        return number.gameObject;
    }

    public static GameObject FloatingLabel(PrefabBuilder build)
    {
        FloatingLabel label = build.Root<FloatingLabel>("FloatingLabel");
        GameObject template = build.Child(label.gameObject, "Label", 0f, 0f);
        build.Sprite(template, "Icon", 0f, 0f).transform.localScale = new Vector3(64f, 32f, 1f);
        build.Label(template, "Text", 0f, 0f);
        label.popupTemplate = template.transform;
        return label.gameObject;
    }
}
