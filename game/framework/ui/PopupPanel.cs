using NexilEngine;

// A panel that pops its root in when it first starts and again at every
// later enable (the first enable comes before Start, which pops, so the
// first showing pops once).
public class PopupPanel : MonoBehaviour
{
    public Component root;
    public bool popupOnShow;
    public bool started;

    protected virtual void Start()
    {
        if (!started)
            Pop();
        started = true;
    }

    protected virtual void OnEnable()
    {
        if (started)
            Pop();
    }

    private void Pop()
    {
        if (root == null || !popupOnShow)
            return;
        UIConst.PopScale(root, UIConst.WindowPopStartScale, UIConst.WindowPopEndScale, UIConst.WindowPopDelay,
                         UIConst.WindowPopDuration);
    }
}
