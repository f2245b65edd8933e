namespace NexilEngine
{
    // A constraint on an automatically laid out control or group.
    public sealed class GUILayoutOption
    {
        internal enum Type
        {
            fixedWidth = 0,
            fixedHeight = 1,
            minWidth = 2,
            maxWidth = 3,
            minHeight = 4,
            maxHeight = 5,
            stretchWidth = 6,
            stretchHeight = 7,
            // 8 to 12 have no effect on entries and groups.
            alignStart = 8,
            alignMiddle = 9,
            alignEnd = 10,
            alignJustify = 11,
            equalSize = 12,
            spacing = 13,
        }

        // A boxed float for the sizes, a boxed int for the stretch weights and the spacing.
        internal object value;
        internal Type type;

        internal GUILayoutOption(Type type, object value)
        {
            this.value = value;
            this.type = type;
        }
    }
}
