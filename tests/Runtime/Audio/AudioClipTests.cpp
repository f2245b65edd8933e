/*
 * Checks audio clips from their encoded bytes to what is heard: type lookup, load modes, sample
 * access and streaming. Most tests encode a short signal in memory, build a clip with the fixture
 * and read it back through GetData or a rendered mix. Others produce a bare clip and set its
 * fields by hand, to look at the computed mode or at loading from a range of a file. Streamed
 * clips behave differently throughout: they refuse sample access and need an instance per playing
 * source. Messages that a call should log are caught by a LogCapture created just before it.
 */
#include "tests/Runtime/Audio/AudioFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <limits>

using namespace audiokit;

TEST(AudioClipTypeTest, ExtensionsMapToSoundTypes)
{
    // The mixed-case entries require the lookup to ignore case. "aiff" gives 0 here; the AIFF clip
    // further down gets its type passed in directly.
    const std::pair<const char*, int> cases[] = {
        {"ogg", 14}, {"MP3", 13}, {"mp2", 13}, {"Wav", 20}, {"it", 10},
        {"xm", 21},  {"s3m", 17}, {"MOD", 12}, {"aiff", 0}, {"", 0},
    };
    for (const auto& [extension, type] : cases)
        EXPECT_EQ(GetAudioTypeFromExtension(extension), type) << extension;
    // Having a sound type is not enough to be supported: "ogg" maps to 14 above and is still
    // refused.
    EXPECT_FALSE(IsAudioFormatSupported("ogg"));
    EXPECT_TRUE(IsAudioFormatSupported("mp3"));
    EXPECT_FALSE(IsAudioFormatSupported("flac"));
}

TEST_F(AudioFixture, OneSecondClipsReportTheirSamplesAndLength)
{
    const std::vector<float> sine = audiotest::Sine(440.0f, 44100, 1, 0.5f);
    std::string why;
    const std::vector<uint8_t> mp3 = audiotest::EncodeMP3(sine, 1, audiotest::kRate, &why);
    // Encoding can fail and then returns no bytes, with the reason in why. Stopping here keeps an
    // empty clip from failing later with a less clear message.
    ASSERT_FALSE(mp3.empty()) << why;
    struct Case
    {
        std::vector<uint8_t> bytes;
        int type;
        int loadMode;
    };
    // Ogg and MP3 appear once per load mode, because the mode decides whether the clip is streamed
    // and whether it keeps its bytes.
    const Case cases[] = {
        {audiotest::WriteWAV(sine, 1, 2), kSoundTypeWAV, AudioClip::kDecompressOnLoad},
        {audiotest::WriteAIFF(sine, 1), kSoundTypeAIFF, AudioClip::kDecompressOnLoad},
        {audiotest::EncodeOgg(sine, 1), kSoundTypeOggVorbis, AudioClip::kDecompressOnLoad},
        {audiotest::EncodeOgg(sine, 1), kSoundTypeOggVorbis, AudioClip::kCompressedInMemory},
        {mp3, kSoundTypeMPEG, AudioClip::kDecompressOnLoad},
        {mp3, kSoundTypeMPEG, AudioClip::kCompressedInMemory},
    };
    for (const Case& c : cases)
    {
        AudioClip* clip = NewClip(c.bytes, c.type, c.loadMode);
        // Exactly 44100, also for MP3, whose frames hold a fixed number of samples and so pad the
        // signal at its ends.
        EXPECT_EQ(clip->GetSampleCount(), 44100u) << c.type;
        EXPECT_FLOAT_EQ(clip->GetLengthSeconds(), 1.0f) << c.type;
        EXPECT_EQ(clip->GetFrequency(), 44100);
        EXPECT_EQ(clip->GetChannelCount(), 1);
        // Ogg in memory plays as a stream; the others decode or stay compressed samples.
        EXPECT_EQ(clip->IsStreamed(), c.type == kSoundTypeOggVorbis && c.loadMode == AudioClip::kCompressedInMemory);
        // Decoded and compressed samples give their bytes to the kit.
        EXPECT_EQ(clip->GetAudioData().empty(), !clip->IsStreamed());
    }
}

