// The registration form a guest reaches from the saved account (type 196):
// the same fields, checks and request as the log-in road's own form, with
// the refusal of a too short account or password as a tip.
public class AccountRegisterWindow : RegisterWindow
{
    public new const EnumUIType WindowType = EnumUIType.Window196;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    protected override void RefuseTooShort()
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(TooShortText));
    }
}
