namespace NexilEngine
{
    // Text or raw bytes kept as an asset.
    public partial class TextAsset : Object
    {
        public override string ToString()
        {
            return text;
        }
    }
}
