/*
 * Carries one request from its job to a completion. The constructor configures the easy handle and
 * registers `this` with curl, whose callbacks then fill the body, the status line and the
 * over-limit flag while the transfer runs. Finish reads that gathered state together with curl's
 * code to choose the result. A failed setup leaves its completion in setupFailure_ instead, and
 * the caller has to look there before running the handle.
 */
#include "engine/net/CurlTransfer_internal.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine::net {

CurlTransfer::CurlTransfer(HttpJob job, const std::atomic<bool>& stopping)
    : job_(std::move(job)), stopping_(stopping) {
    Configure();
}

CurlTransfer::~CurlTransfer() {
    // Cleanup runs before the members go, so the error buffer and callback target curl points at
    // still exist. A handle added to a multi handle must be removed from it first.
    if (easy_) curl_easy_cleanup(easy_);
}

bool CurlTransfer::CancelRequested() const {
    return stopping_.load() || (job_.cancel && job_.cancel->load());
}

void CurlTransfer::Configure() {
    easy_ = curl_easy_init();
    if (!easy_) {
        setupFailure_ = Completion(HttpResult::ConnectionError, "Could not create a transfer");
        return;
    }
    CURLcode code = CURLE_OK;
    // The first failing option sticks: later calls are skipped, so `code` still names the original
    // error when it is checked at the end.
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
    };
    set(CURLOPT_ERRORBUFFER, errorBuffer_);
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_URL, job_.url.c_str());
    // Worker threads must not get signals from name lookups.
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A remote server must not be able to send us to a local file.
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    // `timeout` ends up at least 1, which keeps the bounds of the low-speed clamp in order. With
    // timeoutSeconds 3 and lowSpeedSeconds 5, the low-speed time becomes 3.
    long timeout = job_.options.timeoutSeconds > 0 ? job_.options.timeoutSeconds
                                                   : HttpOptions::kDefaultTimeoutSeconds;
    set(CURLOPT_TIMEOUT, timeout);
    set(CURLOPT_CONNECTTIMEOUT, timeout);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, std::clamp(job_.options.lowSpeedSeconds, 1L, timeout));
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &CurlTransfer::OnProgress);
    set(CURLOPT_XFERINFODATA, this);
    if (code != CURLE_OK) {
        setupFailure_ = Completion(HttpResult::ConnectionError, curl_easy_strerror(code));
    }
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    // Tested before appending, so body_ never exceeds the limit and a body of exactly that size
    // passes: with a limit of 100 and 90 held, 10 more fit, 11 stop the transfer.
    if (transfer->body_.size() + bytes > transfer->job_.options.maxBodyBytes) {
        transfer->overLimit_ = true;
        return 0;  // anything but `bytes` stops the transfer
    }
    transfer->body_.append(data, bytes);
    return bytes;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    // The data has no terminating null, so the length must bound the view.
    std::string_view line(data, bytes);
    // Every reply of a redirect chain starts with its status line; the last one counts.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.remove_suffix(1);
        transfer->statusLine_ = line;
    }
    return bytes;
}

int CurlTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Non-zero makes curl end with CURLE_ABORTED_BY_CALLBACK, which Finish turns into the
    // cancelled text.
    return static_cast<CurlTransfer*>(self)->CancelRequested() ? 1 : 0;
}

HttpCompletion CurlTransfer::Completion(HttpResult result, std::string error) {
    HttpCompletion completion;
    completion.request = job_.request;
    completion.result = result;
    completion.error = std::move(error);
    // Empties body_, so a transfer can give its body to one completion only.
    completion.body = std::move(body_);
    if (easy_) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &completion.status);
    return completion;
}

HttpCompletion CurlTransfer::Finish(CURLcode code) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    std::string curlText = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(code);

    if (code == CURLE_ABORTED_BY_CALLBACK && CancelRequested())
        return Completion(HttpResult::ConnectionError, kCancelledText);
    // An error status wins over whatever happened to its body afterwards.
    if (status >= 400) {
        std::string text = statusLine_.empty() ? "HTTP " + std::to_string(status) : statusLine_;
        return Completion(HttpResult::ProtocolError, std::move(text));
    }
    // Stopping in OnBody makes curl report a write error, which the switch below would map to
    // ConnectionError, so the flag is tested first.
    if (overLimit_) {
        return Completion(
            HttpResult::DataProcessingError,
            "Response body is larger than " + std::to_string(job_.options.maxBodyBytes) + " bytes");
    }
    switch (code) {
        case CURLE_OK:
            return Completion(HttpResult::Success, "");
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING:
            return Completion(HttpResult::DataProcessingError, std::move(curlText));
        case CURLE_RECV_ERROR:
            // Cut off after the reply began: the body is damaged, the link worked.
            if (status > 0) return Completion(HttpResult::DataProcessingError, std::move(curlText));
            return Completion(HttpResult::ConnectionError, std::move(curlText));
        case CURLE_TOO_MANY_REDIRECTS:
            return Completion(HttpResult::ProtocolError, std::move(curlText));
        default:
            return Completion(HttpResult::ConnectionError, std::move(curlText));
    }
}

}  // namespace engine::net
