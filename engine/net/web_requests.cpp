/*
 * Runs GET requests on one worker thread and hands their results to the main thread. get() checks
 * the address and queues a job in pending; the worker moves it to waiting, then into an active
 * libcurl transfer, turns the end into an Outcome and puts that in finished. deliver(), hooked to
 * the Input phase, copies each outcome into its WebRequest and runs the callback. One mutex guards
 * pending, finished and stopping; waiting and active belong to the worker. The worker only reads a
 * request's address, so request fields need no lock.
 */
#include "engine/net/web_requests.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/core/log.h"
#include "engine/net/picture_decode.h"

namespace engine {

namespace {

// Transfers running at once; the others wait in the worker's queue, not in libcurl's, whose clock
// would count the wait against their timeouts.
constexpr std::size_t max_transfers = 6;

// A result on its way to the main thread. The worker fills this instead of the WebRequest, which
// game code may be reading meanwhile.
struct Outcome {
    WebError kind = WebError::None;
    int status = 0;
    std::string body;
    std::string error;
    SpriteRef picture;
};

// Holds a shared reference, so the request stays alive until delivery even if the caller dropped
// its own.
struct Job {
    std::shared_ptr<WebRequest> request;
    WebCallback on_done;
    RequestOptions options;
};

struct Finished {
    Job job;
    Outcome outcome;
};

// One running transfer. libcurl keeps raw pointers to this object and to errbuf, so it is held by
// unique_ptr: its address must not change when the active list grows or shifts, and it must
// outlive its easy handle.
struct Active {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    bool over_cap = false;
    char errbuf[CURL_ERROR_SIZE] = {};
};

// curl_global_init must run once before other libcurl use; the once_flag covers several services
// being created.
void global_init() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Outcome fail(WebError kind, std::string detail, int status = 0) {
    Outcome o;
    o.kind = kind;
    o.status = status;
    o.error = std::string(to_string(kind));
    if (!detail.empty()) o.error += ": " + detail;
    return o;
}

// Rejects bad addresses before anything touches the network.
bool check_url(const std::string& url, Outcome& out) {
    CURLU* u = curl_url();
    if (!u) {
        out = fail(WebError::Transfer, "out of memory");
        return false;
    }
    bool ok = true;
    CURLUcode rc = curl_url_set(u, CURLUPART_URL, url.c_str(), 0);
    if (rc == CURLUE_UNSUPPORTED_SCHEME) {
        out = fail(WebError::BadScheme, url);
        ok = false;
    } else if (rc != CURLUE_OK) {
        out = fail(WebError::BadUrl, std::string(curl_url_strerror(rc)) + ": " + url);
        ok = false;
    } else {
        char* scheme = nullptr;
        std::string s;
        // Flags of 0 refuse schemes libcurl does not know, but a known one such as ftp parses
        // fine, so the scheme is compared here as well.
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) s = scheme;
        curl_free(scheme);
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s != "http" && s != "https") {
            out = fail(WebError::BadScheme, url);
            ok = false;
        }
    }
    curl_url_cleanup(u);
    return ok;
}

// libcurl may call this many times per body. A chunk is taken whole or not at all: with a cap of
// 65536 and 60000 bytes held, 5536 more still fit, while 6000 more end the transfer.
std::size_t on_write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* a = static_cast<Active*>(user);
    const std::size_t n = size * count;
    if (a->body.size() + n > a->job.options.max_body_bytes) {
        a->over_cap = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    a->body.append(data, n);
    return n;
}

Outcome outcome_of(Active& a, CURLcode code) {
    long status = 0;
    curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &status);
    const int http = static_cast<int>(status);
    // errbuf stays empty unless libcurl had something specific to say; the general text for the
    // code fills in then.
    std::string detail = a.errbuf[0] ? std::string(a.errbuf) : std::string(curl_easy_strerror(code));
    const std::string cap = "body over " + std::to_string(a.job.options.max_body_bytes) + " bytes";

    if (code == CURLE_OK) {
        // libcurl reports CURLE_OK for any complete response, so a 404 arrives here. It fails with
        // the text "http 404" but keeps its body for the caller to read.
        if (http < 200 || http > 299) {
            Outcome o = fail(WebError::HttpStatus, "", http);
            o.error = "http " + std::to_string(http);
            o.body = std::move(a.body);
            return o;
        }
        Outcome o;
        o.status = http;
        o.body = std::move(a.body);
        return o;
    }
    // A length announced up front over the cap gives CURLE_FILESIZE_EXCEEDED; a body that grows
    // past it gives a write error, which over_cap tells apart from other write errors.
    if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && a.over_cap))
        return fail(WebError::TooLarge, cap, http);
    switch (code) {
        case CURLE_COULDNT_CONNECT: return fail(WebError::Refused, detail, http);
        case CURLE_COULDNT_RESOLVE_HOST: return fail(WebError::HostNotFound, detail, http);
        case CURLE_OPERATION_TIMEDOUT: return fail(WebError::TimedOut, detail, http);
        case CURLE_UNSUPPORTED_PROTOCOL: return fail(WebError::BadScheme, detail, http);
        case CURLE_URL_MALFORMAT: return fail(WebError::BadUrl, detail, http);
        default: return fail(WebError::Transfer, detail, http);
    }
}

}  // namespace

