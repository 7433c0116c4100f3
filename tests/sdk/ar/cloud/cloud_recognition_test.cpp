/*
 * Runs CloudRecognition against an HTTP server on the loopback and checks what it sends, what it
 * reports and when it holds back. A test points the settings at the fake service's address, adds
 * its handlers, switches recognition on and then offers frames, so that no event is missed.
 * Frame() moves virtual time on by one step, while the service answers in real time on its own
 * thread. Because the two clocks run apart, waits for an answer have a real-time limit, and query
 * counts are mostly checked against bounds.
 */
#include "sdk/ar/cloud/CloudRecognition.h"

#include "engine/net/WebRequests.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Sdk::Ar::Cloud::CloudRecognition;
using Sdk::Ar::Cloud::CloudSearchResult;

// A recognition service on the loopback that answers every query alike, after a delay.
class FakeService {
public:
    // The handler and the listening thread both hold `this`, so the object has to stay where it
    // was built. The constructor returns once the server runs, so a test can send at once.
    FakeService() {
        _server.Post("/query", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before the delay, so a test sees that a query has arrived while its answer
            // is still pending.
            ++_queries;
            // The headers are stored before the answer goes out, so a test that already holds a
            // result finds the first query's entry at index 0.
            _keys.push_back(req.get_header_value("X-API-KEY"));
            _types.push_back(req.get_header_value("Content-Type"));
            std::this_thread::sleep_for(std::chrono::milliseconds(_delayMs.load()));
            res.status = _status;
            res.set_content(_body, "application/json");
        });
        // One request a connection, so that stopping does not wait for an idle client.
        _server.set_keep_alive_max_count(1);
        // Binding comes before the thread starts: the system picks a free port here, and Url()
        // needs its number.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeService() {
        // stop() makes the listening call return; without it join() would wait for ever. A handler
        // still asleep in its delay is waited for too.
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/query"; }
    int Queries() const { return _queries; }
    const std::vector<std::string>& Keys() const { return _keys; }
    const std::vector<std::string>& Types() const { return _types; }
    // Called before the first query, since the handler reads both values on the server's thread.
    void Answer(int status, std::string body) { _status = status, _body = std::move(body); }
    void Delay(int ms) { _delayMs = ms; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<int> _queries{0};
    std::atomic<int> _delayMs{0};
    std::vector<std::string> _keys, _types;
    int _status = 200;
    std::string _body = R"({"result":{"targetName":"3395711074431_domaine-roussillac","metadata":""}})";
};

// GoogleTest builds a new fixture for each test, so the harness's clock and changes to `frame` do
// not carry over from one test to the next.
class CloudRecognitionTest : public ::testing::Test {
protected:
    CloudRecognition::Settings Settings(std::string url) {
        // Filled by position, so the order has to follow the fields of the struct. 0.4 is the
        // seconds between queries, and 64 bounds the size of the picture sent: a 96 x 64 frame
        // goes out as 64 x 42.
        return {std::move(url), "app-key", 0.4, 5, 64, 80};
    }

    // One frame of virtual time, with the picture made meanwhile sent, then a moment for the loopback to
    // answer.
    void Frame(CloudRecognition& cloud) {
        // The picture has to be finished before Update() can send it, so the order of these calls
        // matters. Without this wait, the frame at which a query leaves would depend on how fast
        // the picture is made.
        cloud.WaitForPicture();
        cloud.Update();
        harness.Step();
        harness.GetRuntime().Service<Engine::Net::WebRequests>().WaitForActivity(
            std::chrono::milliseconds(2));
    }
    // Offers a frame each frame until `done` or the real-time limit.
    bool RunUntil(CloudRecognition& cloud, const std::function<bool()>& done, double seconds = 5) {
        // Measured on the real clock, because virtual time can run through seconds while the
        // loopback has had only milliseconds to answer.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            cloud.OfferFrame(frame);
            Frame(cloud);
        }
        // Asked once more, so that a condition met by the last frame counts even if the deadline
        // passed during it.
        return done();
    }

