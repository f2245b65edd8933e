using System.Collections;
using NexilEngine;

// The window of type 0, the network wait: it shows its object a tenth of a
// second after it is shown, so that a quick answer shows nothing, and it
// plays no sound. The wait runs on the main behaviour: closing the window
// does not stop it.
public class DelayedRevealWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.NetWaiting;
    public const float RevealDelay = 0.1f;

    public GameObject unusedWidget;
    public GameObject revealObject;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override void OnBeforeHide()
    {
    }

    protected override void OnBeforeShow()
    {
    }

    public override void Show()
    {
        IGameHost main = GameHost.Current;
        if ((object)main != null)
            main.StartCoroutine(RevealRoutine(revealObject));
        base.Show();
    }

    // The object is gone when the window went with it.
    private static IEnumerator RevealRoutine(GameObject target)
    {
        yield return new WaitForSeconds(RevealDelay);
        if (target != null)
            target.SetActive(true);
    }
}
