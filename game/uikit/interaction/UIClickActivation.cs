using NexilEngine;

// A click shows or hides the target with everything below it.
public class UIClickActivation : MonoBehaviour
{
    public GameObject target;
    public bool state = true;

    private void OnClick()
    {
        if (target != null)
            UITools.SetTreeActive(target, state);
    }
}
