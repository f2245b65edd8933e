// One line of the result popup: what it names and its value's text.
public class ResultPopupEntry
{
    public string name;
    public string valueText;

    public ResultPopupEntry(string name, string valueText)
    {
        this.name = name;
        this.valueText = valueText;
    }
}
