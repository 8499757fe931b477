// A local stand-in for the ad layer's four web services, on 127.0.0.1 and a free port. It
// serves each reply from a file of one folder, read at each request:
//
//   GET /ads/settings.json      -> settings.json   (the remote ad settings)
//   GET /ads/info.json          -> info.json       (the second remote record)
//   GET /ip                     -> ip.txt          (the IP echo)
//   GET /geo/<address>/json/    -> geo.json        (the geolocation of any address)
//
// A missing file answers 404. faults.json in the folder can turn a route into a fault:
// {"settings": "500"} with one of "404", "500", "cut" (a body shorter than promised),
// "hang" (no reply until the host stops) and "big" (a body over the client's cap). The
// route names are "settings", "info", "ip" and "geo".
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace ads_host {

class AdTestHost {
public:
    explicit AdTestHost(std::filesystem::path replies);
    ~AdTestHost();
    AdTestHost(const AdTestHost&) = delete;
    AdTestHost& operator=(const AdTestHost&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    // The four links on this host, in the form of assets/settings/ad_links.json.
    std::string LinksJson() const;

    // Requests answered or being answered so far, by route name; every path received.
    int Count(const std::string& route) const;
    std::vector<std::string> Paths() const;
    // Requests held by a "hang" fault right now.
    int Hung() const;
    // Called with each request's path (from the host's threads).
    void SetRequestHook(std::function<void(const std::string&)> hook);

private:
    void Serve(const std::string& route, const std::string& file, const std::string& type,
               void* response);
    std::string Fault(const std::string& route) const;

    std::filesystem::path replies_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    int hung_ = 0;
    std::map<std::string, int> counts_;
    std::vector<std::string> paths_;
    std::function<void(const std::string&)> hook_;
};

}  // namespace ads_host
