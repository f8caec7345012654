/*
 * Puts the skip-taskbar and skip-pager states on a top-level window through XCB. keepOffTaskbar
 * finds the X11 connection, interns the state atoms and reads the window's current _NET_WM_STATE
 * list. It adds the two skip atoms only where they are missing, then writes the merged list back
 * and flushes. Each server reply is owned by a Reply, so it is freed on every return path.
 */
#include "platform/taskbar_state.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {
namespace {

// libxcb allocates replies with malloc, so they must be released with free and not with delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// Passing 0 for only_if_exists lets the server create the atom. XCB_ATOM_NONE comes back only when
// no reply arrives.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

void keepOffTaskbar(QWidget& window)
{
    // Off X11, for example on Wayland, there is no such native interface, so the function returns
    // before touching any window.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    if (state == XCB_ATOM_NONE) return;

    // Keep whatever states are already asked for; add the two.
    std::vector<xcb_atom_t> states;
    // Reads up to 64 32-bit values from offset 0. A window that has no state yet gives an empty
    // list.
    const Reply<xcb_get_property_reply_t> current(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (current && current->type == XCB_ATOM_ATOM && current->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        // The value length is counted in bytes, so it is divided by the atom size: 8 bytes give 2
        // atoms.
        states.assign(values, values + xcb_get_property_value_length(current.get()) / sizeof(xcb_atom_t));
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t skip = atom(connection, name);
        if (skip != XCB_ATOM_NONE && std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    }
    // REPLACE overwrites the whole property, so the states read above survive only because they
    // are written back with the new ones.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

}  // namespace platform
