/*
 * Runs an httplib server on its own thread and answers with fixed replies, errors, redirects,
 * broken bodies and stalls. A constructor registers the routes, then Start binds a free port and
 * waits for the accept loop. Handlers for "/hang" and "/drip" block on changed_, and the test
 * thread wakes them through ReleaseHung or the destructor. The fields hung_, releases_ and
 * stopping_ are shared between these threads and are touched only under mutex_.
 */
#include "tests/engine/net/TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace engine::test {
namespace {

constexpr auto kWaitLimit = std::chrono::seconds(10);

// A self-signed certificate for 127.0.0.1, which no CA bundle trusts.
struct SelfSigned {
    // Both are owned by this struct and freed in its destructor.
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;

    SelfSigned() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so a client that refuses it does so for its issuer and
        // not for its dates.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Using the subject as issuer, and signing with the certificate's own key, is what makes
        // it self-signed.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};

}  // namespace

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {
    AddRoutes();
    Start();
}

TestServer::TestServer(Tls) : scheme_("https") {
    // May go out of scope after the constructor: OpenSSL counts references, and the server's TLS
    // context holds its own to the certificate and key.
    SelfSigned certificate;
    server_ = std::make_unique<httplib::SSLServer>(certificate.cert, certificate.key);
    server_->Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kEchoText, "text/plain");
    });
    Start();
}

TestServer::~TestServer() {
    {
        // The flag changes under the lock, so a handler that has just tested it and is about to
        // sleep cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Held handlers must be woken before the join, because the listening thread does not end while
    // a handler is still blocked.
    changed_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

void TestServer::Start() {
    // Binding happens on the caller's thread, so port_ is set before the server thread starts and
    // Url is usable once the constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works once the accept loop runs.
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TestServer::Url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

bool TestServer::WaitForHungRequests(int count) {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex while sleeping, which lets "/hang" handlers count themselves.
    // Returns false if the count is not reached in time.
    return changed_.wait_for(lock, kWaitLimit, [&] { return hung_ >= count; });
}

void TestServer::ReleaseHung() {
    {
        std::lock_guard lock(mutex_);
        // A counter and not a flag, so that a release frees only requests already held. A request
        // that arrived at 0 leaves when this becomes 1; one arriving afterwards remembers 1 and
        // waits for 2.
        ++releases_;
        // Reset here and not by the handlers, so released requests stop counting at once, even
        // before their threads wake.
        hung_ = 0;
    }
    changed_.notify_all();
}

void TestServer::AddRoutes() {
    using httplib::Request;
    using httplib::Response;
    server_->Get("/json", [](const Request&, Response& res) {
        res.set_content(kSettingsJson, "application/json");
    });
    server_->Get("/text",
                 [](const Request&, Response& res) { res.set_content(kEchoText, "text/plain"); });
    server_->Get("/missing", [](const Request&, Response& res) {
        res.status = 404;
        res.set_content("no such record", "text/plain");
    });
    server_->Get("/broken", [](const Request&, Response& res) { res.status = 500; });
    // Redirects to itself, so only the client's redirect limit ends the chain.
    server_->Get("/loop", [](const Request&, Response& res) { res.set_redirect("/loop"); });
    // "/hop/N" takes N redirects to reach its body.
    server_->Get(R"(/hop/(\d+))", [](const Request& req, Response& res) {
        // "/hop/2" redirects to "/hop/1", then to "/hop/0", which sends the body: two redirects,
        // three requests.
        int left = std::stoi(req.matches[1]);
        if (left == 0) {
            res.set_content("arrived", "text/plain");
        } else {
            res.set_redirect("/hop/" + std::to_string(left - 1));
        }
    });
    server_->Get("/to-file",
                 [](const Request&, Response& res) { res.set_redirect("file:///etc/passwd"); });
    // Promises 100 bytes, sends a few, then closes the connection.
    server_->Get("/partial", [](const Request&, Response& res) {
        // The declared length is what lets the client notice the loss; returning false ends the
        // body early.
        res.set_content_provider(100, "application/json",
                                 [](size_t, size_t, httplib::DataSink& sink) {
                                     sink.write(kPartialBody, std::strlen(kPartialBody));
                                     return false;
                                 });
    });
    server_->Get(R"(/big/(\d+))", [](const Request& req, Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    // Sends one byte of a long body every 1.5 s until the server stops.
    server_->Get("/drip", [this](const Request&, Response& res) {
        res.set_content_provider(1000, "text/plain",
                                 [this](size_t, size_t, httplib::DataSink& sink) {
                                     std::unique_lock lock(mutex_);
                                     // Waits on the condition instead of sleeping, so shutdown
                                     // need not sit out the 1.5 s. The predicate ignores wake-ups
                                     // meant for "/hang".
                                     if (changed_.wait_for(lock, std::chrono::milliseconds(1500),
                                                           [&] { return stopping_; }))
                                         return false;
                                     // Unlocked before writing, so a slow socket does not block
                                     // other users of the mutex.
                                     lock.unlock();
                                     return sink.write("x", 1);
                                 });
    });
    // Holds the reply until the test releases it or the server stops.
    server_->Get("/hang", [this](const Request&, Response& res) {
        std::unique_lock lock(mutex_);
        int release = releases_;
        ++hung_;
        // Wakes WaitForHungRequests, which sleeps on the same condition.
        changed_.notify_all();
        changed_.wait(lock, [&] { return stopping_ || releases_ != release; });
        res.set_content("late", "text/plain");
    });
}

// Binding to port 0 makes the system pick a free port, and getsockname reads back which one. The
// socket is closed without ever listening, so a connection to that port is refused.
int ClosedPort() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    close(sock);
    return ntohs(address.sin_port);
}

}  // namespace engine::test
