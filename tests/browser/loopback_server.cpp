/*
 * Serves canned HTTP responses on a loopback port. The constructor listens and hooks new
 * connections to accept, which counts each socket as open until it disconnects and routes its
 * bytes to read. read gathers the request in a socket property until the blank line that ends the
 * head, answers only once per connection, and counts requests by path. As the stored Response
 * directs, it stays silent, hangs up, streams header lines without end, or writes head and body
 * and then closes or holds.
 */
#include "loopback_server.h"

#include <QHostAddress>
#include <QTcpSocket>

LoopbackServer::LoopbackServer()
{
    // No port is given, so the system picks a free one, which url reads back through serverPort.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &LoopbackServer::accept);
}

QString LoopbackServer::url(const QByteArray& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(QString::fromLatin1(path));
}

void LoopbackServer::accept()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {  // a child of server_
        ++open_;
        socket->setProperty("request", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --open_;
            socket->deleteLater();
        });
    }
}

void LoopbackServer::read(QTcpSocket* socket)
{
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
    socket->setProperty("answered", true);
    const QByteArray path = request.left(request.indexOf("\r\n")).split(' ').value(1);
    ++requests_[path];
    const Response response = responses_.value(path, Response{"HTTP/1.1 404 Not Found", "no such page"});
    if (response.silent) return;
    if (response.head.isEmpty()) return socket->disconnectFromHost();  // hangs up without an answer
    if (response.endless) {
        socket->write(response.head + "\r\n");
        // Keeps some header lines queued for as long as the client reads them.
        const auto more = [socket] {
            static const QByteArray kLine = "X-Filler: " + QByteArray(1012, 'x') + "\r\n";
            while (socket->bytesToWrite() < 64 * kLine.size()) socket->write(kLine);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        return more();
    }
    socket->write(response.head + "\r\nConnection: close\r\n\r\n" + response.body);
    if (!response.hold) socket->disconnectFromHost();  // after the data is written
}
