using NexilEngine;

// Shows the text table's text of its id in the label of its object.
public class TextIdLabel : MonoBehaviour
{
    public int textId;

    void Start()
    {
        if (!Application.isPlaying)
            return;
        UITextWidget label = GetComponent<UITextWidget>();
        if (label != null)
            label.text = TextManager.Instance.GetText(textId);
    }
}
