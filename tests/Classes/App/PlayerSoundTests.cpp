// The game's sound as a person hears it: scripts/run-player.sh -play-through
// walks the road (log-in, city, a stage's battle) with the player's audio on
// OpenAL Soft's "wave" device, which writes the mix it is handed to a file in
// real time. The mix is not silent while the city is on screen and while the
// battle is fought, and it is silent from start to end once the player's
// stored switches have music and effects off; no run logs an audio warning.
// Where NEXIL_ROADS_OUT names the folders of the roads' own tests, which play
// on the wave device too (mix.wav beside the road's log), the road's run is
// heard, not walked again.

#include "Runtime/PlatformIOS/UserDefaults.h"
#include "tests/Classes/support/RunLogLines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The player's preferences file in its data folder, under the default
// domain (the sample data names no bundle identifier).
constexpr const char* kPreferencesFile = "nexil/Documents/com.Company.ProductName/prefs";
// The road that fights a battle, where roads are files of their own.
constexpr const char* kRoad = "first-battle";
// Frames of a run that stays at the log-in: long enough for its music.
constexpr const char* kLogInFrames = "240";
// A stretch of the mix is heard when its RMS passes this (the sample music
// and effects mix at about 0.1); silence is exact zeros.
constexpr double kHeardRms = 0.01;
// How far inside the stretches of a step the mix is looked at: the step's
// line and the device's clock are both real time, a little apart.
constexpr double kMarginSeconds = 0.35;

using Clock = std::chrono::steady_clock;

struct RunOutcome
{
    int exitCode = -1;
    std::string output;
    // Each road step's arrival line as it was read ("step N 'name' arrived
    // after ..."; the player flushes every line), in the road's order, and
    // the end of the output: the player has closed its device and exited.
    std::vector<std::pair<std::string, Clock::time_point>> arrivals;
    Clock::time_point ended;
    // Seconds from the step's arrival to the end of the run.
    double Before(size_t step) const { return std::chrono::duration<double>(ended - arrivals[step].second).count(); }
    // The first step from `from` on whose name holds one of the words (in any case).
    size_t Find(std::initializer_list<const char*> words, size_t from = 0) const
    {
        for (size_t i = from; i < arrivals.size(); ++i)
        {
            std::string name = arrivals[i].first;
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            for (const char* word : words)
                if (name.find(word) != std::string::npos)
                    return i;
        }
        return arrivals.size();
    }
};

