namespace NexilEngine
{
    // How GUI.DrawTexture fits a texture into a rect of another aspect.
    public enum ScaleMode
    {
        // The whole texture over the whole rect.
        StretchToFill = 0,
        // The rect covered, the texture's excess cut off evenly.
        ScaleAndCrop = 1,
        // The whole texture inside the rect, centred.
        ScaleToFit = 2,
    }
}
