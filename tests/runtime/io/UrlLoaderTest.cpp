/*
 * Runs UrlLoader against a local HTTP server and checks which events it sends, in which order, and
 * what it holds afterwards. The fixture's server notes some requests in m_seen, while a Recorder
 * turns the loader's events into short strings that can be compared as one list. answerTo() ties
 * these together: it starts a load, runs the runtime until two events have come and returns the
 * list. Tests that close, reload or inspect a loader set up their own run.
 */
#include "runtime/io/UrlLoader.h"

#include "IoFixtures.h"
#include "runtime/events/IOErrorEvent.h"
#include "runtime/events/StatusEvent.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace rt;

namespace {

// Records what a loader sent, in order: "httpStatus 200", "complete", "ioError <text>".
struct Recorder {
    std::vector<std::string> events;

    // The listeners keep a pointer to this recorder, so it must stay in place for as long as the
    // loader can send events.
    void listenTo(UrlLoader& loader) {
        loader.addEventListener(StatusEvent::HTTP_STATUS, [this](Event& e) {
            events.push_back("httpStatus " + std::to_string(static_cast<StatusEvent&>(e).status));
        });
        loader.addEventListener(Event::COMPLETE, [this](Event&) { events.push_back("complete"); });
        loader.addEventListener(IOErrorEvent::IO_ERROR, [this](Event& e) {
            events.push_back("ioError " + static_cast<IOErrorEvent&>(e).text);
        });
    }
    // A load that is not closed ends in two events, the status and then either complete or an
    // error, so two entries mean it is over.
    bool finished() const { return events.size() >= 2; }
};

// What the server saw of the last request.
struct Seen {
    std::mutex mutex;
    std::string method, body, contentType;
    std::multimap<std::string, std::string> params;

    void record(const httplib::Request& request) {
        // Handlers run on the server's threads while the test reads from its own, so both sides
        // take the mutex.
        std::lock_guard lock(mutex);
        method = request.method;
        body = request.body;
        contentType = request.get_header_value("Content-Type");
        // Copied as a range, so that the params end up in a plain multimap that tests can compare
        // with a literal, whichever container the server library uses.
        params = {request.params.begin(), request.params.end()};
    }
};

class UrlLoaderTest : public ::testing::Test {
protected:
    void routes(httplib::Server& server) {
        // It answers with a fixed text; what it received goes to m_seen instead. The letters
        // outside ASCII show whether the UTF-8 bytes arrive whole.
        auto echo = [this](const httplib::Request& request, httplib::Response& response) {
            m_seen.record(request);
            response.set_content("Grüße aus der Küche", "text/plain; charset=utf-8");
        };
        server.Get("/hello", echo);
        server.Post("/form", echo);
        server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
        server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'b'), "text/plain");
        });
        server.Get("/moved",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
        server.Get("/loop",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
        server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("ftp://127.0.0.1/file");
        });
    }

    // Loads the request in a fresh run and waits for its answer.
    std::vector<std::string> answerTo(const UrlRequest& request, std::string* data = nullptr) {
        // Declared first and so destroyed last: the loader is made and torn down while the runtime
        // exists.
        HeadlessRuntime run;
        UrlLoader loader;
        Recorder recorder;
        recorder.listenTo(loader);
        loader.load(request);
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        // After a timeout the events so far are returned, and the caller's comparison shows what
        // was missing.
        EXPECT_TRUE(iotest::runUntil(run, [&] { return recorder.finished(); })) << request.url;
        if (data) *data = loader.data();
        return recorder.events;
    }

    // Must stay above m_server: the server's handlers write to it, so it has to be built before
    // the server and destroyed after it.
    Seen m_seen;
    iotest::TestServer m_server{[this](httplib::Server& server) { routes(server); }};
};

