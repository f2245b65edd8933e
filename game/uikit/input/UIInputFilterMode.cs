// What a text input's filter lets through.
public enum UIInputFilterMode
{
    Off = 0,
    WholeNumber = 1,
    DecimalNumber = 2,
    LettersAndDigits = 3,
    LowercaseId = 4,
    PersonName = 5,
}