TEST_F(AudioFixture, ModeFollowsTheLoadModeAndType)
{
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // Flags expected in every case; the table adds just what type, load mode and 3D setting
    // contribute.
    const uint32_t base = kModeLoopNormal | kModeSoftware | kModeMPEGSearch | kModeCustomRolloff;
    struct Case
    {
        int type;
        int loadMode;
        bool is3D;
        uint32_t expected;
    };
    const Case cases[] = {
        {kSoundTypeWAV, 0, false, base | kMode2D | kModeOpenMemory},
        {kSoundTypeWAV, 1, true, base | kMode3D | kModeOpenMemory | kModeCreateCompressedSample},
        {kSoundTypeOggVorbis, 1, false, base | kMode2D | kModeOpenMemory | kModeCreateStream},
        {kSoundTypeMPEG, 1, false,
         base | kMode2D | kModeOpenMemory | kModeCreateCompressedSample | kModeAccurateTime},
        {kSoundTypeMOD, 0, false, base | kMode2D | kModeOpenMemory | kModeAccurateTime},
    };
    for (const Case& c : cases)
    {
        // One clip serves all cases, so each call has to replace the settings of the one before.
        // The bytes can be empty because the mode is computed from the settings alone.
        clip->SetAudioData({}, c.type, 0, c.loadMode, c.is3D);
        EXPECT_EQ(clip->ComputeMode(), c.expected) << c.type << " " << c.loadMode;
    }
    // The clip still has the last case's settings, which gave no stream flag, so the flag seen
    // next comes from the resource range.
    clip->SetStreamedResource("level0.resS", 16, 32);
    EXPECT_EQ(clip->ComputeMode() & kModeCreateStream, uint32_t(kModeCreateStream));
}

TEST_F(AudioFixture, GetDataWrapsAtTheEndAndConvertsEveryWidth)
{
    const std::vector<float> ramp = {0.0f, 0.25f, -0.5f, 0.75f, -1.0f, 0.5f, 0.125f, -0.25f};
    for (int format : {1, 2, 3, 4, 5})
    {
        AudioClip* clip = NewClip(audiotest::WriteWAV(ramp, 1, format), kSoundTypeWAV);
        EXPECT_EQ(clip->GetFormat(), format);
        // 9 lies outside the sample range, so a slot that GetData leaves unwritten fails the
        // checks.
        std::vector<float> data(4, 9.0f);
        // Four samples from offset 6 of an 8-sample clip: it reads 6 and 7, then 0 and 1.
        clip->GetData(data.data(), 4, 6);
        // Format 1 is the coarsest, with steps of 1/128, and gets two of them as tolerance.
        const float tolerance = format == 1 ? 1.0f / 64 : 1e-4f;
        EXPECT_NEAR(data[0], 0.125f, tolerance) << format;
        EXPECT_NEAR(data[1], -0.25f, tolerance) << format;
        // Past the end it reads on from the start.
        EXPECT_NEAR(data[2], 0.0f, tolerance) << format;
        EXPECT_NEAR(data[3], 0.25f, tolerance) << format;
    }
}

TEST_F(AudioFixture, SetDataWritesWhatFitsAndSaturatesFullScale)
{
    const std::vector<float> silence(8, 0.0f);
    for (int format : {1, 2, 4, 5})
    {
        AudioClip* clip = NewClip(audiotest::WriteWAV(silence, 1, format), kSoundTypeWAV, 0, false, "quiet");
        // Nine values for eight samples: the final 0.3 is the one discarded. NaN and the values
        // beyond 1 test the conversion to integers.
        const std::vector<float> written = {1.0f, -1.0f, 0.5f, std::numeric_limits<float>::quiet_NaN(),
                                            2.0f, -0.25f, 0.75f, -2.0f, 0.3f};
        LogCapture log;
        clip->SetData(written.data(), 9, 0);
        EXPECT_EQ(log.CountOf("Data too long to fit the audioclip: quiet. 1 sample(s) discarded"), 1);
        std::vector<float> back(8);
        clip->GetData(back.data(), 8, 0);
        const float step = format == 1 ? 1.0f / 128 : format == 2 ? 1.0f / 32768 : 1e-6f;
        const bool isFloat = format == 5;
        // Full scale stays full scale: no wrap to the other sign.
        EXPECT_NEAR(back[0], 1.0f, 2 * step) << format;
        EXPECT_NEAR(back[1], -1.0f, 2 * step) << format;
        EXPECT_NEAR(back[2], 0.5f, 2 * step) << format;
        // Integer formats turn NaN into 0 and clamp 2 and -2 to full scale. These checks are left
        // out for the float format, which can hold such values.
        if (!isFloat)
        {
            EXPECT_EQ(back[3], 0.0f) << format;
            EXPECT_NEAR(back[4], 1.0f, 2 * step) << format;
            EXPECT_NEAR(back[7], -1.0f, 2 * step) << format;
        }
        EXPECT_NEAR(back[6], 0.75f, 2 * step) << format;
    }
}

