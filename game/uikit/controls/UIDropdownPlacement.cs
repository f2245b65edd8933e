// Where a drop-down list opens: above the widget when it sits in the lower
// half of the screen (automatic), always above, or always below.
public enum UIDropdownPlacement
{
    Automatic = 0,
    Above = 1,
    Below = 2,
}
