namespace NexilEditor.ProjectEdit
{
    // What a file reference's path is relative to. SDKROOT and SOURCE_ROOT
    // are named by their source-tree texts, because callers pass those texts
    // as member names; GROUP is not (its text is "<group>").
    public enum TreeEnum
    {
        ABSOLUTE = 0,
        GROUP = 1,
        BUILT_PRODUCTS_DIR = 2,
        DEVELOPER_DIR = 3,
        SDKROOT = 4,
        SOURCE_ROOT = 5,
    }
}
