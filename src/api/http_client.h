#pragma once
// The HTTP client of the production API client (libcurl). It connects to the configured
// endpoint as a proxy and sends the absolute request URL, with basic authentication and the
// content type "application/json". An exchange touches neither Qt's event loop nor the database,
// so it may run on any thread.
//
// An HttpConnection keeps the connection to the endpoint open between exchanges (HTTP keep-alive),
// so a run of requests to one endpoint pays for one TCP connection; a connection the server closed
// meanwhile is opened again. One exchange at a time per HttpConnection (any thread).

#include <QByteArray>
#include <QString>

namespace velta::api {

struct HttpRequest {
    QByteArray method;  // "PUT", "POST" or "GET"
    QString url;        // absolute: the configured host followed by the resource path
    QString proxyHost;  // the configured URL up to its second colon (scheme and host)
    int proxyPort = 0;
    QString user;
    QString password;
    QByteArray body;             // sent with PUT and POST
    int readTimeoutMs = 120000;  // the longest the whole exchange may take (connect, send, answer)
    // The most of an answer's body that is read: past it the transfer ends at once and the body
    // holds its first maxAnswerBytes + 1 bytes (so the caller sees it went past the bound).
    qsizetype maxAnswerBytes = qsizetype(1) << 20;
};

struct HttpAnswer {
    enum class Outcome { Answered, HttpError, Failed };
    Outcome outcome = Outcome::Failed;
    int status = 0;   // HTTP status when answered
    QByteArray body;  // the answer's body (also of an HTTP error status), at most maxAnswerBytes + 1
    QString failure;  // what went wrong when the request got no answer
};

class HttpConnection {
  public:
    HttpConnection();
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    HttpAnswer executar(const HttpRequest& request);

  private:
    void* curl_ = nullptr;  // CURL*
};

// One exchange over a connection of its own.
HttpAnswer executarHttp(const HttpRequest& request);

}  // namespace velta::api
