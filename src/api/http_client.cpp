#include "api/http_client.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace velta::api {

namespace {

// The first connection may be made on any thread, so the once_flag lets one caller run the global
// set-up while others wait for it to finish.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    QByteArray received;
    qsizetype limit = 0;  // the most that is kept: the bound and one byte more
    bool overLimit = false;
};

// Keeps the answer up to its bound and one byte more; past that the transfer ends (a short
// write makes libcurl give up and drop the connection), so an endless answer costs no more memory
// than the bound.
size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const auto n = static_cast<qsizetype>(size * count);
    const qsizetype room = t->limit - t->received.size();
    if (n > room) {
        t->received.append(data, room);
        t->overLimit = true;
        return 0;
    }
    t->received.append(data, n);
    return size * count;
}

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

HttpConnection::HttpConnection() {
    initCurlOnce();
    curl_ = curl_easy_init();
}

HttpConnection::~HttpConnection() {
    if (curl_) {
        curl_easy_cleanup(static_cast<CURL*>(curl_));
    }
}

HttpAnswer executarHttp(const HttpRequest& request) {
    HttpConnection connection;
    return connection.executar(request);
}

HttpAnswer HttpConnection::executar(const HttpRequest& request) {
    HttpAnswer answer;
    if (!curl_) {
        answer.failure = QStringLiteral("libcurl could not be started");
        return answer;
    }
    auto* c = static_cast<CURL*>(curl_);
    // The options of this exchange point into this frame: they go when it ends. The open
    // connection stays for the next exchange.
    struct Reset {
        CURL* c;
        ~Reset() { curl_easy_reset(c); }
    } reset{c};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Transfer transfer;
    const int timeoutMs = request.readTimeoutMs > 0 ? request.readTimeoutMs : 120000;
    transfer.limit = (request.maxAnswerBytes > 0 ? request.maxAnswerBytes : qsizetype(1) << 20) + 1;

    const QByteArray url = request.url.toUtf8();
    const QByteArray proxy = request.proxyHost.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const QByteArray password = request.password.toUtf8();

    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // The configured endpoint is the proxy; the request line carries the absolute URL. The
    // environment's proxy settings never decide where the request goes.
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(c, CURLOPT_PROXYPORT, static_cast<long>(request.proxyPort));
    curl_easy_setopt(c, CURLOPT_NOPROXY, "");
    curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // The time-out bounds the whole exchange, however the server spaces its bytes.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    auto addHeader = [&](const char* h) { headers.reset(curl_slist_append(headers.release(), h)); };
    addHeader("Content-Type: application/json");
    addHeader("Expect:");  // no "100-continue" round trip before the body
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    if (request.method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.method == "POST") {
            curl_easy_setopt(c, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.constData());
        }
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
    }

    const CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK && !transfer.overLimit) {
        answer.outcome = HttpAnswer::Outcome::Failed;
        if (rc == CURLE_OPERATION_TIMEDOUT) {
            answer.failure = QStringLiteral("Read timed out (%1 ms)").arg(timeoutMs);
        } else {
            answer.failure = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
        }
        return answer;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    answer.status = static_cast<int>(status);
    answer.body = transfer.received;
    answer.outcome =
        status >= 200 && status < 300 ? HttpAnswer::Outcome::Answered : HttpAnswer::Outcome::HttpError;
    return answer;
}

}  // namespace velta::api
