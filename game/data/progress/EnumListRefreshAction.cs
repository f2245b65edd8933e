// What the list answer does once the list is stored: the context a list
// request sends and its answer carries back. Values from 3 up act as 0.
public enum EnumListRefreshAction
{
    OpenWindow = 0,
    LogOnly = 1,
    PostRefreshed = 2
}
