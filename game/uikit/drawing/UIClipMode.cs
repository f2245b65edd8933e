// How a panel clips its widgets, and so which shader variant its draw
// batches use: ClipHard and ClipAlpha cut at the clip rectangle's edge,
// ClipSoft fades out over the panel's soft edge.
public enum UIClipMode
{
    ClipNone = 0,
    ClipHard = 1,
    ClipAlpha = 2,
    ClipSoft = 3,
}
