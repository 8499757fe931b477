// Hands outside links (privacy page, rating page) to the system's link opener, or records
// them in headless runs. The link is always the one argument of a program started
// directly, never text for a shell.
#pragma once

#include <string>
#include <vector>

namespace engine {

class LinkOpener {
public:
    static constexpr const char* kSystemOpener = "xdg-open";

    // Starts the opener on the link without waiting for it. Only http://, https:// and
    // mailto: links are handed on (in record-only mode too); the opener inherits no
    // descriptor of ours but the standard three. Returns false, and logs why, when the link
    // was refused or could not be handed on.
    static bool Open(const std::string& url);

    // Headless and offscreen runs record links instead of starting a program.
    static void SetRecordOnly(bool recordOnly);
    static std::vector<std::string> Recorded();
    static void ClearRecorded();

    // The program that receives each link (looked up on PATH); kSystemOpener by default.
    static void SetProgram(const std::string& program);
};

}  // namespace engine
