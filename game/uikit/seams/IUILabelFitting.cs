// A label's font measuring its text, as text input fields use it to keep
// what is typed inside the label's box. Widths and heights are in units of
// the font's line size; colour codes and symbols are read as plain text.
public interface IUILabelFitting
{
    // Whether the label has a font to measure with.
    bool HasFont(UITextWidget label);

    // The end of the text that fits into the width.
    string TailThatFits(UITextWidget label, string text, float width);

    // The text word-wrapped into the box, cut to the lines that fit.
    string WrapToLines(UITextWidget label, string text, float width, float height);
}
