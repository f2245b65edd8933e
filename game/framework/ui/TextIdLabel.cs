using NexilEngine;

// Shows the text table's text of its id in the label of its object.
public class TextIdLabel : MonoBehaviour
{
    public int textId;

    void Start()
    {
        if (!Application.isPlaying || UIHooks.SetLabelText == null)
            return;
        UIHooks.SetLabelText(gameObject, TextManager.Instance.GetText(textId));
    }
}
