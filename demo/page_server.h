#pragma once

#include <QString>
#include <QTcpServer>

class QTcpSocket;

// A minimal HTTP/1.1 server for the demo's pages: one request per
// connection, GET and HEAD, 404 for a path without a page.
class PageServer {
public:
    PageServer();

    // Listens on 127.0.0.1, on `port` or, when 0, on a free port.
    bool listen(quint16 port = 0);
    quint16 port() const { return server_.serverPort(); }
    QString errorString() const { return server_.errorString(); }

private:
    void accept();
    void answerWhenComplete(QTcpSocket& socket);

    QTcpServer server_;
};
