// tune_player: twenty seconds of music, repeated when the piece is shorter,
// then silence and the end; its two failures.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "audio_recording.hpp"
#include "harness.hpp"

namespace fs = std::filesystem;

namespace {

// A directory of the test's own for the recording (run_console removes the
// program's directory when it ends).
struct Recording {
    std::string dir;
    Recording()
    {
        char pattern[] = "/tmp/piq-tune-XXXXXX";
        dir = mkdtemp(pattern);
    }
    ~Recording() { fs::remove_all(dir); }
    std::string file() const { return dir + "/audio.raw"; }
};

struct Outcome {
    harness::Result result;
    double seconds = 0;
    std::string audio;
};

Outcome run(const std::function<void(const std::string&)>& prepare, std::map<std::string, std::string> env = {})
{
    Recording recording;
    harness::Options options;
    options.prepare = prepare;
    options.env = env;
    if (!options.env.count("SDL_DISKAUDIOFILE")) options.env["SDL_DISKAUDIOFILE"] = recording.file();
    // The time the program plays, from its start; under Wine, from the moment
    // it opens the audio (the disk writer makes its file then): Wine's own
    // start-up, a second and a half here and more on a loaded machine, and
    // the copy of a Wine prefix before it, are not the program's.
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    std::atomic<bool> ended{false};
    std::thread audio_opened;
    if (harness::under_wine() && options.env["SDL_DISKAUDIOFILE"] == recording.file())
        audio_opened = std::thread([&] {
            std::error_code ec;
            while (!ended && !fs::exists(recording.file(), ec)) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (!ended) start = Clock::now();
        });
    Outcome r;
    r.result = harness::run_console("tune_player", options, 40);
    ended = true;
    if (audio_opened.joinable()) audio_opened.join();
    r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    r.audio = recording::read(recording.file());
    return r;
}

}  // namespace

TEST(TunePlayer, PlaysTheFugueForTwentySecondsAndEnds)
{
    Outcome r = run(nullptr);
    EXPECT_CLEAN_EXIT(r.result);
    EXPECT_GE(r.seconds, 20.0);
    EXPECT_LT(r.seconds, 22.5);
    // Twenty seconds of sound were written, and every second of it holds
    // music (the piece is longer than that and has no silence).
    const double recorded = static_cast<double>(r.audio.size()) / recording::bytes_per_second;
    EXPECT_GT(recorded, 19.0);
    EXPECT_LT(recorded, 21.5);
    for (int second = 0; second < 19; ++second)
        EXPECT_GT(recording::peak(r.audio, recording::at_second(second), recording::at_second(second + 1)), 1000)
            << "second " << second;
}

TEST(TunePlayer, APieceShorterThanTwentySecondsStartsAgainUntilTheEnd)
{
    // A single footstep in place of the fugue: heard again and again.
    Outcome r = run([](const std::string& dir) {
        fs::copy_file(dir + "/data/musics/walk.ogg", dir + "/data/musics/fugue.ogg",
                      fs::copy_options::overwrite_existing);
    });
    EXPECT_CLEAN_EXIT(r.result, harness::any_output);
    // As for the fugue: at least the 19 seconds that are looked at (the
    // disk writer of a loaded machine may fall a little behind the clock).
    ASSERT_GE(r.audio.size(), recording::at_second(19));
    // Every second holds steps, up to the end.
    for (int second : {0, 5, 10, 15, 18})
        EXPECT_GT(recording::peak(r.audio, recording::at_second(second), recording::at_second(second + 1)), 1000)
            << "second " << second;
}

TEST(TunePlayer, FailuresAreReportedWithStatusOne)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> prepare;
        std::map<std::string, std::string> env;
        std::string err;
    };
    const Case cases[] = {
        {"no audio device", nullptr, {{"SDL_AUDIODRIVER", "nonexistent"}},
         "L'infrasctructure audio de la librairie PIQ ne s'est pas correctement initialisé."},
        {"no music file", [](const std::string& dir) { fs::remove(dir + "/data/musics/fugue.ogg"); }, {},
         "It was impossible to load the file ./data/musics/fugue.ogg.\n"},
        {"a music file that is not one",
         [](const std::string& dir) { fs::resize_file(dir + "/data/musics/fugue.ogg", 50); }, {},
         "It was impossible to load the file ./data/musics/fugue.ogg.\n"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.prepare, c.env);
        EXPECT_FALSE(r.result.timed_out) << c.what;
        EXPECT_EQ(r.result.status, 1) << c.what;
        EXPECT_EQ(r.result.err, c.err) << c.what;
        EXPECT_EQ(r.result.out, "") << c.what;
        EXPECT_LT(r.seconds, 3.0) << c.what;
    }
}