struct WebRequests::Impl {
    // Main thread only, from deliver() or the destructor. Ends by setting done_, which is what
    // makes the other fields meaningful to readers.
    static void apply(WebRequest& r, Outcome&& o) {
        r.status_ = o.status;
        r.body_ = std::move(o.body);
        r.error_kind_ = o.kind;
        r.error_ = std::move(o.error);
        r.picture_ = std::move(o.picture);
        r.done_ = true;
    }

    std::mutex mutex;
    std::vector<Job> pending;          // guarded by mutex
    std::vector<Finished> finished;    // guarded by mutex
    bool stopping = false;             // guarded by mutex
    std::vector<Job> aborted;          // written by the worker only after it has stopped
    // Driven by the worker alone while it runs; other threads may only call curl_multi_wakeup on
    // it. Null when creation failed, and then no worker exists.
    CURLM* multi = nullptr;
    std::deque<Job> waiting;                      // worker only: their turn has not come
    std::vector<std::unique_ptr<Active>> active;  // worker only
    std::thread worker;

    // Worker only. Hands the job to a new easy handle and adds it to multi; if no handle can be
    // made, the job goes straight to finished so that its request still completes.
    void start(Job job) {
        auto a = std::make_unique<Active>();
        a->job = std::move(job);
        const RequestOptions& opt = a->job.options;
        CURL* e = curl_easy_init();
        if (!e) {
            std::lock_guard lock(mutex);
            finished.push_back({std::move(a->job), fail(WebError::Transfer, "could not create a transfer")});
            return;
        }
        a->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, a->job.request->url().c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, opt.max_redirects);
        // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // The star matches every host, so proxy settings in the environment have no effect.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(opt.connect_timeout.count()));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(opt.total_timeout.count()));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opt.max_body_bytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, on_write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, a.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a->errbuf);
        curl_easy_setopt(e, CURLOPT_PRIVATE, a.get());
        curl_multi_add_handle(multi, e);
        active.push_back(std::move(a));
    }

    void harvest() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            // The handle and result are copied out first, because msg is no longer valid once the
            // handle is removed from multi.
            CURL* e = msg->easy_handle;
            const CURLcode code = msg->data.result;
            auto it = std::find_if(active.begin(), active.end(), [e](const auto& a) { return a->easy == e; });
            if (it == active.end()) continue;
            Active& a = **it;
            Outcome o = outcome_of(a, code);
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
            a.easy = nullptr;
            // Decoding happens before the lock is taken, so a large picture delays other transfers
            // but not the main thread.
            if (o.kind == WebError::None && a.job.options.decode_picture) {
                PictureLimits limits;
                limits.max_side = a.job.options.max_picture_side;
                limits.fit_side = a.job.options.fit_picture_side;
                DecodedPicture p = decode_picture(
                    std::span(reinterpret_cast<const std::uint8_t*>(o.body.data()), o.body.size()), limits);
                const int status = o.status;
                if (p.ok()) {
                    o.body.clear();
                    o.picture = std::move(p.sprite);
                } else {
                    // The undecodable body is dropped, while the HTTP status, for example 200, is
                    // kept.
                    o = fail(WebError::NotAPicture, p.error, status);
                }
            }
            {
                std::lock_guard lock(mutex);
                finished.push_back({std::move(a.job), std::move(o)});
            }
            // Frees the slot that start_waiting() fills next; `a` must not be used after this.
            active.erase(it);
        }
    }

    // Starts waiting transfers, in order, while fewer than the most run: each one's timeouts count
    // from here.
    void start_waiting() {
        // With ten jobs queued and none running, six start and four stay; each finished transfer
        // lets the next one in.
        while (active.size() < max_transfers && !waiting.empty()) {
            Job job = std::move(waiting.front());
            waiting.pop_front();
            start(std::move(job));
        }
    }

    // The worker's loop. Each round takes new jobs, fills free slots, moves data, collects
    // finished transfers and then sleeps until there is activity, a wakeup or a second has passed.
    void run() {
        for (;;) {
            std::vector<Job> incoming;
            {
                std::lock_guard lock(mutex);
                // Leaving before the swap keeps jobs in pending, where the destructor aborts them.
                if (stopping) break;
                incoming.swap(pending);
            }
            for (auto& j : incoming) waiting.push_back(std::move(j));
            start_waiting();
            int running = 0;
            curl_multi_perform(multi, &running);
            harvest();
            // Those started now are driven by libcurl's own timer, which ends the poll at once.
            start_waiting();
            // A wakeup sent before this call still ends it at once.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Each easy handle is removed from multi before cleanup, and unfinished jobs are kept for
        // the destructor, which marks them Aborted on the main thread.
        for (auto& a : active) {
            curl_multi_remove_handle(multi, a->easy);
            curl_easy_cleanup(a->easy);
            aborted.push_back(std::move(a->job));
        }
        active.clear();
        for (auto& j : waiting) aborted.push_back(std::move(j));
        waiting.clear();
    }
};

