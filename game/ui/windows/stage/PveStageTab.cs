// The tabs of the stage selection window; a boxed value opens the window on
// its tab and tells the result windows which list to return to.
public enum PveStageTab
{
    Acts = 1,
    Elite = 2,
    Special = 3,
}
