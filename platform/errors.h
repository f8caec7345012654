#pragma once

#include <QString>

namespace platform {

// Run-time error numbers that the layer raises.
namespace err {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int BadFileName = 52;
inline constexpr int InternalError = 51;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int ObjectNotSet = 91;
inline constexpr int ObjectRequired = 424;
inline constexpr int NoSuchMember = 438;
}  // namespace err

// The standard text of a run-time error number.
QString errorText(int number);

// A run-time error: raised inside a handler, trapped by the handler or, at
// the event's dispatch boundary, turned into the default error report.
// It never leaves a dispatch boundary, so it never crosses a Qt frame.
class RuntimeError {
public:
    explicit RuntimeError(int number) : number_(number) {}
    int number() const { return number_; }
    QString description() const { return errorText(number_); }

private:
    int number_;
};

[[noreturn]] inline void raise(int number)
{
    throw RuntimeError(number);
}

}  // namespace platform
