// The four web addresses of the ad layer: the remote ad settings, the second remote
// record, the IP echo and the geolocation base (which ends with "/"). They are settings of
// the build in assets/settings/ad_links.json; a run can use another file by naming it in
// the environment variable GAME_AD_LINKS. Only http and https links are taken.
#pragma once

#include <filesystem>
#include <string>

struct AdLinks {
    std::string adSettings;
    std::string infoRecord;
    std::string ipEcho;
    std::string geoLocationBase;

    static constexpr const char* kOverrideVariable = "GAME_AD_LINKS";

    // The links of this run, read on first use: the file named by GAME_AD_LINKS when it is
    // set, else the build's settings file.
    static const AdLinks& Current();
    // Replaces the links of this run (tests point them at a local host).
    static void Set(const AdLinks& links);
    // Forgets the links, so the next Current() reads the files again.
    static void Reload();

    // Every key must be there and hold an http(s) link, and the geolocation base must end
    // with "/". A file that breaks a rule gives no links at all (each request then fails
    // on its own, and nothing leaves the machine by mistake) and `error` names the file and
    // the key.
    static bool LoadFile(const std::filesystem::path& file, AdLinks& out, std::string& error);
    // assets/settings/ad_links.json
    static std::filesystem::path DefaultFile();
};
