#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A page that the demo server answers with.
struct Page {
    QByteArray contentType;
    QByteArray body;
};

// The demo's page at `path` ("/", "/redirect.html", ...), if it has one.
std::optional<Page> demoPage(const QString& path);
