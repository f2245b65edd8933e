namespace NexilEditor.ProjectEdit
{
    // The object the root map's root object identifier names: where the main
    // group is and which localisation regions the project declares.
    public class ProjectRoot : ProjectObject
    {
        private readonly string m_MainGroupKey = "mainGroup";
        private readonly string m_KnownRegionsKey = "knownRegions";
        private bool m_RegionsCleared;

        public ProjectRoot()
        {
        }

        public ProjectRoot(string id, ObjectMap data) : base(id, data)
        {
        }

        public string GetMainGroupId()
        {
            return (string)GetData()[m_MainGroupKey];
        }

        public ObjectList GetKnownRegions()
        {
            return (ObjectList)GetData()[m_KnownRegionsKey];
        }

        // The first region added through this object replaces the regions the
        // file listed; later ones are appended, duplicates included.
        public void AddRegion(string region)
        {
            ObjectList regions = GetKnownRegions();
            if (!m_RegionsCleared)
            {
                regions.Clear();
                m_RegionsCleared = true;
            }
            regions.Add(region);
        }
    }
}
