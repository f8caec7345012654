/*
 * Reads each host from its environment variable and falls back to a built-in default when the
 * variable is unset or empty.
 */
#include "common/settings.h"

#include <QtGlobal>

namespace {

QString setting(const char* variable, const char* builtIn)
{
    const QString value = qEnvironmentVariable(variable);
    // An empty value counts as unset, so a variable set to nothing keeps the default.
    return value.isEmpty() ? QString::fromUtf8(builtIn) : value;
}

}  // namespace

QString updateHost()
{
    return setting("TAVROLIN_UPDATE_HOST", TAVROLIN_DEFAULT_UPDATE_HOST);
}

QString webHost()
{
    return setting("TAVROLIN_WEB_HOST", TAVROLIN_DEFAULT_WEB_HOST);
}

QString forumHost()
{
    return setting("TAVROLIN_FORUM_HOST", TAVROLIN_DEFAULT_FORUM_HOST);
}
