using NexilEngine;

// A list cell as its list sees it: the data it shows, its row, whether it is
// active, its size (the bounds of its widgets in its own space) and its place.
public interface IListItem
{
    object Data { get; set; }
    bool IsActive { get; }
    void SetActive(bool active);
    int Index { get; set; }
    float Width { get; }
    float Height { get; }
    Vector3 LocalPosition { get; set; }
}
