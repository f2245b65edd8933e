// A window that shows a summary of heroes ticked in its list (the sale and
// feed windows, types 36 and 37, and the salvage pick window, type 60): the
// hero selection cell tells it after every change of its selection, with
// the number of ticked heroes and the most the list allows (0: no limit).
public interface IHeroSelectionSummary
{
    void OnSelectionChanged(int count, int limit);
}