TEST_F(AudioFixture, StreamedClipsRefuseSampleAccess)
{
    AudioClip* clip = NewClip(audiotest::EncodeOgg(audiotest::Sine(440.0f, 4096), 1), kSoundTypeOggVorbis,
                              AudioClip::kCompressedInMemory);
    LogCapture log;
    float data[4] = {};
    clip->GetData(data, 4, 0);
    clip->SetData(data, 4, 0);
    // Compares the whole list, so an extra message or another order fails as well.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Cannot get data from streamed sample", "Cannot set data on streamed sample"}));
}

TEST_F(AudioFixture, StreamedClipPlaysOnOneInstancePerSourceAndReusesFinishedOnes)
{
    AudioClip* clip = NewClip(audiotest::EncodeOgg(audiotest::Sine(440.0f, 4410), 1), kSoundTypeOggVorbis,
                              AudioClip::kCompressedInMemory);
    AudioSource* first = NewSource(clip);
    AudioSource* second = NewSource(clip);
    first->Play();
    second->Play();
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2u);
    // One full-scale sine peaks at about 1, so more than 1.5 means that both sources sound
    // together.
    EXPECT_GT(audiotest::Peak(Render(2048), 2, 0), 1.5f);
    // Both end; a third play takes the first instance back, and its old
    // source hears that its channel ended.
    Render(4096);
    AudioSource* third = NewSource(clip);
    third->Play();
    // The two renders cover 2048 + 4096 = 6144 frames, more than the clip's 4410, so both
    // instances are free by now and no third one is made.
    EXPECT_EQ(clip->GetStreamInstanceCount(), 2u);
    EXPECT_TRUE(first->GetMainChannel().IsNull());
    EXPECT_GT(audiotest::Peak(Render(2048), 2, 0), 0.9f);
}

// A clip kept in the resource file plays from its range, and a range outside
// the file gives no sound.
TEST_F(AudioFixture, StreamedResourceRangesAreCheckedAgainstTheFile)
{
    const std::vector<uint8_t> wav = audiotest::WriteWAV(audiotest::Sine(440.0f, 4410), 1, 2);
    const std::string path = ::testing::TempDir() + "audio-clip-test.resS";
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The padding is no WAV header, so the load succeeds only if it starts reading at offset 100.
    const std::vector<uint8_t> padding(100, 0xAB);
    std::fwrite(padding.data(), 1, padding.size(), file);
    std::fwrite(wav.data(), 1, wav.size(), file);
    // Closing flushes the buffered bytes; the clip opens the file by its path afterwards.
    std::fclose(file);
    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    clip->SetAudioData({}, kSoundTypeWAV, 2, AudioClip::kStreamFromResource, false);
    clip->SetStreamedResource(path, 100, uint32_t(wav.size()));
    ASSERT_TRUE(clip->LoadSound());
    EXPECT_EQ(clip->GetSampleCount(), 4410u);
    EXPECT_TRUE(clip->IsStreamed());
    // The same start with one byte more reaches past the end of the file, the smallest range that
    // must be refused.
    clip->SetStreamedResource(path, 100, uint32_t(wav.size()) + 1);
    EXPECT_FALSE(clip->LoadSound());
    std::remove(path.c_str());
}
