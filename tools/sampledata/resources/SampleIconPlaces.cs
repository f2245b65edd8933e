using System;
using NexilEngine;

// The places where the windows show a record's picture: the sprites the
// descriptions name Icon, Portrait, Picture or Frame (alone, with a number, or after
// the thing they picture: HeroIcon, SlotFrame2). The dressing gives each the
// size of a picture (a cost's icon beside its price a small one), draws an
// empty slot in a frame and nothing in an icon until the window names the
// record's picture (its Icon and SecondIcon, of the content's icon atlas),
// and puts the frame under the icon and both under the marks and labels. A
// place the description sized keeps its size.
public static class SampleIconPlaces
{
    public const float IconSize = 80f;
    public const float FrameSize = 88f;
    public const float SmallIconSize = 36f;
    // What a place shows before its window names a picture.
    public const string EmptyIcon = "clear";
    public const string EmptyFrame = "slot_empty";
    // Under the marks (SampleResources' mark depth) and every label.
    public const int FrameDepth = 3;
    public const int IconDepth = 4;

    public enum Place
    {
        None,
        Icon,
        SmallIcon,
        Frame,
    }

    private static readonly string[] s_IconWords = { "Icon", "Portrait", "Picture" };
    private static readonly string[] s_IconSubjects = { "", "Hero", "Role", "Reward", "Slot", "Unit", "Left", "Right" };
    private static readonly string[] s_FrameSubjects = { "", "Hero", "Role", "Reward", "Slot", "Unit", "Member", "Gift" };
    private const string kFrameWord = "Frame";
    private const string kCostIcon = "CostIcon";

    // The place an object's name makes: the word, after one of its subjects,
    // with a number or a suffix of capitals after it or nothing.
    public static Place PlaceOf(string name)
    {
        if (Named(name, kCostIcon))
            return Place.SmallIcon;
        foreach (string word in s_IconWords)
        {
            foreach (string subject in s_IconSubjects)
            {
                if (Named(name, subject + word))
                    return Place.Icon;
            }
        }
        foreach (string subject in s_FrameSubjects)
        {
            if (Named(name, subject + kFrameWord))
                return Place.Frame;
        }
        return Place.None;
    }

    private static bool Named(string name, string stem)
    {
        if (!name.StartsWith(stem, StringComparison.Ordinal))
            return false;
        for (int i = stem.Length; i < name.Length; i++)
        {
            if (!char.IsDigit(name[i]) && !char.IsUpper(name[i]))
                return false;
        }
        return true;
    }

    // Dresses the template's picture places, the innermost first: a frame
    // that holds its icon (or anything else) keeps what it holds at the size
    // and place it had, since a widget's size is its scale.
    public static void Dress(GameObject template)
    {
        UISpriteWidget[] sprites = template.GetComponentsInChildren<UISpriteWidget>(true);
        for (int i = sprites.Length - 1; i >= 0; i--)
        {
            UISpriteWidget sprite = sprites[i];
            Place place = PlaceOf(sprite.name);
            if (place == Place.None || sprite.GetComponent<BoxCollider>() != null)
                continue;
            if (string.IsNullOrEmpty(sprite.spriteName))
                sprite.spriteName = place == Place.Frame ? EmptyFrame : EmptyIcon;
            if (place == Place.Frame)
                sprite.kind = UISpriteWidget.UISpriteKind.Sliced;
            sprite.depth = place == Place.Frame ? FrameDepth : IconDepth;
            if (sprite.transform.localScale != Vector3.one)
                continue;
            float size = place == Place.Frame ? FrameSize : place == Place.SmallIcon ? SmallIconSize : IconSize;
            // A row lower than a picture takes a smaller one.
            float room = RowHeight(sprite.transform) - RowMargin;
            if (room < FrameSize)
                size = Mathf.Max(SmallIconSize, place == Place.Frame ? room : room - (FrameSize - IconSize));
            foreach (Transform child in sprite.transform)
            {
                Vector3 at = child.localPosition;
                Vector3 scale = child.localScale;
                child.localPosition = new Vector3(at.x / size, at.y / size, at.z);
                child.localScale = new Vector3(scale.x / size, scale.y / size, scale.z);
            }
            sprite.transform.localScale = new Vector3(size, size, 1f);
        }
    }

    public const float RowMargin = 8f;

    // The height of the row the place stands in: the touch box of the
    // nearest object above it that is no button of its own (a cell's or a
    // row's box); no limit without one.
    private static float RowHeight(Transform place)
    {
        for (Transform above = place.parent; above != null; above = above.parent)
        {
            BoxCollider box = above.GetComponent<BoxCollider>();
            if (box != null && above.GetComponent<UIWidget>() == null)
                return box.size.y;
        }
        return float.MaxValue;
    }

    // Whether the button shows a picture: a picture place among its
    // children, or beside it over its middle (a slot's button under its
    // icon). Such a button takes no caption.
    public static bool HoldsPicture(Transform button, Vector3 size)
    {
        foreach (Transform child in button)
        {
            if (IsPicture(child))
                return true;
        }
        if (button.parent == null)
            return false;
        foreach (Transform sibling in button.parent)
        {
            Vector3 offset = sibling.localPosition - button.localPosition;
            if (sibling != button && IsPicture(sibling) && Mathf.Abs(offset.x) < size.x * 0.25f &&
                Mathf.Abs(offset.y) < size.y * 0.25f)
                return true;
        }
        return false;
    }

    private static bool IsPicture(Transform t)
    {
        return PlaceOf(t.name) != Place.None && t.GetComponent<UISpriteWidget>() != null;
    }
}
