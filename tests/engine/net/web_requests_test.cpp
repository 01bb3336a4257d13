/*
 * Tests WebRequests against a LocalServer: when results become visible, how failures are reported,
 * and what happens when the world goes away first. Transfers proceed on a worker in real time, but
 * a request changes for its owner only when a frame delivers the result, so the tests alternate
 * between sleeping and stepping frames. A table lists failing addresses with the error kind,
 * status and text each should give. Awaiter checks the same delivery from inside a sequence.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/net/web_requests.h"
#include "tests/engine/net/local_server.h"

namespace {

using engine::RequestOptions;
using engine::WebError;
using engine::WebRequest;
using engine::WebRequests;
using nettest::LocalServer;
using nettest::pump;

TEST(WebRequests, ConcurrentRequestsEachGetTheirOwnResultOnlyAfterAFrame) {
    LocalServer server;
    test::TestWorld w;
    auto& web = w->service<WebRequests>();
    int callbacks = 0;
    // Recorded so that it can be compared with the test's own thread: callbacks must run on the
    // thread that steps the frames, not on the worker.
    std::thread::id callback_thread;
    auto hello = web.get(server.url("/hello"), {}, [&](const WebRequest& r) {
        ++callbacks;
        callback_thread = std::this_thread::get_id();
        EXPECT_TRUE(r.is_done());
    });
    auto missing = web.get(server.url("/missing"));
    auto redirected = web.get(server.url("/redirect"));
    // Requests count as in flight from the call to get(), before any frame has run.
    EXPECT_EQ(web.in_flight(), 3u);

    // The transfers finish on the worker meanwhile, but nothing shows until a frame delivers it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(hello->is_done());
    EXPECT_TRUE(hello->body().empty());
    EXPECT_EQ(callbacks, 0);

    // Answers may arrive in any order; a request delivered while another is pumped simply returns
    // at once from its own pump().
    ASSERT_TRUE(pump(w, *hello));
    ASSERT_TRUE(pump(w, *missing));
    ASSERT_TRUE(pump(w, *redirected));
    EXPECT_TRUE(hello->succeeded());
    EXPECT_EQ(hello->status_code(), 200);
    EXPECT_EQ(hello->body(), "hello, school");
    EXPECT_EQ(hello->error(), "");
    // Still one, although frames may have gone on after `hello` was done: a callback fires once.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(callback_thread, std::this_thread::get_id());

    EXPECT_FALSE(missing->succeeded());
    EXPECT_EQ(missing->status_code(), 404);

    EXPECT_TRUE(redirected->succeeded());
    EXPECT_EQ(redirected->body(), "hello, school");
    EXPECT_EQ(web.in_flight(), 0u);
}

// The address is a function because the server's port is known only once the server runs. The
// status is the last one received, or 0 if no response came.
struct FailureCase {
    const char* name;
    std::function<std::string(const LocalServer&)> url;
    RequestOptions options;
    WebError kind;
    int status;
    const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

RequestOptions short_timeout() {
    RequestOptions o;
    // Far below the 10 s or so that /slow takes, so the timeout comes first.
    o.total_timeout = std::chrono::milliseconds(300);
    return o;
}

class WebRequestFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WebRequestFailure, FailsWithAClearLoggedError) {
    const FailureCase& c = GetParam();
    LocalServer server;
    // Declared before the world, so it is destroyed after it and still captures while the world
    // shuts down.
    engine::LogCapture log;
    test::TestWorld w;
    const std::string url = c.url(server);
    auto req = w->service<WebRequests>().get(url, c.options);
    ASSERT_TRUE(pump(w, *req));
    EXPECT_FALSE(req->succeeded());
    EXPECT_EQ(req->error_kind(), c.kind) << req->error();
    EXPECT_EQ(req->status_code(), c.status);
    EXPECT_NE(req->error().find(c.message), std::string::npos) << req->error();
    // The log line must name the address asked for, so that a failure can be traced.
    EXPECT_TRUE(log.contains("web request failed: GET " + url, engine::LogLevel::Error));
}

// The status shows how far each request got: 0 when there was no answer, 200 when the body broke
// the limit after a good header, and 302 when the redirect's target was refused. /big announces
// its 102400 bytes in advance while /chunked does not, so the limit is checked both from the
// header and while reading.
INSTANTIATE_TEST_SUITE_P(
    WebRequests, WebRequestFailure,
    ::testing::Values(
        FailureCase{"http_404", [](auto& s) { return s.url("/missing"); }, {}, WebError::HttpStatus, 404, "http 404"},
        FailureCase{"refused", [](auto&) { return "http://127.0.0.1:" + std::to_string(nettest::closed_port()) + "/"; },
                    {}, WebError::Refused, 0, "connection refused"},
        FailureCase{"timed_out", [](auto& s) { return s.url("/slow"); }, short_timeout(), WebError::TimedOut, 0,
                    "timed out"},
        FailureCase{"too_large_known_length", [](auto& s) { return s.url("/big"); }, {}, WebError::TooLarge, 200,
                    "too large"},
        FailureCase{"too_large_chunked", [](auto& s) { return s.url("/chunked"); }, {}, WebError::TooLarge, 200,
                    "too large"},
        FailureCase{"redirect_to_ftp", [](auto& s) { return s.url("/redirect-ftp"); }, {}, WebError::BadScheme, 302,
                    "not http/https"},
        FailureCase{"file_scheme", [](auto&) { return std::string("file:///etc/hostname"); }, {},
                    WebError::BadScheme, 0, "not http/https"},
        FailureCase{"unknown_scheme", [](auto&) { return std::string("gopher2://127.0.0.1/"); }, {},
                    WebError::BadScheme, 0, "not http/https"},
        FailureCase{"no_scheme", [](auto&) { return std::string("just some words"); }, {}, WebError::BadUrl, 0,
                    "malformed url"},
        FailureCase{"bad_host", [](auto&) { return std::string("http://[::1/x"); }, {}, WebError::BadUrl, 0,
                    "malformed url"},
        FailureCase{"empty", [](auto&) { return std::string(); }, {}, WebError::BadUrl, 0, "malformed url"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebRequests, RejectedAddressesNeverStartATransferYetStillWaitForAFrame) {
    test::TestWorld w;
    engine::LogCapture log;
    auto& web = w->service<WebRequests>();
    auto ftp = web.get("ftp://127.0.0.1/file");
    auto file = web.get("FILE:///etc/passwd");
    // The refusal is already certain, but the caller sees it with the next frame, like any other
    // result.
    EXPECT_FALSE(ftp->is_done());
    w.frame();  // no real time passes: only a result that never went to the network is ready
    ASSERT_TRUE(ftp->is_done());
    ASSERT_TRUE(file->is_done());
    EXPECT_EQ(ftp->error(), "not http/https: ftp://127.0.0.1/file");
    EXPECT_EQ(file->error_kind(), WebError::BadScheme);
}

// Fetches `url` in a sequence and notes the frame in which it resumes. `url` must be set before
// the component starts, as fetch() reads it then.
class Awaiter : public engine::Component {
public:
    std::string url;
    std::shared_ptr<WebRequest> request;
    // Empty until the sequence has resumed, which keeps "never resumed" apart from any frame
    // number.
    std::optional<long long> resumed_frame;
    bool succeeded = false;

    void start() override { start_sequence(fetch()); }
    engine::Sequence fetch() {
        // Kept in a member so that the test can pump the same request the sequence is waiting for.
        request = world().service<WebRequests>().get(url);
        co_await engine::wait_for(request);
        resumed_frame = static_cast<long long>(world().time().frame_count);
        succeeded = request->succeeded();
    }
};

TEST(WebRequests, ASequenceAwaitingARequestResumesInTheFrameItCompletes) {
    LocalServer server;
    test::TestWorld w;
    auto* awaiter = w->create("awaiter")->add_component<Awaiter>();
    awaiter->url = server.url("/hello");
    // Runs start(), which sends the request; the address set above is in time because adding the
    // component does not start it.
    w.frame();
    ASSERT_NE(awaiter->request, nullptr);
    ASSERT_TRUE(pump(w, *awaiter->request));
    // pump() returns right after the frame that completed the request, so the count is still that
    // frame's. A sequence resumed one frame late would not have run yet.
    const auto done_frame = static_cast<long long>(w->time().frame_count);
    ASSERT_TRUE(awaiter->resumed_frame.has_value());
    EXPECT_EQ(*awaiter->resumed_frame, done_frame);
    EXPECT_TRUE(awaiter->succeeded);
}

TEST(WebRequests, TearingDownWithTransfersInFlightAbortsThemPromptly) {
    LocalServer server;
    int callbacks = 0;
    // Declared outside the block, like the server and the counter, so that the requests can be
    // inspected after the world is gone.
    std::vector<std::shared_ptr<WebRequest>> requests;
    const auto begin = std::chrono::steady_clock::now();
    {
        test::TestWorld w;
        auto& web = w->service<WebRequests>();
        // Six transfers wait on the server, two more for their turn.
        for (int i = 0; i < 8; ++i) requests.push_back(web.get(server.url("/slow"), {}, [&](auto&) { ++callbacks; }));
        // The frames and the pause give the worker time to start the first transfers, so that the
        // teardown meets running, queued and fresh requests.
        w.frames(3);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        requests.push_back(web.get(server.url("/slow")));               // and one the worker never picked up
    }
    // Taken after the world's destruction but before the server's, so the server's own shutdown
    // does not count.
    const auto elapsed = std::chrono::steady_clock::now() - begin;
    EXPECT_LT(elapsed, std::chrono::seconds(3));  // the server would answer only after 10 s
    // Aborting must not call back: by then the objects a callback would use may be gone.
    EXPECT_EQ(callbacks, 0);
    for (auto& r : requests) {
        // Anyone still holding an aborted request sees it finished, with its own error kind, and
        // not pending for ever.
        EXPECT_TRUE(r->is_done());
        EXPECT_EQ(r->error_kind(), WebError::Aborted);
    }
}

}  // namespace