TEST_F(UrlLoaderTest, GetAnswersTextWithTheStatusFirst) {
    UrlRequest request;
    request.url = m_server.url("/hello");
    request.form = {{"q", "a b&c=d"}, {"lang", "de"}};
    std::string data;
    EXPECT_EQ(answerTo(request, &data), (std::vector<std::string>{"httpStatus 200", "complete"}));
    EXPECT_EQ(data, "Grüße aus der Küche");
    std::lock_guard lock(m_seen.mutex);
    EXPECT_EQ(m_seen.method, "GET");
    EXPECT_EQ(m_seen.params, (std::multimap<std::string, std::string>{{"q", "a b&c=d"}, {"lang", "de"}}));
}

TEST_F(UrlLoaderTest, FormPostFieldsArrivePercentDecoded) {
    UrlRequest request;
    request.url = m_server.url("/form");
    request.method = UrlRequest::Method::Post;
    request.form = {{"name", "Zoë & co"}, {"sum", "1+1=2"}, {"path", "/a?b#c"}, {"empty", ""}};
    EXPECT_EQ(answerTo(request), (std::vector<std::string>{"httpStatus 200", "complete"}));
    std::lock_guard lock(m_seen.mutex);
    EXPECT_EQ(m_seen.method, "POST");
    EXPECT_EQ(m_seen.contentType, "application/x-www-form-urlencoded");
    // The raw body keeps the order of the form and writes a space as %20; ë is two UTF-8 bytes,
    // hence %C3%AB. The params checked next show that the server decodes it back to the same
    // values.
    EXPECT_EQ(m_seen.body, "name=Zo%C3%AB%20%26%20co&sum=1%2B1%3D2&path=%2Fa%3Fb%23c&empty=");
    EXPECT_EQ(m_seen.params, (std::multimap<std::string, std::string>{
                                 {"name", "Zoë & co"}, {"sum", "1+1=2"}, {"path", "/a?b#c"}, {"empty", ""}}));
}

TEST_F(UrlLoaderTest, RedirectsAreFollowed) {
    UrlRequest request;
    request.url = m_server.url("/moved");
    std::string data;
    // Only the final answer is reported: the redirect's own status causes no event.
    EXPECT_EQ(answerTo(request, &data), (std::vector<std::string>{"httpStatus 200", "complete"}));
    EXPECT_EQ(data, "Grüße aus der Küche");
}

TEST_F(UrlLoaderTest, FailuresAreIoErrorsThatSayWhatFailed) {
    // Lives through the whole loop, so that its case meets a port that gives no answer rather than
    // one that refuses the connection.
    iotest::SilentPort silent;
    // Status 0 means that no HTTP answer came: the connection was refused, timed out or had a
    // scheme that is not allowed. When a redirect cannot be followed, the status is the 302 that
    // asked for it.
    struct Case {
        std::string url;
        std::string status;
        std::string error;
        // 8 MiB unless a case sets its own limit. The /big route sends 5000 bytes against a limit
        // of 1000, so it ends in an error although its status is 200.
        size_t maxAnswerBytes = 8u << 20;
    } cases[] = {
        {m_server.url("/missing"), "httpStatus 404", "ioError HTTP status 404"},
        {m_server.url("/broken"), "httpStatus 500", "ioError HTTP status 500"},
        {m_server.url("/big"), "httpStatus 200", "ioError answer too large", 1000},
        {m_server.url("/loop"), "httpStatus 302", "ioError too many redirects"},
        {m_server.url("/to-ftp"), "httpStatus 302", "ioError scheme not allowed"},
        {"http://127.0.0.1:" + std::to_string(iotest::closedPort()) + "/", "httpStatus 0",
         "ioError connection refused"},
        {"http://127.0.0.1:" + std::to_string(silent.port()) + "/", "httpStatus 0", "ioError timeout"},
        {"ftp://127.0.0.1/file", "httpStatus 0", "ioError scheme not allowed"},
        {"file:///etc/passwd", "httpStatus 0", "ioError scheme not allowed"},
    };
    for (const auto& c : cases) {
        UrlRequest request;
        request.url = c.url;
        // Keeps the silent port's case short; the other cases run under the same limit.
        request.totalTimeoutMs = 300;
        request.maxAnswerBytes = c.maxAnswerBytes;
        EXPECT_EQ(answerTo(request), (std::vector<std::string>{c.status, c.error})) << c.url;
    }
}