// The run script over the build's player and server (no build of its own),
// its output read line by line as it comes. With the road, the player walks
// it (its folders are the script's own); without, it stays at the log-in
// for the frames, its data (and its preferences) in the folder's "home".
RunOutcome RunPlayer(const fs::path& folder, bool road)
{
    fs::create_directories(folder / "home");
    {
        std::ofstream conf(folder / "alsoft.conf");
        conf << "[general]\ndrivers = wave\n[wave]\nfile = " << (folder / "mix.wav").string() << "\n";
    }
    const fs::path build = fs::path(NEXIL_PLAYER_EXECUTABLE).parent_path().parent_path();
    // The road: the run script's one road into a folder, or, where roads
    // are files of their own, the first battle's road into the folder.
    const bool roadFiles = fs::exists(fs::path(NEXIL_SOURCE_ROOT) / "tests" / "roads" / (std::string(kRoad) + ".road"));
    std::string arguments = std::string("-frames ") + kLogInFrames;
    std::string roadsOut;
    if (road && roadFiles)
    {
        arguments = std::string("-play-through ") + kRoad;
        roadsOut = " NEXIL_ROADS_OUT='" + (folder / "road").string() + "'";
    }
    else if (road)
        arguments = "-play-through '" + (folder / "road").string() + "'";
    const std::string command = "timeout -s KILL 240 env -u DISPLAY" + roadsOut + " ALSOFT_DRIVERS=wave ALSOFT_CONF='" +
                                (folder / "alsoft.conf").string() + "' XDG_DATA_HOME='" + (folder / "home").string() +
                                "' HOME='" + (folder / "user").string() + "' NEXIL_SKIP_BUILD=1 NEXIL_BUILD_DIR='" +
                                build.string() + "' '" + NEXIL_SOURCE_ROOT + "/scripts/run-player.sh' " + arguments +
                                " 2>&1";
    RunOutcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    // The player's lines reach the script's output, or, where roads are
    // files, the road's player.log: both are read as they grow (the player
    // flushes every line), each line timed as it is read.
    const int fd = fileno(pipe);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const fs::path log = folder / "road" / kRoad / "player.log";
    std::ifstream logFile;
    std::string pending[2];
    static const std::regex kArrival("step [0-9]+ '(.*)' arrived after ");
    auto take = [&](std::string& buffer, const char* data, size_t size) {
        buffer.append(data, size);
        for (size_t end; (end = buffer.find('\n')) != std::string::npos; buffer.erase(0, end + 1))
        {
            const std::string line = buffer.substr(0, end + 1);
            run.output += line;
            std::smatch arrival;
            if (std::regex_search(line, arrival, kArrival))
                run.arrivals.emplace_back(arrival[1].str(), Clock::now());
        }
    };
    std::array<char, 8192> buffer{};
    for (bool open = true; open;)
    {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got > 0)
            take(pending[0], buffer.data(), size_t(got));
        else if (got == 0)
            open = false;
        if (!logFile.is_open() && fs::exists(log))
            logFile.open(log, std::ios::binary);
        if (logFile.is_open())
        {
            logFile.clear();
            while (logFile.read(buffer.data(), std::streamsize(buffer.size())) || logFile.gcount() > 0)
                take(pending[1], buffer.data(), size_t(logFile.gcount()));
        }
        if (got <= 0 && open)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.ended = Clock::now();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The road's run as its own test left it in <roads>/<road>: its log (each
// step's arrival and the road's end timed from its start, as the runner
// writes them) and its mix. False when there is none.
bool ReadRoadRun(const fs::path& roads, RunOutcome& run, fs::path& mix)
{
    const fs::path folder = roads / kRoad;
    mix = folder / "mix.wav";
    std::ifstream log(folder / "player.log");
    if (!log || !fs::exists(mix))
        return false;
    static const std::regex kArrival("step [0-9]+ '(.*)' arrived after [0-9.]+ s, ([0-9.]+) s into the road");
    static const std::regex kEnd("ended ([0-9.]+) s into the road");
    std::vector<std::pair<std::string, double>> arrivals;
    double end = -1.0;
    for (std::string line; std::getline(log, line);)
    {
        run.output += line + "\n";
        std::smatch found;
        if (std::regex_search(line, found, kArrival))
            arrivals.emplace_back(found[1].str(), std::stod(found[2].str()));
        else if (std::regex_search(line, found, kEnd))
            end = std::stod(found[1].str());
    }
    if (end < 0.0)
        return false;
    std::ifstream report(folder / "report.txt");
    std::string verdict;
    std::getline(report, verdict);
    run.exitCode = verdict.find(" failed") == std::string::npos ? 0 : 3;
    // The same clock as a run read live: its end, each arrival before it.
    run.ended = Clock::now();
    for (const auto& arrival : arrivals)
        run.arrivals.emplace_back(arrival.first,
                                  run.ended - std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(end - arrival.second)));
    return true;
}

// The device's file: 32-bit float stereo frames (WAVE_FORMAT_EXTENSIBLE),
// or 16-bit integers, as OpenAL Soft writes them.
struct Mix
{
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
    double Seconds() const { return rate > 0 && channels > 0 ? double(samples.size() / size_t(channels)) / rate : 0; }
    // The RMS of the stretch of seconds [from, to).
    double Rms(double from, double to) const
    {
        const size_t first = size_t(std::max(0.0, from) * rate) * size_t(channels);
        const size_t last = std::min(samples.size(), size_t(std::max(0.0, to) * rate) * size_t(channels));
        double sum = 0.0;
        for (size_t i = first; i < last; ++i)
            sum += double(samples[i]) * samples[i];
        return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
    }
    float Peak() const
    {
        float peak = 0.0f;
        for (float v : samples)
            peak = std::max(peak, std::fabs(v));
        return peak;
    }
};

uint32_t LE(const std::string& bytes, size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

bool ReadMix(const fs::path& file, Mix& mix)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return false;
    int format = 0, bits = 0;
    for (size_t pos = 12; pos + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(pos, 4);
        // A file the device has not closed yet may still hold a size of 0
        // or of the maximum: its data runs to the file's end.
        uint64_t size = LE(bytes, pos + 4, 4);
        if (id == "data" && (size == 0 || size == 0xFFFFFFFFu || pos + 8 + size > bytes.size()))
            size = bytes.size() - pos - 8;
        if (pos + 8 + size > bytes.size())
            return false;
        if (id == "fmt " && size >= 16)
        {
            format = int(LE(bytes, pos + 8, 2));
            mix.channels = int(LE(bytes, pos + 10, 2));
            mix.rate = int(LE(bytes, pos + 12, 4));
            bits = int(LE(bytes, pos + 22, 2));
            if (format == 0xFFFE && size >= 26)
                format = int(LE(bytes, pos + 32, 2));
        }
        else if (id == "data" && mix.channels > 0)
        {
            const char* data = bytes.data() + pos + 8;
            if (format == 3 && bits == 32)
            {
                mix.samples.resize(size_t(size / 4));
                std::memcpy(mix.samples.data(), data, mix.samples.size() * 4);
            }
            else if (format == 1 && bits == 16)
            {
                mix.samples.resize(size_t(size / 2));
                for (size_t i = 0; i < mix.samples.size(); ++i)
                    mix.samples[i] = float(int16_t(LE(bytes, pos + 8 + 2 * i, 2))) / 32768.0f;
            }
            else
                return false;
            return true;
        }
        pos += 8 + size + (size & 1);
    }
    return false;
}

