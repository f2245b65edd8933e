using NexilEngine;

namespace GameTests.Framework.Coroutines
{
    // A list cell that keeps what it was handed.
    public class ListCell : ListItemBase
    {
        public object item;

        public override void SetData(object data)
        {
            item = data;
            base.SetData(data);
        }
    }
}
