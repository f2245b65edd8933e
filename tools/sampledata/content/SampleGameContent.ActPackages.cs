// Which act unlocks a level package once its last stage is first won: the
// first act, whose package the package table holds.
public static partial class SampleGameContent
{
    // The newly opened act's picture grows and fades over the act for as
    // long as its burst plays; the burst's end closes it.
    public const float ActOpenedFlourishMs = 2500f;

    public static bool HasLimitPackage(int act)
    {
        return act == FirstAct;
    }
}
