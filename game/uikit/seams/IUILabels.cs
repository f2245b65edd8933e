using NexilEngine;

// The text label and its bitmap font as the toolkit's controls fill them;
// the font is handed around as the behaviour it is.
public interface IUILabels
{
    void SetText(UITextWidget label, string text);

    void SetFont(UITextWidget label, MonoBehaviour font);

    // Sizes the label's transform to its text in the font's pixels.
    void MakePixelPerfect(UITextWidget label);

    // The height of one line in the font's own pixels.
    int LineSize(MonoBehaviour font);

    // World units of one font pixel.
    float PixelSize(MonoBehaviour font);
}
