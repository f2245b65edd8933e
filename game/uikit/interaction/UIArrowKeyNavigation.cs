using NexilEngine;

// Keyboard and controller access to a control: the arrow keys select the
// neighbour in their direction, Tab the next one (Shift+Tab the previous),
// and a click the control named for it. A neighbour that is not set is
// skipped.
public class UIArrowKeyNavigation : MonoBehaviour
{
    public UIArrowKeyNavigation selectOnClick;
    public UIArrowKeyNavigation selectOnUp;
    public UIArrowKeyNavigation selectOnDown;
    public UIArrowKeyNavigation selectOnLeft;
    public UIArrowKeyNavigation selectOnRight;
    // Takes the keyboard at start when nothing has it.
    public bool startsSelected;

    private void Start()
    {
        if (startsSelected && UICamera.selectedObject == null)
            UICamera.selectedObject = gameObject;
    }

    private void OnKey(KeyCode key)
    {
        if (!enabled || !gameObject.activeInHierarchy)
            return;
        switch (key)
        {
            case KeyCode.UpArrow:
                Select(selectOnUp);
                break;
            case KeyCode.DownArrow:
                Select(selectOnDown);
                break;
            case KeyCode.RightArrow:
                Select(selectOnRight);
                break;
            case KeyCode.LeftArrow:
                Select(selectOnLeft);
                break;
            case KeyCode.Tab:
                if (Input.GetKey(KeyCode.LeftShift) || Input.GetKey(KeyCode.RightShift))
                    Select(First(selectOnLeft, selectOnUp, selectOnDown, selectOnRight));
                else
                    Select(First(selectOnRight, selectOnDown, selectOnUp, selectOnLeft));
                break;
        }
    }

    private void OnClick()
    {
        if (enabled)
            Select(selectOnClick);
    }

    private static UIArrowKeyNavigation First(UIArrowKeyNavigation a, UIArrowKeyNavigation b,
                                              UIArrowKeyNavigation c, UIArrowKeyNavigation d)
    {
        if (a != null)
            return a;
        if (b != null)
            return b;
        return c != null ? c : d;
    }

    private static void Select(UIArrowKeyNavigation target)
    {
        if (target != null)
            UICamera.selectedObject = target.gameObject;
    }
}
