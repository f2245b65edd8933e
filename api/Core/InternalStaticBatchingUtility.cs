using System.Collections;
using System.Collections.Generic;
using System.Globalization;

namespace NexilEngine
{
    // Static batching: the objects to batch are chosen and ordered so that
    // those of one material and lightmap lie side by side, cut into batches of
    // at most kMaxBatchVertices vertices, and every batch of two meshes or more
    // becomes one combined mesh that its objects then draw parts of.
    internal static class InternalStaticBatchingUtility
    {
        const int kMaxBatchVertices = 64000;
        const string kCombinedMeshPrefix = "Combined Mesh";
        const string kRootOpening = " (root: ";
        const string kNoRoot = "scene";
        const string kRootClosing = ")";
        const string kBatchNumberSeparator = " ";

        public static void Combine(GameObject staticBatchRoot)
        {
            Combine(staticBatchRoot, false);
        }

        public static void Combine(GameObject staticBatchRoot, bool combineOnlyStatic)
        {
            GameObject[] all = (GameObject[])Object.FindObjectsOfType(typeof(GameObject));
            List<GameObject> kept = new List<GameObject>();
            foreach (GameObject go in all)
            {
                if (staticBatchRoot != null && !go.transform.IsChildOf(staticBatchRoot.transform))
                    continue;
                if (combineOnlyStatic && !go.isStaticBatchable)
                    continue;
                kept.Add(go);
            }
            Combine(kept.ToArray(), staticBatchRoot);
        }

        public static void Combine(GameObject[] gos, GameObject staticBatchRoot)
        {
            Matrix4x4 inverseRoot = Matrix4x4.identity;
            Transform rootTransform = null;
            if (staticBatchRoot != null)
            {
                rootTransform = staticBatchRoot.transform;
                inverseRoot = rootTransform.worldToLocalMatrix;
            }
            System.Array.Sort(gos, new BatchSortComparer());

            int batchIndex = 0;
            int batchVertices = 0;
            List<MeshSubsetCombineUtility.MeshInstance> meshes = new List<MeshSubsetCombineUtility.MeshInstance>();
            List<MeshSubsetCombineUtility.SubMeshInstance> subsets =
                new List<MeshSubsetCombineUtility.SubMeshInstance>();
            List<GameObject> batchedObjects = new List<GameObject>();
            foreach (GameObject go in gos)
            {
                MeshFilter filter = go.GetComponent(typeof(MeshFilter)) as MeshFilter;
                if (filter == null)
                    continue;
                Mesh mesh = filter.sharedMesh;
                if (mesh == null || !mesh.canAccess)
                    continue;
                Renderer renderer = filter.renderer;
                if (renderer == null || !renderer.enabled || renderer.staticBatchIndex != 0)
                    continue;

                int vertexCount = mesh.vertexCount;
                if (batchVertices + vertexCount > kMaxBatchVertices)
                {
                    MakeBatch(meshes, subsets, batchedObjects, rootTransform, batchIndex);
                    ++batchIndex;
                    meshes.Clear();
                    subsets.Clear();
                    batchedObjects.Clear();
                    batchVertices = 0;
                }

                MeshSubsetCombineUtility.MeshInstance instance = new MeshSubsetCombineUtility.MeshInstance();
                instance.meshInstanceID = mesh.GetInstanceID();
                instance.transform = inverseRoot * filter.transform.localToWorldMatrix;
                instance.lightmapTilingOffset = renderer.lightmapTilingOffset;
                meshes.Add(instance);

                Material[] materials = renderer.sharedMaterials;
                int subMeshCount = mesh.subMeshCount;
                if (materials.Length > subMeshCount)
                {
                    Debug.LogWarning("Static batching: a renderer has " +
                                     materials.Length.ToString(CultureInfo.InvariantCulture) +
                                     " materials but its mesh has only " +
                                     subMeshCount.ToString(CultureInfo.InvariantCulture) +
                                     " submeshes; the extra materials are removed from the renderer.");
                    Material[] cut = new Material[subMeshCount];
                    System.Array.Copy(materials, cut, subMeshCount);
                    renderer.sharedMaterials = cut;
                    materials = cut;
                }
                int subsetCount = System.Math.Min(materials.Length, subMeshCount);
                for (int i = 0; i < subsetCount; ++i)
                {
                    MeshSubsetCombineUtility.SubMeshInstance subset = new MeshSubsetCombineUtility.SubMeshInstance();
                    subset.meshInstanceID = instance.meshInstanceID;
                    subset.vertexOffset = batchVertices;
                    subset.gameObjectInstanceID = go.GetInstanceID();
                    subset.subMeshIndex = i;
                    subset.transform = instance.transform;
                    subsets.Add(subset);
                    batchedObjects.Add(go);
                }
                batchVertices += vertexCount;
            }
            MakeBatch(meshes, subsets, batchedObjects, rootTransform, batchIndex);
        }

        public static void MakeBatch(List<MeshSubsetCombineUtility.MeshInstance> meshes,
                                     List<MeshSubsetCombineUtility.SubMeshInstance> subsets,
                                     List<GameObject> batchedObjects, Transform staticBatchRootTransform,
                                     int batchIndex)
        {
            // One mesh alone keeps its own mesh and renderer state.
            if (meshes.Count < 2)
                return;
            MeshSubsetCombineUtility.MeshInstance[] meshArray = meshes.ToArray();
            MeshSubsetCombineUtility.SubMeshInstance[] subsetArray = subsets.ToArray();
            string name = kCombinedMeshPrefix + kRootOpening +
                          (staticBatchRootTransform != null ? staticBatchRootTransform.name : kNoRoot) + kRootClosing;
            if (batchIndex > 0)
                name += kBatchNumberSeparator + (batchIndex + 1).ToString(CultureInfo.InvariantCulture);

            Mesh combined = StaticBatchingUtility.InternalCombineVertices(meshArray, name);
            StaticBatchingUtility.InternalCombineIndices(subsetArray, combined);
            for (int i = 0; i < subsetArray.Length; ++i)
            {
                GameObject go = batchedObjects[i];
                MeshFilter filter = (MeshFilter)go.GetComponent(typeof(MeshFilter));
                filter.sharedMesh = combined;
                go.renderer.SetSubsetIndex(subsetArray[i].subMeshIndex, i);
                go.renderer.staticBatchRootTransform = staticBatchRootTransform;
                go.renderer.enabled = false;
                go.renderer.enabled = true;
            }
        }

        // Orders objects by their renderer's shared material, then by its lightmap.
        internal sealed class BatchSortComparer : IComparer
        {
            public int Compare(object a, object b)
            {
                if (ReferenceEquals(a, b))
                    return 0;
                Renderer ra = GetRenderer(a as GameObject);
                Renderer rb = GetRenderer(b as GameObject);
                int r = GetMaterialId(ra).CompareTo(GetMaterialId(rb));
                if (r == 0)
                    r = GetLightmapIndex(ra).CompareTo(GetLightmapIndex(rb));
                return r;
            }

            static int GetMaterialId(Renderer renderer)
            {
                if (renderer == null || renderer.sharedMaterial == null)
                    return 0;
                return renderer.sharedMaterial.GetInstanceID();
            }

            static int GetLightmapIndex(Renderer renderer)
            {
                if (renderer == null)
                    return -1;
                return renderer.lightmapIndex;
            }

            static Renderer GetRenderer(GameObject go)
            {
                if (go == null)
                    return null;
                MeshFilter filter = go.GetComponent(typeof(MeshFilter)) as MeshFilter;
                if (filter == null)
                    return null;
                return filter.renderer;
            }
        }
    }
}
