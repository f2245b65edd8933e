namespace NexilEngine
{
    // The base of every texture object: its size in pixels.
    public partial class Texture : Object
    {
        // The size of the texture's data; a render texture answers the size it was given.
        public virtual int width
        {
            get { return Internal_GetWidth(this); }
        }

        public virtual int height
        {
            get { return Internal_GetHeight(this); }
        }
    }
}
