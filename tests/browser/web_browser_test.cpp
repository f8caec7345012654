// The web-browser control against a loopback HTTP server: what its Document
// gives while a page loads, and which error numbers it raises when none does.
#include "platform/browser/web_browser.h"
#include "loopback_server.h"
#include "platform/browser/page_load.h"
#include "platform/errors.h"

#include <QElapsedTimer>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using platform::PageLoad;
using platform::Variant;
using platform::WebBrowser;

namespace {

// What the update-page reader reads: Document, its body, that one's innertext.
QString bodyText(const WebBrowser& web)
{
    // Any RuntimeError in the chain becomes "error N", so one QCOMPARE covers both text and
    // failure. Before a document exists, for example, the result is "error 91".
    try {
        return web.Document().member(QStringLiteral("body")).member(QStringLiteral("innertext")).text();
    } catch (const platform::RuntimeError& error) {
        return QStringLiteral("error %1").arg(error.number());
    }
}

// Returns the number of the RuntimeError that step raises, or 0 when it raises none.
int errorNumber(const std::function<void()>& step)
{
    try {
        step();
    } catch (const platform::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

LoopbackServer::Response html(const QByteArray& status, const QByteArray& body, const QByteArray& headers = {})
{
    // Extra headers are appended with no CR LF, so they extend the Content-Type line: ";
    // charset=windows-1252" becomes part of that header.
    return {"HTTP/1.1 " + status + "\r\nContent-Type: text/html" + headers, body};
}

// An address where nothing listens.
QString refusedAddress()
{
    // Listens only to obtain a free port. `closed` is destroyed on return and stops listening, so
    // a connection to that port is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
}

// Names under .invalid are reserved never to resolve; skipUnlessUnresolvable checks that this
// machine's resolver agrees.
const QString kUnresolvable = QStringLiteral("http://tavrolin-browser-test.invalid/");
// The body of /partial, much shorter than its declared Content-Length of 1000, so the load stalls
// after it.
const QByteArray kPartial = "<p>First part of the page";

}  // namespace

class WebBrowserTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pageText_data();
    void pageText();
    void partOfAStalledPage();
    void newNavigationDropsTheDocument();
    void noResponseYet();
    void bodyCappedAt4MiB();
    void failedLoads_data();
    void failedLoads();
    void notConnectedRaises9();
    void timeoutKeepsWhatArrived();
    void oversizedHeadersRefused_data();
    void oversizedHeadersRefused();
    void newPageNeverReadsAsTheOldOne();
    void members();
    void navigationIsTraced();
    void paneIsPlainWhite();

private:
    void skipUnlessUnresolvable();

    // One server serves every test; its answers are set once in initTestCase.
    LoopbackServer server_;
    // Holds the trace file that navigationIsTraced reads.
    QTemporaryDir dir_;
};

void WebBrowserTest::initTestCase()
{
    // With the proxy variables cleared, requests go straight to 127.0.0.1.
    for (const char* proxy : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(proxy);
    QVERIFY(dir_.isValid());
    // Set before any WebBrowser exists, so every navigation in this run writes to this file.
    qputenv("TAVROLIN_TRACE", dir_.filePath(QStringLiteral("trace.jsonl")).toLocal8Bit());

    server_.answer("/page", html("200 OK", "<html><body><p>Hello</p></body></html>"));
    server_.answer("/missing", html("404 Not Found", "<h1>Not Found</h1><p>No such page.</p>"));
    server_.answer("/broken", html("500 Internal Server Error", "Server error"));
    // A relative Location and no Content-Type; the redirect must be followed to /page.
    server_.answer("/moved", {"HTTP/1.1 302 Found\r\nLocation: /page", "<p>Moved</p>"});
    // Redirects to itself without end; failedLoads bounds how often it is requested.
    server_.answer("/loop", {"HTTP/1.1 302 Found\r\nLocation: /loop", {}});
    server_.answer("/latin", html("200 OK", "caf\xe9 \x80", "; charset=windows-1252"));
    server_.answer("/unsized", {"HTTP/1.1 200 OK", "<p>No length given</p>"});
    // Headers declaring 100 bytes, then nothing, with the connection held: the page exists but its
    // text is empty.
    server_.answer("/headers", {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 100", {}, true});
    // Sends kPartial against a declared 1000 bytes and keeps the connection open, so the load
    // stalls partway.
    server_.answer("/partial", {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 1000", kPartial, true});
    // The request is read but never answered, and the connection stays open.
    server_.answer("/silent", {{}, {}, false, true});
    // An empty head makes the server hang up without answering.
    server_.answer("/hangup", {});
    // 5 MiB of x after "<pre>", more than the body cap.
    server_.answer("/huge", {"HTTP/1.1 200 OK\r\nContent-Type: text/html", "<pre>" + QByteArray(5 << 20, 'x')});
    // One 5-byte chunk "<p>ab", the terminating zero chunk, then a trailer header.
    server_.answer("/trailer", {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked",
                                "5\r\n<p>ab\r\n0\r\nX-Trailer: 1\r\n\r\n"});
    server_.answer("/endless", {"HTTP/1.1 200 OK", {}, false, false, true});
    // A single header line of 4 MiB.
    server_.answer("/long-header",
                   {"HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(4 << 20, 'x') + "\r\nContent-Type: text/html", "<p>x"});
    // 3000 lines of 32 bytes each make 96000 bytes, beyond 64 KiB.
    server_.answer("/many-headers",
                   {"HTTP/1.1 200 OK\r\n" + QByteArray("X-Filler: 12345678901234567890\r\n").repeated(3000) +
                        "Content-Type: text/html",
                    "<p>x"});
    // 3000 lines of 38 bytes each make 114000 bytes, each one opening like a status line.
    server_.answer("/status-like-headers",
                   {"HTTP/1.1 200 OK\r\n" + QByteArray("HTTP/1.1 200 OK X-Filler: 1234567890\r\n").repeated(3000) +
                        "Content-Type: text/html",
                    "<p>x"});
    // Three bytes per empty paragraph keep the body just under the cap, and all of it yields empty
    // text.
    server_.answer("/paragraphs", html("200 OK", QByteArray("<p>").repeated(PageLoad::kMaxBodyBytes / 3)));
}

// Each test starts once the server has seen the connections of the one
// before closed.
void WebBrowserTest::init()
{
    // Polls for up to the default five seconds, so a connection the test before left closing does
    // not count here.
    QTRY_COMPARE(server_.openConnections(), 0);
}

void WebBrowserTest::skipUnlessUnresolvable()
{
    // Skips rather than fails where the resolver answers every name.
    if (QHostInfo::fromName(QUrl(kUnresolvable).host()).error() != QHostInfo::HostNotFound)
        QSKIP("this machine's resolver does not fail on .invalid names");
}

void WebBrowserTest::pageText_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("text");

    QTest::newRow("page") << QByteArray("/page") << "Hello";
    // The h1 and the p are set off by a blank line.
    QTest::newRow("404 page") << QByteArray("/missing") << "Not Found\n\nNo such page.";
    QTest::newRow("500 page") << QByteArray("/broken") << "Server error";
    QTest::newRow("redirect followed") << QByteArray("/moved") << "Hello";
    QTest::newRow("charset from the header") << QByteArray("/latin") << QString::fromUtf8("caf\u00e9 \u20ac");
    QTest::newRow("no length, no content type") << QByteArray("/unsized") << "No length given";
    QTest::newRow("chunked, with a trailer") << QByteArray("/trailer") << "ab";
    QTest::newRow("headers only so far") << QByteArray("/headers") << "";
}

void WebBrowserTest::pageText()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, text);
    WebBrowser web;
    web.Navigate2(server_.url(path));
    // Navigate2 returns before any network work, so at first there is no document.
    QCOMPARE(bodyText(web), "error 91");  // nothing arrives before events are dispatched
    // Polls while the event loop runs, until the load delivers the text.
    QTRY_COMPARE(bodyText(web), text);
}

void WebBrowserTest::partOfAStalledPage()
{
    WebBrowser web;
    web.Navigate2(server_.url("/partial"));
    QTRY_COMPARE(bodyText(web), "First part of the page");
    // The server holds /partial open, so the load is still running.
    QCOMPARE(server_.openConnections(), 1);  // still loading

    // A new navigation abandons the load.
    web.Navigate2(server_.url("/page"));
    QTRY_COMPARE(bodyText(web), "Hello");
    // The abandoned load's connection is closed.
    QTRY_COMPARE(server_.openConnections(), 0);
}

void WebBrowserTest::newNavigationDropsTheDocument()
{
    WebBrowser web;
    web.Navigate2(server_.url("/page"));
    QTRY_COMPARE(bodyText(web), "Hello");
    // Keeps the first page's document across the next navigation.
    const Variant old = web.Document();

    const int asked = server_.requests("/silent");
    web.Navigate2(server_.url("/silent"));
    // The new navigation drops the document at once, before the server even sees the request.
    QCOMPARE(bodyText(web), "error 91");
    // Waits until the request has arrived; the server never answers it.
    QTRY_COMPARE(server_.requests("/silent"), asked + 1);
    QCOMPARE(bodyText(web), "error 91");
    // A document read earlier keeps its page.
    QCOMPARE(old.member(QStringLiteral("body")).member(QStringLiteral("innertext")).text(), "Hello");
}

void WebBrowserTest::noResponseYet()
{
    const int asked = server_.requests("/silent");
    WebBrowser web;
    web.Navigate2(server_.url("/silent"));
    QTRY_COMPARE(server_.requests("/silent"), asked + 1);
    // Waits longer to show that still nothing counts as a document.
    QTest::qWait(300);
    QCOMPARE(bodyText(web), "error 91");
}

void WebBrowserTest::bodyCappedAt4MiB()
{
    WebBrowser web;
    web.Navigate2(server_.url("/huge"));
    // 30 s allows for sending and converting 5 MiB.
    QTRY_COMPARE_WITH_TIMEOUT(bodyText(web).size(), PageLoad::kMaxBodyBytes - 5, 30000);  // less "<pre>"
    QTRY_COMPARE(server_.openConnections(), 0);  // all of it sent or refused: the page stays at the cap
    QCOMPARE(bodyText(web).size(), PageLoad::kMaxBodyBytes - 5);
}

void WebBrowserTest::failedLoads_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("notConnected");

    QTest::newRow("connection refused") << refusedAddress() << false;
    QTest::newRow("closed without an answer") << server_.url("/hangup") << false;
    QTest::newRow("redirect loop") << server_.url("/loop") << false;
    QTest::newRow("not an http address") << QStringLiteral("ftp://127.0.0.1/") << false;
    QTest::newRow("host not resolved") << kUnresolvable << true;
}

void WebBrowserTest::failedLoads()
{
    QFETCH(QString, address);
    QFETCH(bool, notConnected);
    // The row needs a resolver that fails on .invalid names.
    if (notConnected) skipUnlessUnresolvable();
    PageLoad load;
    load.start(address);
    // Waits up to 15 s for the load to end by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!load.loading(), 15000);
    QVERIFY(!load.page());
    QCOMPARE(load.notConnected(), notConnected);
    // The request count runs from the server's start, and only the redirect loop row asks for
    // /loop, so this bounds that row's redirects.
    QVERIFY(server_.requests("/loop") <= PageLoad::kMaxRedirects + 1);
}

void WebBrowserTest::notConnectedRaises9()
{
    skipUnlessUnresolvable();
    WebBrowser web;
    web.Navigate2(kUnresolvable);
    // An unresolvable host raises 9, not 91.
    QTRY_COMPARE_WITH_TIMEOUT(bodyText(web), "error 9", 15000);
    // A failure of the site itself is no sign of a lost connection.
    web.Navigate2(refusedAddress());
    // A refused connection never turns into 9, even a second later.
    QCOMPARE(bodyText(web), "error 91");
    QTest::qWait(1000);
    QCOMPARE(bodyText(web), "error 91");
}

void WebBrowserTest::timeoutKeepsWhatArrived()
{
    QElapsedTimer clock;
    clock.start();
    // A load timeout of 1.5 s.
    PageLoad load(std::chrono::milliseconds(1500));
    load.start(server_.url("/partial"));
    QTRY_VERIFY_WITH_TIMEOUT(!load.loading(), 10000);
    // At least 1000 ms leaves slack below the 1500 ms timeout: the load ended on the timer, not at
    // once.
    QVERIFY2(clock.elapsed() >= 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(load.page());
    // On timeout, the bytes that arrived are kept as the page body.
    QCOMPARE(load.page()->body, kPartial);
    QTRY_COMPARE(server_.openConnections(), 0);

    // The same PageLoad starts again; a silent server yields no page and is not a lost connection.
    load.start(server_.url("/silent"));
    QTRY_VERIFY_WITH_TIMEOUT(!load.loading(), 10000);
    QVERIFY(!load.page());
    QVERIFY(!load.notConnected());
}

// An answer whose head passes 64 KiB is refused: the load ends at once, with
// its connection closed and no page, and the next one reads as ever.
void WebBrowserTest::oversizedHeadersRefused_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("header lines without end") << QByteArray("/endless");
    QTest::newRow("one header line of 4 MiB") << QByteArray("/long-header");
    QTest::newRow("100 KB of short header lines") << QByteArray("/many-headers");
    QTest::newRow("100 KB of lines that look like status lines") << QByteArray("/status-like-headers");
}

void WebBrowserTest::oversizedHeadersRefused()
{
    QFETCH(QByteArray, path);
    // Created before the PageLoad and not used until its own navigation further down.
    WebBrowser web;
    PageLoad load;
    load.start(server_.url(path));
    QTRY_VERIFY_WITH_TIMEOUT(!load.loading(), 10000);
    QVERIFY(!load.page());
    QVERIFY(!load.notConnected());
    QTRY_COMPARE(server_.openConnections(), 0);

    web.Navigate2(server_.url(path));
    // Half a second on, the refused head still yields no document.
    QTest::qWait(500);
    QCOMPARE(bodyText(web), "error 91");
    // The next navigation reads normally.
    web.Navigate2(server_.url("/page"));
    QTRY_COMPARE(bodyText(web), "Hello");
    QTRY_COMPARE(server_.openConnections(), 0);
}

// The text of a page that is still being converted is no page text yet; the
// text of the page before it never stands in for it.
void WebBrowserTest::newPageNeverReadsAsTheOldOne()
{
    WebBrowser web;
    web.Navigate2(server_.url("/page"));
    QTRY_COMPARE(bodyText(web), "Hello");
    web.Navigate2(server_.url("/paragraphs"));
    // Collects every distinct reading made while the new page converts.
    QSet<QString> seen;
    QElapsedTimer clock;
    clock.start();
    // Polls about every millisecond, for up to 20 s, until the empty text shows up.
    while (clock.elapsed() < 20000 && !seen.contains(QString())) {
        seen.insert(bodyText(web));
        QTest::qWait(1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(bodyText(web), QString(), 20000);  // empty paragraphs: no text
    // Only "error 91" and the empty text may ever have been seen, never "Hello".
    seen.remove(QStringLiteral("error 91"));
    QCOMPARE(seen, QSet<QString>{QString()});
}

void WebBrowserTest::members()
{
    WebBrowser web;
    web.Navigate2(server_.url("/page"));
    QTRY_COMPARE(bodyText(web), "Hello");
    const Variant document = web.Document();
    // Member names match regardless of case.
    const Variant body = document.member(QStringLiteral("BODY"));
    QCOMPARE(body.member(QStringLiteral("InnerText")).text(), "Hello");

    // An unknown member and text() on an object raise NoSuchMember. Asking a text value for a
    // member raises ObjectRequired.
    QCOMPARE(errorNumber([&] { document.member(QStringLiteral("bodies")); }), platform::err::NoSuchMember);
    QCOMPARE(errorNumber([&] { body.member(QStringLiteral("innerhtml")); }), platform::err::NoSuchMember);
    QCOMPARE(errorNumber([&] { document.text(); }), platform::err::NoSuchMember);
    QCOMPARE(errorNumber([&] { body.member(QStringLiteral("innertext")).member(QStringLiteral("body")); }),
             platform::err::ObjectRequired);
    QCOMPARE(platform::errorText(platform::err::ObjectRequired), "Object required");
}

void WebBrowserTest::navigationIsTraced()
{
    WebBrowser web;
    // The query makes this address unique, so the match below comes from this navigation alone.
    const QString address = server_.url("/page?traced");
    web.Navigate2(address);
    // Read right after Navigate2, so the navigate event must already be written.
    QFile trace(dir_.filePath(QStringLiteral("trace.jsonl")));
    QVERIFY(trace.open(QIODevice::ReadOnly));
    bool found = false;
    for (const QByteArray& line : trace.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        // Lines that are blank or not JSON parse to an empty object and never match.
        found = found || (event.value("event") == "navigate" && event.value("address") == address);
    }
    QVERIFY(found);
}

void WebBrowserTest::paneIsPlainWhite()
{
    WebBrowser web;
    web.Navigate2(server_.url("/page"));
    QTRY_COMPARE(bodyText(web), "Hello");
    const QImage pane = web.grab().toImage();
    // A 9×9 pane, all white: the page's content is never painted.
    QCOMPARE(pane.size(), QSize(9, 9));
    for (int y = 0; y < pane.height(); ++y)
        for (int x = 0; x < pane.width(); ++x) QCOMPARE(pane.pixelColor(x, y), QColor(Qt::white));
}

QTEST_MAIN(WebBrowserTest)
#include "web_browser_test.moc"
