// What the localizer needs of the text label and of the text input field: a
// label's text, and the placeholder of the field that shows its text in a
// label.
public interface IUILabelTexts
{
    string GetText(UITextWidget label);

    void SetText(UITextWidget label, string text);

    // When a text input field on the label's object or above it shows its
    // text in this label, sets that field's placeholder and answers true;
    // false when there is no such field.
    bool SetInputPlaceholder(UITextWidget label, string text);
}
