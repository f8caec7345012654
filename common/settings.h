#pragma once

#include <QString>

// The hosts of the maker's sites: built-in defaults, each overridable through
// the environment (TAVROLIN_UPDATE_HOST, TAVROLIN_WEB_HOST,
// TAVROLIN_FORUM_HOST). A value may carry a port ("127.0.0.1:8080").
QString updateHost();
QString webHost();
QString forumHost();