WebRequests::WebRequests(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    global_init();
    impl_->multi = curl_multi_init();
    // A few connections at a time, as many as transfers: each one may hold a body up to its cap.
    if (impl_->multi)
        curl_multi_setopt(impl_->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(max_transfers));
    if (impl_->multi)
        impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
    else
        log_error("web requests: could not create the transfer engine; every request will fail");
    // Hooked even without a worker, since rejected and already answered requests are delivered
    // this way too.
    hook_id_ = world_.add_phase_hook(FramePhase::Input, [this] { deliver(); });
}

// The order matters: unhook delivery, tell the worker to stop, wake it from its poll, join it.
// Only after the join can the lists be read without the lock. Results already finished are still
// applied as they are; the rest become Aborted.
WebRequests::~WebRequests() {
    world_.remove_phase_hook(hook_id_);
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    // No callbacks now: their owners may already be gone.
    for (auto& f : impl_->finished) Impl::apply(*f.job.request, std::move(f.outcome));
    auto abort = [](Job& j) { Impl::apply(*j.request, fail(WebError::Aborted, "shutting down")); };
    for (auto& j : impl_->pending) abort(j);
    for (auto& j : impl_->aborted) abort(j);
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

// Main thread only, as in_flight_ is not locked. A rejected address takes the same route through
// finished as a real result, so the caller sees the failure at a delivery and not in here.
std::shared_ptr<WebRequest> WebRequests::get(std::string url, RequestOptions options, WebCallback on_done) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    ++in_flight_;
    Job job{request, std::move(on_done), options};
    Outcome rejected;
    const bool valid = check_url(request->url(), rejected);
    if (valid && !impl_->multi) rejected = fail(WebError::Transfer, "no transfer engine");
    {
        std::lock_guard lock(impl_->mutex);
        if (valid && impl_->multi)
            impl_->pending.push_back(std::move(job));
        else
            impl_->finished.push_back({std::move(job), std::move(rejected)});
    }
    if (valid && impl_->multi) curl_multi_wakeup(impl_->multi);
    return request;
}

// Goes directly to finished, so it needs neither the worker nor a wakeup.
std::shared_ptr<WebRequest> WebRequests::answered(std::string url, std::string body, SpriteRef picture,
                                                 WebCallback on_done) {
    auto request = std::make_shared<WebRequest>(std::move(url));
    ++in_flight_;
    Outcome o;
    o.status = 200;
    o.body = std::move(body);
    o.picture = std::move(picture);
    std::lock_guard lock(impl_->mutex);
    impl_->finished.push_back({Job{request, std::move(on_done), {}}, std::move(o)});
    return request;
}

void WebRequests::deliver() {
    std::vector<Finished> batch;
    {
        std::lock_guard lock(impl_->mutex);
        // Swapped out so that callbacks run without the lock: they may call get() or answered(),
        // whose results then wait for the next delivery.
        batch.swap(impl_->finished);
    }
    for (auto& f : batch) {
        WebRequest& r = *f.job.request;
        Impl::apply(r, std::move(f.outcome));
        // Lowered before the callback, which therefore no longer sees its own request counted in
        // in_flight().
        --in_flight_;
        if (!r.succeeded()) log_error("web request failed: GET " + r.url() + ": " + r.error());
        if (f.job.on_done) f.job.on_done(r);
    }
}

}  // namespace engine
