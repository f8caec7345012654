/*
 * Answers each loopback TCP connection with a single HTTP response. The request head is collected
 * with peek until a blank line ends it or the 16 KiB cap is reached. It is then parsed into an
 * Answer, serialised, written, and the connection closed. A single-shot timer aborts any socket
 * still open after ten seconds.
 */
#include "page_server.h"

#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

#include "demo_pages.h"

namespace {

// A request head larger than this is refused; a connection idle this long is dropped.
constexpr qint64 kMaxHead = 16 * 1024;
constexpr int kIdleLimitMs = 10'000;

struct Answer {
    int status;
    QByteArray reason;
    Page page;
    QByteArray extraHeaders = {};
};

Answer plain(int status, const QByteArray& reason, QByteArray extraHeaders = {})
{
    return {status, reason, Page{.contentType = "text/plain; charset=utf-8", .body = reason + "\n"},
            std::move(extraHeaders)};
}

// The answer to a request head (request line and header fields).
Answer answerTo(const QByteArray& head, bool& withBody)
{
    // The request line is split on single spaces: "GET /a HTTP/1.1" gives three parts, while a
    // doubled space gives more and ends in 400.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    withBody = true;
    if (requestLine.size() != 3 || !requestLine[1].startsWith('/') || !requestLine[2].startsWith("HTTP/1.")) {
        return plain(400, "Bad Request");
    }
    const QByteArray& method = requestLine[0];
    if (method != "GET" && method != "HEAD") {
        return plain(405, "Method Not Allowed", "Allow: GET, HEAD\r\n");
    }
    // HEAD gets the same status and headers as GET, including GET's Content-Length, but no body.
    withBody = method == "GET";
    // The query is dropped before lookup, so "/?x=1" is served the "/" page.
    const QByteArray path = requestLine[1].split('?').first();
    std::fprintf(stderr, "%s %s\n", method.constData(), path.constData());
    if (std::optional<Page> page = demoPage(QString::fromLatin1(path))) {
        return {200, "OK", *std::move(page)};
    }
    return plain(404, "Not Found");
}

QByteArray response(const Answer& answer, bool withBody)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + answer.reason + "\r\n";
    out += "Content-Type: " + answer.page.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(answer.page.body.size()) + "\r\n";
    // The extra headers carry their own CRLF, and the final CRLF ends the head.
    out += "Cache-Control: no-store\r\nConnection: close\r\n" + answer.extraHeaders + "\r\n";
    if (withBody) {
        out += answer.page.body;
    }
    return out;
}

}  // namespace

PageServer::PageServer()
{
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] { accept(); });
}

bool PageServer::listen(quint16 port)
{
    return server_.listen(QHostAddress::LocalHost, port);
}

void PageServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // The server owns the socket until the connection ends.
        socket->setReadBufferSize(kMaxHead);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answerWhenComplete(*socket); });
        QTimer::singleShot(kIdleLimitMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        // Data may already be waiting before readyRead is connected, so the head is checked once
        // right away.
        answerWhenComplete(*socket);
    }
}

void PageServer::answerWhenComplete(QTcpSocket& socket)
{
    const QByteArray head = socket.peek(kMaxHead);
    const qsizetype end = head.indexOf("\r\n\r\n");
    // With the head still incomplete and under the cap, the handler waits for the next readyRead;
    // nothing is consumed, since peek leaves the data in place.
    if (end < 0 && head.size() < kMaxHead) {
        return;  // more of the head is on its way
    }
    bool withBody = true;
    const Answer answer =
        end >= 0 ? answerTo(head.left(end + 2), withBody) : plain(431, "Request Header Fields Too Large");
    // One request per connection: what else arrives is not read.
    QObject::disconnect(&socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket.write(response(answer, withBody));
    socket.disconnectFromHost();
}
