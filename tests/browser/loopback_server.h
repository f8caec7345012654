#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

// An HTTP server on a free loopback port, answering each path with a fixed
// response, in the test's own event loop.
class LoopbackServer : public QObject {
public:
    struct Response {
        QByteArray head;       // status line and headers ("Connection: close" is added); none: hang up
        QByteArray body;       // sent at once after the head
        bool hold = false;     // keep the connection open after the body
        bool silent = false;   // answer nothing at all
        bool endless = false;  // after the head, header lines of 1 KB without end
    };

    LoopbackServer();

    void answer(const QByteArray& path, Response response) { responses_.insert(path, std::move(response)); }
    QString url(const QByteArray& path) const;
    int requests(const QByteArray& path) const { return requests_.value(path); }
    // Connections that the client has not closed yet.
    int openConnections() const { return open_; }

private:
    void accept();
    void read(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QByteArray, Response> responses_;
    QHash<QByteArray, int> requests_;
    int open_ = 0;
};
