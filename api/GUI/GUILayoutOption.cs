namespace NexilEngine
{
    // What a layout option constrains; the sizes carry a float, the stretch
    // weights and the spacing an int. Kinds 8 to 12 have no effect on entries
    // or groups.
    internal enum GUILayoutOptionKind
    {
        FixedWidth = 0,
        FixedHeight = 1,
        MinWidth = 2,
        MaxWidth = 3,
        MinHeight = 4,
        MaxHeight = 5,
        StretchWidth = 6,
        StretchHeight = 7,
        AlignStart = 8,
        AlignMiddle = 9,
        AlignEnd = 10,
        AlignJustify = 11,
        EqualSize = 12,
        // Groups only.
        Spacing = 13,
    }

    // A constraint on an automatically laid out control or group.
    public sealed class GUILayoutOption
    {
        // A boxed float for the sizes, a boxed int for the stretch weights and the spacing.
        internal object value;
        internal GUILayoutOptionKind kind;

        internal GUILayoutOption(GUILayoutOptionKind kind, object value)
        {
            this.value = value;
            this.kind = kind;
        }
    }
}
