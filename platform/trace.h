#pragma once

#include <QJsonObject>
#include <QString>

namespace platform::trace {

// True when TAVROLIN_TRACE names a file. Without it tracing costs one test.
bool enabled();

// Appends {"t", "program", "pid", "event", ...fields} as one JSON line ("t" in
// ms on CLOCK_MONOTONIC), with a single write to a file opened for appending,
// so that several programs can share one trace file.
void write(const QString& event, const QJsonObject& fields = {});

}  // namespace platform::trace
