using NexilEngine;
using NUnit.Framework;

namespace GameTests.Gallery
{
    // The sample data's own resources, as the resource writer stores them:
    // each sample pet's model under the path the pet window loads, and the
    // two roles' models that the role-creation stage finds through the
    // sample role records, with a body to see, their clips and mounts.
    [TestFixture]
    public class SampleModelsTests
    {
        private WindowGallery m_Gallery;

        // Built once: the whole sample set takes a moment.
        [TestFixtureSetUp]
        public void BuildTheResources()
        {
            m_Gallery = new WindowGallery();
        }

        [TestFixtureTearDown]
        public void Dispose()
        {
            m_Gallery.Dispose();
            RoleCreateStage.Instance = null;
        }

        private static void AssertBody(GameObject model)
        {
            Transform body = model.transform.Find(SampleUnitModel.BodyName);
            Assert.IsNotNull(body, model.name);
            Assert.IsNotNull(body.GetComponent<MeshFilter>().sharedMesh, model.name);
            Assert.IsNotNull(body.GetComponent<MeshRenderer>().sharedMaterial, model.name);
        }

        [Test]
        public void EverySamplePet_HasItsModel()
        {
            for (int i = 0; i < SampleGameContent.PetNames.Length; i++)
            {
                GameObject model = ResourceLoader.Instance.Load(PetWindows.ModelPathPrefix + (SampleGameContent.FirstPetRecord + i))
                                       as GameObject;
                Assert.IsNotNull(model, SampleGameContent.PetNames[i]);
                AssertBody(model);
            }
        }

        [Test]
        public void TheRoleStage_ShowsTheSampleRolesModels_WithTheirClipsAndMounts()
        {
            m_Gallery.Bench.RegisterRecording(RoleCreateWindow.WindowType);
            RecordTables.Install(SampleGameContent.RoleHeroTableText());
            WindowScene547 scene = new WindowScene547();
            scene.Start();
            m_Gallery.Bench.Frames(2);
            try
            {
                RoleCreateStage stage = RoleCreateStage.Instance;
                Assert.IsNotNull(stage);
                foreach (GameObject model in new[] { stage.model1, stage.model2 })
                {
                    Assert.IsNotNull(model);
                    AssertBody(model);
                    Animation clips = model.GetComponent<Animation>();
                    Assert.IsNotNull(clips[RoleCreateModel.ShowClip], model.name);
                    Assert.IsTrue(clips.IsPlaying(RoleCreateModel.IdleClip), model.name);
                }
                Assert.IsNotNull(stage.effectAnchor2a);
                Assert.IsNotNull(stage.effectAnchor2b);
                Assert.AreNotSame(stage.effectAnchor2a, stage.effectAnchor2b);
            }
            finally
            {
                scene.Release();
            }
        }
    }
}