TEST_F(UrlLoaderTest, NotFoundKeepsTheAnswerTextAndStatus) {
    HeadlessRuntime run;
    UrlLoader loader;
    Recorder recorder;
    recorder.listenTo(loader);
    int errorId = -1;
    loader.addEventListener(IOErrorEvent::IO_ERROR, [&](Event& e) { errorId = static_cast<IOErrorEvent&>(e).errorID; });
    UrlRequest request;
    request.url = m_server.url("/missing");
    loader.load(request);
    ASSERT_TRUE(iotest::runUntil(run, [&] { return recorder.finished(); }));
    // An error status does not discard the answer: status and text stay readable on the loader,
    // and the event's errorID carries the HTTP status.
    EXPECT_EQ(loader.status(), 404);
    EXPECT_EQ(loader.data(), "no such page");
    EXPECT_EQ(errorId, 404);
}

TEST_F(UrlLoaderTest, CloseStopsEveryLaterEvent) {
    HeadlessRuntime run;
    iotest::SilentPort silent;
    UrlLoader inFlight, answered, closedByListener;
    Recorder inFlightEvents, answeredEvents, listenerEvents;
    inFlightEvents.listenTo(inFlight);
    answeredEvents.listenTo(answered);
    listenerEvents.listenTo(closedByListener);
    // Closes the loader from inside its own first event, so the complete event that would follow
    // must not come.
    closedByListener.addEventListener(StatusEvent::HTTP_STATUS, [&](Event&) { closedByListener.close(); });

    UrlRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    inFlight.load(request);
    // The same request object is changed between loads, so the test relies on load() having taken
    // what it needs by the time it returns.
    request.url = m_server.url("/hello");
    answered.load(request);
    closedByListener.load(request);
    HttpClient& client = HttpClient::current();
    EXPECT_EQ(client.active(), 3u);

    // Cancelled while it waits: the transfer is dropped at once.
    inFlight.close();
    EXPECT_EQ(client.active(), 2u);
    EXPECT_FALSE(inFlight.loading());
    // Answered but not yet delivered (the runtime has not moved): the posted answer finds the loader closed.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polling the client by hand moves the two remaining transfers on while the runtime's frames
    // stand still. The deadline keeps a hanging transfer from blocking the test.
    while (client.active() > 0 && std::chrono::steady_clock::now() < deadline)
        client.poll(10);
    ASSERT_EQ(client.active(), 0u);
    answered.close();
    // Gives the posted answers their chance to arrive: the loader closed above gets nothing, and
    // the other one gets its status and closes itself.
    run.advanceFrames(3);

    EXPECT_TRUE(inFlightEvents.events.empty());
    EXPECT_TRUE(answeredEvents.events.empty());
    // Closed by a listener of the status: the status came, the answer did not.
    EXPECT_EQ(listenerEvents.events, std::vector<std::string>{"httpStatus 200"});
}

TEST_F(UrlLoaderTest, ALoaderCanLoadAgainFromItsOwnListener) {
    HeadlessRuntime run;
    UrlLoader loader;
    std::vector<std::string> answers;
    UrlRequest second;
    // This address ends in an error on purpose: a success would send COMPLETE again and start yet
    // another load from the listener.
    second.url = m_server.url("/missing");
    loader.addEventListener(Event::COMPLETE, [&](Event&) {
        // Read before load() is called again, while the loader still holds the first answer.
        answers.push_back("complete " + loader.data());
        loader.load(second);
    });
    loader.addEventListener(IOErrorEvent::IO_ERROR, [&](Event&) { answers.push_back("error " + loader.data()); });
    UrlRequest first;
    first.url = m_server.url("/hello");
    loader.load(first);
    ASSERT_TRUE(iotest::runUntil(run, [&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"complete Grüße aus der Küche", "error no such page"}));
}

} // namespace
