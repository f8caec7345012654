/*
 * Maps the run-time error numbers named in errors.h to their standard texts;
 * RuntimeError::description returns the text for its own number.
 */
#include "platform/errors.h"

namespace platform {

QString errorText(int number)
{
    switch (number) {
        case err::InvalidProcedureCall: return QStringLiteral("Invalid procedure call or argument");
        case err::OutOfMemory: return QStringLiteral("Out of memory");
        case err::SubscriptOutOfRange: return QStringLiteral("Subscript out of range");
        case err::InternalError: return QStringLiteral("Internal error");
        case err::BadFileName: return QStringLiteral("Bad file name or number");
        case err::FileNotFound: return QStringLiteral("File not found");
        case err::DeviceUnavailable: return QStringLiteral("Device unavailable");
        case err::PermissionDenied: return QStringLiteral("Permission denied");
        case err::ObjectNotSet: return QStringLiteral("Object variable or With block variable not set");
        case err::ObjectRequired: return QStringLiteral("Object required");
        case err::NoSuchMember: return QStringLiteral("Object doesn't support this property or method");
        // Any number without its own case, such as 0, 1000 or a negative number, gets this generic
        // text rather than an empty one.
        default: return QStringLiteral("Application-defined or object-defined error");
    }
}

}  // namespace platform
