using NexilEngine;

// One material's vertex buffers as its panel's last fill left them, with the
// widget, geometry and colour versions, start and length of every slot, so
// that the next fill writes only what differs: a slot still holding the same
// widget's same geometry at the same start is already right, and takes only
// the widget's colours when they were rewritten alone. The buffers come out as
// a fill that appends every widget's geometry would make them. Normals and
// tangents are the panel's own and always appended. Main thread only.
public sealed class UIMaterialFill
{
    public readonly Material material;
    public readonly UIList<Vector3> vertices = new UIList<Vector3>();
    public readonly UIList<Vector2> uvs = new UIList<Vector2>();
    public readonly UIList<Color32> colors = new UIList<Color32>();

    // What the last fill left in one slot. One record a slot, not one array
    // a field: every widget of every fill reads its slot, and each array
    // read is checked against its own bounds.
    private struct Slot
    {
        public UIWidget widget;
        public int version;
        public int colourVersion;
        public int start;
        public int length;
    }

    private Slot[] m_Slots = new Slot[0];
    private int m_SlotCount;
    private int m_Slot;
    private int m_Filled;
    // Set when a write grew a list in this fill: growing from a shorter count
    // need not keep the storage past it, so no later slot is trusted.
    private bool m_Regrown;

    public UIMaterialFill(Material material)
    {
        this.material = material;
    }

    // The vertices written so far in this fill.
    public int filled
    {
        get { return m_Filled; }
    }

    public void Begin()
    {
        m_Slot = 0;
        m_Filled = 0;
        m_Regrown = false;
    }

    // The widget's geometry as the next slot; normals given (with tangents),
    // the widget's normal and tangent are appended once per vertex and the
    // slot is written whatever it held.
    public void Write(UIWidget w, UIList<Vector3> normals, UIList<Vector4> tangents)
    {
        int slot = m_Slot++;
        int version = w.geometryVersion;
        if (normals == null && !m_Regrown && slot < m_SlotCount)
        {
            ref Slot kept = ref m_Slots[slot];
            if (ReferenceEquals(kept.widget, w) && kept.version == version && kept.start == m_Filled)
            {
                int colourVersion = w.colourVersion;
                if (kept.colourVersion != colourVersion)
                {
                    w.geometry.CopyColors(colors.items, m_Filled);
                    kept.colourVersion = colourVersion;
                }
                m_Filled += kept.length;
                return;
            }
        }
        if (slot >= m_Slots.Length)
            GrowSlots();
        // Appending at the slot's start leaves the later slots' storage as it
        // was, unless a list grows.
        vertices.count = m_Filled;
        uvs.count = m_Filled;
        colors.count = m_Filled;
        Vector3[] v = vertices.items;
        Vector2[] u = uvs.items;
        Color32[] c = colors.items;
        w.WriteToBuffers(vertices, uvs, colors, normals, tangents);
        if (!ReferenceEquals(v, vertices.items) || !ReferenceEquals(u, uvs.items) || !ReferenceEquals(c, colors.items))
            m_Regrown = true;
        ref Slot written = ref m_Slots[slot];
        written.widget = w;
        written.version = version;
        written.colourVersion = w.colourVersion;
        written.start = m_Filled;
        written.length = vertices.count - m_Filled;
        m_Filled = vertices.count;
    }

    // The fill's counts; the slots beyond it let go of their widgets.
    public void End()
    {
        vertices.count = m_Filled;
        uvs.count = m_Filled;
        colors.count = m_Filled;
        for (int i = m_Slot; i < m_SlotCount; ++i)
            m_Slots[i].widget = null;
        m_SlotCount = m_Slot;
    }

    private void GrowSlots()
    {
        System.Array.Resize(ref m_Slots, System.Math.Max(32, m_Slots.Length * 2));
    }
}