    Testing::Harness harness;
    static Sdk::Ar::CameraFrame Framed(cv::Mat picture) {
        Sdk::Ar::CameraFrame framed;
        framed.rgb = std::move(picture);
        return framed;
    }
    // cv::Mat takes rows before columns: this picture is 96 wide and 64 high, with three channels.
    Sdk::Ar::CameraFrame frame = Framed(cv::Mat(64, 96, CV_8UC3, cv::Scalar::all(200)));
};

// The handler notes the thread it runs on. Comparing that with the test's own thread shows that
// the result is delivered from within Frame() and not from a network thread.
TEST_F(CloudRecognitionTest, SendsAJpegWithTheKeyAndReportsTheLabelOnTheMainThread) {
    FakeService service;
    CloudRecognition cloud(Settings(service.Url()));
    std::vector<CloudSearchResult> results;
    std::thread::id resultThread;
    cloud.onNewSearchResult.Add([&](const CloudSearchResult& r) {
        results.push_back(r);
        resultThread = std::this_thread::get_id();
    });
    cloud.SetEnabled(true);
    ASSERT_TRUE(RunUntil(cloud, [&] { return !results.empty(); }));
    EXPECT_EQ(results[0].targetName, "3395711074431_domaine-roussillac");
    EXPECT_EQ(results[0].metadata, "");
    EXPECT_EQ(resultThread, std::this_thread::get_id());
    ASSERT_FALSE(service.Keys().empty());
    EXPECT_EQ(service.Keys()[0], "app-key");
    EXPECT_EQ(service.Types()[0], "image/jpeg");
}

TEST_F(CloudRecognitionTest, QueriesAtMostOnceEachIntervalAndNeverWhileOff) {
    FakeService service;
    CloudRecognition cloud(Settings(service.Url()));
    // The three cases are switched off, switched on while a target is tracked, and switched on
    // with nothing tracked. Only the last may send.
    struct Case {
        bool enabled, tracking;
        double seconds;
        int atLeast, atMost;
    };
    // 0.4 s between queries: 2 s of frames send 5 (one at once, then one each 0.4 s), give or take one.
    for (auto c : std::vector<Case>{{false, false, 1, 0, 0}, {true, true, 1, 0, 0}, {true, false, 2, 4, 6}}) {
        // The cases share one service and one recognition, so each counts from where the case
        // before it ended.
        int before = service.Queries();
        cloud.SetEnabled(c.enabled);
        cloud.SetTracking(c.tracking);
        // A virtual second is 60 frames, so the 2 s case offers 120.
        for (int f = 0; f < int(c.seconds * 60); ++f) {
            cloud.OfferFrame(frame);
            Frame(cloud);
        }
        // The last query's answer, if any, lands before counting.
        RunUntil(cloud, [&] { return !cloud.IsQueryInFlight(); });
        // The wait above adds no query of its own: it offers frames only while one is in flight,
        // and those are refused.
        int sent = service.Queries() - before;
        EXPECT_GE(sent, c.atLeast) << c.enabled << c.tracking;
        EXPECT_LE(sent, c.atMost) << c.enabled << c.tracking;
        cloud.SetEnabled(false);
    }
}

TEST_F(CloudRecognitionTest, ASlowServiceHasOneQueryInFlight) {
    FakeService service;
    service.Delay(400);
    CloudRecognition cloud(Settings(service.Url()));
    int results = 0;
    cloud.onNewSearchResult.Add([&](const CloudSearchResult&) { ++results; });
    cloud.SetEnabled(true);
    ASSERT_TRUE(cloud.OfferFrame(frame));
    // Seconds of virtual time pass while the answer takes its real time: no second query meanwhile.
    for (int f = 0; f < 120 && results == 0; ++f) {
        // The interval of 0.4 s is over after about 24 frames, so from then on it is the pending
        // query that causes the refusal.
        EXPECT_FALSE(cloud.OfferFrame(frame));
        Frame(cloud);
    }
    ASSERT_TRUE(RunUntil(cloud, [&] { return results > 0; }));
    EXPECT_EQ(results, 1);
    EXPECT_LE(service.Queries(), 2);
    EXPECT_FALSE(cloud.IsPausedByNetworkLoss());
}

