// A window that shows a summary of the entries ticked in its list: the sale
// window (type 36, the yield of what is ticked), the hero feed window (type
// 37) and the selection window (type 60, the count against the limit). The
// check-box cells of its list tell it after every change of the selection,
// with the number of ticked entries and the most the list allows (0: no
// limit).
public interface ISelectionSummary
{
    void OnSelectionChanged(int count, int limit);
}

// How a check-box cell tells the open window of a type.
public static class SelectionSummaries
{
    public static void Tell(EnumUIType type, int count, int limit)
    {
        BaseWindow window = UIManager.Instance.GetWindow<BaseWindow>(type);
        ISelectionSummary summary = window as ISelectionSummary;
        if (summary != null)
            summary.OnSelectionChanged(count, limit);
    }
}
