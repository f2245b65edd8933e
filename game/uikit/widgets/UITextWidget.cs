// The toolkit's text label. So far a widget kind and nothing more: the
// button tint recolours labels through the widget base; the font, the text
// and its layout belong to the label itself.
public class UITextWidget : UIWidget
{
}