// The wait asks for a query that has arrived as well as none in flight, because nothing is in
// flight before the first offer either. Its limit of 2 s is shorter than the service's 3 s delay,
// so the query cannot have ended by being answered.
TEST_F(CloudRecognitionTest, AQueryThatRunsOutOfTimeIsDroppedAndScanningGoesOn) {
    FakeService service;
    service.Delay(3000);
    auto settings = Settings(service.Url());
    settings.timeLimit = 0.2;
    CloudRecognition cloud(settings);
    int lost = 0;
    cloud.onNetworkLost.Add([&](const std::string&) { ++lost; });
    cloud.SetEnabled(true);
    // The service takes seconds: the first query ends by its time limit.
    ASSERT_TRUE(RunUntil(
        cloud, [&] { return service.Queries() >= 1 && !cloud.IsQueryInFlight(); }, 2));
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(cloud.IsPausedByNetworkLoss());
    EXPECT_TRUE(cloud.IsScanning());
}

TEST_F(CloudRecognitionTest, ALostNetworkPausesUntilResumedAndIsReported) {
    // The address is taken from a service that really ran, which gives a well-formed URL with a
    // port that was free a moment ago. The end of the scope stops the server.
    std::string url;
    {
        FakeService gone;
        url = gone.Url();
    } // nobody listens there any more
    CloudRecognition cloud(Settings(url));
    std::vector<std::string> lost;
    std::vector<bool> states;
    cloud.onNetworkLost.Add([&](const std::string& error) { lost.push_back(error); });
    cloud.onStateChanged.Add([&](bool scanning) { states.push_back(scanning); });
    cloud.SetEnabled(true);
    ASSERT_TRUE(RunUntil(cloud, [&] { return !lost.empty(); }));
    EXPECT_FALSE(lost[0].empty());
    EXPECT_TRUE(cloud.IsPausedByNetworkLoss());
    EXPECT_FALSE(cloud.IsScanning());
    // Paused: a second of frames sends nothing and reports nothing more.
    for (int f = 0; f < 60; ++f) {
        EXPECT_FALSE(cloud.OfferFrame(frame));
        Frame(cloud);
    }
    EXPECT_EQ(lost.size(), 1u);
    // One change when switched on and one when the network is lost. This is checked before
    // resuming, which makes it scan again.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    cloud.ResumeAfterNetworkLoss();
    EXPECT_TRUE(cloud.IsScanning());
    // Taken at once: the 60 paused frames lasted 1 s, longer than the 0.4 s between queries.
    EXPECT_TRUE(cloud.OfferFrame(frame));
}

TEST_F(CloudRecognitionTest, AFailingServiceIsNotALostNetwork) {
    FakeService service;
    service.Answer(500, R"({"error":"down"})");
    CloudRecognition cloud(Settings(service.Url()));
    int lost = 0, results = 0;
    cloud.onNetworkLost.Add([&](const std::string&) { ++lost; });
    cloud.onNewSearchResult.Add([&](const CloudSearchResult&) { ++results; });
    cloud.SetEnabled(true);
    // Waiting for a second query proves that the first 500 did not stop the scanning.
    ASSERT_TRUE(RunUntil(cloud, [&] { return service.Queries() >= 2 && !cloud.IsQueryInFlight(); }));
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(cloud.IsScanning());
}

TEST_F(CloudRecognitionTest, DropsAnswersNobodyWantsAnyMore) {
    struct Case {
        const char* what;
        // Runs after the frame is taken and before the first Frame(), so the change comes before
        // any result could be delivered.
        std::function<void(CloudRecognition&)> meanwhile;
        std::string body;
    };
    for (const auto& c : std::vector<Case>{
             {"tracking meanwhile", [](CloudRecognition& cloud) { cloud.SetTracking(true); }, ""},
             {"disabled meanwhile", [](CloudRecognition& cloud) { cloud.SetEnabled(false); }, ""},
             {"nothing found", [](CloudRecognition&) {}, R"({"result":null})"},
             {"not JSON", [](CloudRecognition&) {}, "<html>"},
         }) {
        FakeService service;
        service.Delay(150);
        // An empty body keeps the service's default answer, which names a label. In the first two
        // cases it is therefore the changed state, not the answer, that keeps the result back.
        if (!c.body.empty()) service.Answer(200, c.body);
        CloudRecognition cloud(Settings(service.Url()));
        int results = 0;
        cloud.onNewSearchResult.Add([&](const CloudSearchResult&) { ++results; });
        cloud.SetEnabled(true);
        ASSERT_TRUE(cloud.OfferFrame(frame)) << c.what;
        c.meanwhile(cloud);
        // The loop calls Frame() directly because RunUntil() would offer further frames and could
        // start a second query.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (cloud.IsQueryInFlight() && std::chrono::steady_clock::now() < deadline) Frame(cloud);
        EXPECT_FALSE(cloud.IsQueryInFlight()) << c.what;
        EXPECT_EQ(results, 0) << c.what;
    }
}

