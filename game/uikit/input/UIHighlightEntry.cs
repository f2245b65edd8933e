using NexilEngine;

// One highlighted object and how many highlights it holds: the mouse hover
// and the keyboard selection each count one, so that both may overlap.
public class UIHighlightEntry
{
    public GameObject target;
    public int count;
}