// Audio faults the kit and the audio classes log (warnings and errors
// alike): lines naming sound or audio, file paths aside (a checkout's folder
// may be named so).
std::vector<std::string> AudioLines(const std::string& output)
{
    static const std::regex kPath("[^ \t'\"()]*/[^ \t'\"()]*");
    static const std::regex kAudio("\\b(audio\\w*|fmod|openal|sounds?|sound\\w*|\\w*clip)\\b", std::regex::icase);
    std::vector<std::string> lines;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line))
    {
        const std::string words = std::regex_replace(line, kPath, " ");
        if (std::regex_search(words, kAudio) && ReadsAsErrorOrWarning(line))
            lines.push_back(line);
    }
    return lines;
}

class PlayerSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("nexil-player-sound-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        if (!HasFailure())
            fs::remove_all(folder);
    }
    fs::path folder;
};
} // namespace

TEST_F(PlayerSoundTest, TheCityAndTheBattleAreHeard)
{
    RunOutcome heard;
    fs::path mixFile = folder / "mix.wav";
    const char* roads = std::getenv("NEXIL_ROADS_OUT");
    if (roads == nullptr || !ReadRoadRun(roads, heard, mixFile))
        heard = RunPlayer(folder, true);
    ASSERT_EQ(heard.exitCode, 0) << heard.output;
    EXPECT_EQ(AudioLines(heard.output), std::vector<std::string>());
    // The road: the city (its window, then the windows over it up to the
    // stage's fight), the battle from its first step to its end.
    const size_t city = heard.Find({"main city", "maincitywindow"});
    const size_t battle = heard.Find({"battle"}, city);
    ASSERT_LT(battle, heard.arrivals.size()) << "the road reaches no city and battle after it";
    ASSERT_LT(city + 1, battle);
    const size_t fought = heard.Find({"victory", "back from"}, battle + 1);
    Mix mix;
    ASSERT_TRUE(ReadMix(mixFile, mix));
    // The device writes in real time until the player closes it, just before
    // the run ends: a step's place in the mix counts back from its end.
    const double end = mix.Seconds();
    auto at = [&](size_t step) { return end - heard.Before(step); };
    ASSERT_GT(at(city), 0.0);
    const double cityRms = mix.Rms(at(city) + kMarginSeconds, at(battle - 1) - kMarginSeconds);
    // The battle, from its first frames on, as long as it surely lasts.
    const double until = fought < heard.arrivals.size() ? at(fought) - 1.0 : at(battle) + 2.5;
    const double battleRms = mix.Rms(at(battle) + kMarginSeconds, std::min(at(battle) + 2.5, until));
    EXPECT_GT(cityRms, kHeardRms) << "the city is silent";
    EXPECT_GT(battleRms, kHeardRms) << "the battle is silent";
}

// The player's stored switches, as the settings window leaves them: with
// both off not a sample of the mix is heard, where the same start with
// nothing stored plays the log-in's music.
TEST_F(PlayerSoundTest, BothSwitchesStoredOff_NothingIsHeard)
{
    const RunOutcome playing = RunPlayer(folder / "on", false);
    ASSERT_EQ(playing.exitCode, 0) << playing.output;
    EXPECT_EQ(AudioLines(playing.output), std::vector<std::string>());
    Mix music;
    ASSERT_TRUE(ReadMix(folder / "on" / "mix.wav", music));
    EXPECT_GT(music.Rms(music.Seconds() - 2.0, music.Seconds()), kHeardRms) << "the log-in is silent";

    {
        UserDefaults preferences((folder / "off" / "home" / kPreferencesFile).string());
        preferences.SetInteger("SoundEffectsOn", 0);
        preferences.SetInteger("MusicOn", 0);
        ASSERT_TRUE(preferences.Synchronize());
    }
    const RunOutcome silent = RunPlayer(folder / "off", false);
    ASSERT_EQ(silent.exitCode, 0) << silent.output;
    EXPECT_EQ(AudioLines(silent.output), std::vector<std::string>());
    Mix quiet;
    ASSERT_TRUE(ReadMix(folder / "off" / "mix.wav", quiet));
    EXPECT_GT(quiet.Seconds(), 2.0);
    EXPECT_EQ(quiet.Peak(), 0.0f);
}
