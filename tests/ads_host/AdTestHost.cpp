/*
 * Runs an HTTP server on its own thread and answers four routes from files in one folder, or with
 * a fault that the folder asks for. Each request is counted and its path stored, then the hook
 * sees the path, and then Serve picks the reply. The server's threads and the caller's thread
 * share the counters, the path list, the hook and the stop flag, so these are touched only under
 * mutex_. Destruction first frees the requests held open and then stops the server.
 */
#include "AdTestHost.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace ads_host {
namespace {

constexpr size_t kOverCap = 2 * 1024 * 1024;

// An empty file succeeds with empty text; false means the file could not be opened, and then out
// keeps its old value.
bool ReadFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

}  // namespace

AdTestHost::AdTestHost(std::filesystem::path replies)
    : replies_(std::move(replies)), server_(std::make_unique<httplib::Server>()) {
    auto route = [this](const char* pattern, std::string name, std::string file, std::string type) {
        server_->Get(pattern,
                     [this, name, file, type](const httplib::Request& req, httplib::Response& res) {
                         std::function<void(const std::string&)> hook;
                         {
                             std::lock_guard lock(mutex_);
                             ++counts_[name];
                             paths_.push_back(req.path);
                             // The hook is copied so that it runs after the lock is released;
                             // called under the lock, a hook that asks for Count or Paths would
                             // deadlock.
                             hook = hook_;
                         }
                         if (hook) hook(req.path);
                         Serve(name, file, type, &res);
                     });
    };
    // One request per connection, so that stopping never waits on an idle client.
    server_->set_keep_alive_max_count(1);
    route("/ads/settings.json", "settings", "settings.json", "application/json");
    route("/ads/info.json", "info", "info.json", "application/json");
    route("/ip", "ip", "ip.txt", "text/plain");
    route(R"(/geo/.*/json/)", "geo", "geo.json", "application/json");
    // Binding on this thread sets port_ before the listening thread starts, so Url needs no lock.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() has an effect only on a running server, so the constructor waits, ten seconds at
    // most, until listening has begun.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

AdTestHost::~AdTestHost() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    // Requests in a hang hold worker threads, and the listening thread waits for its workers
    // before it ends; without this wake-up the join below would never return.
    stopping_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string AdTestHost::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string AdTestHost::LinksJson() const {
    nlohmann::json links = {{"adSettings", Url("/ads/settings.json")},
                            {"infoRecord", Url("/ads/info.json")},
                            {"ipEcho", Url("/ip")},
                            {"geoLocationBase", Url("/geo/")}};
    return links.dump(2) + "\n";
}

int AdTestHost::Count(const std::string& route) const {
    std::lock_guard lock(mutex_);
    auto it = counts_.find(route);
    return it == counts_.end() ? 0 : it->second;
}

std::vector<std::string> AdTestHost::Paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
}

int AdTestHost::Hung() const {
    std::lock_guard lock(mutex_);
    return hung_;
}

void AdTestHost::SetRequestHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
}

// An empty result means no fault: faults.json is missing, is not valid JSON, or has no string for
// the route.
std::string AdTestHost::Fault(const std::string& route) const {
    std::string text;
    if (!ReadFile(replies_ / "faults.json", text)) return "";
    nlohmann::json faults = nlohmann::json::parse(text, nullptr, false);
    if (!faults.is_object() || !faults.contains(route) || !faults[route].is_string()) return "";
    return faults[route].get<std::string>();
}

void AdTestHost::Serve(const std::string& route, const std::string& file, const std::string& type,
                       void* response) {
    auto& res = *static_cast<httplib::Response*>(response);
    std::string fault = Fault(route);
    if (fault == "404" || fault == "500") {
        res.status = std::stoi(fault);
        res.set_content(fault == "404" ? "not here" : "server fault", "text/plain");
        return;
    }
    if (fault == "hang") {
        std::unique_lock lock(mutex_);
        ++hung_;
        // Waiting releases the mutex, so other requests are still counted and served meanwhile.
        stopping_.wait(lock, [this] { return stopped_; });
        --hung_;
        res.status = 503;
        return;
    }
    if (fault == "big") {
        res.set_content(std::string(kOverCap, ' '), type);
        return;
    }
    std::string body;
    if (!ReadFile(replies_ / file, body)) {
        res.status = 404;
        res.set_content("not here", "text/plain");
        return;
    }
    if (fault == "cut") {
        // Promises twice the body and closes the connection after half of it.
        std::string half = body.substr(0, body.size() / 2);
        // A body of 10 bytes is announced as 22 and ends after 5; the extra 2 keep the promise too
        // long even for an empty body.
        res.set_content_provider(body.size() * 2 + 2, type,
                                 [half](size_t, size_t, httplib::DataSink& sink) {
                                     sink.write(half.data(), half.size());
                                     return false;
                                 });
        return;
    }
    res.set_content(body, type);
}

}  // namespace ads_host
