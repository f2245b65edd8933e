using NexilEngine;

// A word or an icon over a battle unit: the content as the template's text,
// or as the sprite of its first sprite widget.
public class FloatingLabel : FloatingPopup
{
    public const float Lift = 0.22f;

    public string content;
    public bool useText;

    public FloatingLabel()
    {
        mapToUi = false;
    }

    public void Show()
    {
        if (CopyIntoHost() == null)
            return;
        UISpriteWidget sprite = popupRoot.GetComponentInChildren<UISpriteWidget>();
        UITextWidget text = popupRoot.GetComponentInChildren<UITextWidget>();
        if (useText)
        {
            if (sprite != null)
                sprite.gameObject.SetActive(false);
            if (text != null)
                text.text = content;
        }
        else
        {
            if (text != null)
                text.gameObject.SetActive(false);
            if (sprite == null)
                return;
            AtlasHelper.SetSprite(sprite, content);
        }
        Place(Lift);
        popupRoot.transform.localPosition += offset;
        Animate();
    }
}