TEST_F(CloudRecognitionTest, NeverSendsAFrameThatIsNotRgb) {
    FakeService service;
    CloudRecognition cloud(Settings(service.Url()));
    cloud.SetEnabled(true);
    // An empty picture, one channel and four channels. No frame is stepped here, as the refusal
    // has to come from OfferFrame() itself.
    for (const cv::Mat& picture : {cv::Mat(), cv::Mat(64, 96, CV_8UC1, cv::Scalar(200)),
                                   cv::Mat(64, 96, CV_8UC4, cv::Scalar::all(200))}) {
        EXPECT_FALSE(cloud.OfferFrame(Framed(picture))) << picture.channels();
        EXPECT_FALSE(cloud.IsQueryInFlight());
    }
}

// The service places the label in the picture it was sent (64 x 42 for this 96 x 64 frame); the result
// carries the frame that was sent and the label's corners in that frame's pixels.
TEST_F(CloudRecognitionTest, TheLabelsCornersComeBackInTheSentFramesPixels) {
    struct Case {
        const char* what;
        const char* corners; // the JSON member, or nothing
        // Whether the result should carry corners. The result itself is expected in every case:
        // unusable corners do not cost the label its name.
        bool placed;
    };
    const Case cases[] = {
        {"placed", R"(,"corners":[8,4.2,56,4.2,56,37.8,8,37.8])", true},
        {"no corners", "", false},
        {"null corners", R"(,"corners":null)", false},
        {"seven numbers", R"(,"corners":[8,4,56,4,56,38,8])", false},
        {"not numbers", R"(,"corners":["8",4,56,4,56,38,8,38])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeService service;
        // `corners` brings its own leading comma, so an empty string still leaves valid JSON once
        // the two braces are closed.
        service.Answer(200, std::string(R"({"result":{"targetName":"3395711074431_a","metadata":"")") +
                                c.corners + "}}");
        CloudRecognition cloud(Settings(service.Url()));
        std::vector<CloudSearchResult> results;
        cloud.onNewSearchResult.Add([&](const CloudSearchResult& r) { results.push_back(r); });
        cloud.SetEnabled(true);
        frame.index = 7;
        ASSERT_TRUE(cloud.OfferFrame(frame));
        // Later frames are not what the service saw.
        frame.index = 8;
        ASSERT_TRUE(RunUntil(cloud, [&] { return !results.empty(); }));
        EXPECT_EQ(results[0].frame.index, 7u);
        EXPECT_EQ(results[0].frame.Width(), 96);
        ASSERT_EQ(results[0].corners.has_value(), c.placed);
        if (!c.placed) continue;
        // 8 * 96/64 = 12 and 56 * 96/64 = 84; 4.2 * 64/42 = 6.4 and 37.8 * 64/42 = 57.6. Each axis
        // needs its own scale, because the sent height is rounded down to 42: using 1.5 for y as
        // well would give 6.3, outside the tolerance of 0.01.
        const std::array<cv::Point2f, 4> expected{
            {{12, 6.4f}, {84, 6.4f}, {84, 57.6f}, {12, 57.6f}}}; // x 96/64, y 64/42
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR((*results[0].corners)[i].x, expected[i].x, 0.01) << i;
            EXPECT_NEAR((*results[0].corners)[i].y, expected[i].y, 0.01) << i;
        }
    }
}

} // namespace
