#pragma once
// The connection state as the main window holds and shows it: the status,
// the one rule of the controls each status enables (controlsFor, the
// auto-send check box included), in which statuses Connect and the settings
// editors end a connection (connectEnds, settingsStopFirst) and the status
// bar's texts. The window sets its status in one place
// (MainForm::singalReceiveButtonEnable).

#include <chrono>
#include <cstdint>
#include <string>

#include <QMetaType>

#include "connection/connection_end.h"

// In the order a connection goes through them: within one connection the
// status only moves forward (movesForward).
enum CLIENT_STATUS : uint8_t {
    CLIENT_CONNECTING = 0,
    CLIENT_CONNECTED = 1,
    CLIENT_LOGGING_IN = 2,
    CLIENT_LOGGED_IN = 3,
    CLIENT_DISCONNECTING = 4,
    CLIENT_DISCONNECTED = 5,
};

Q_DECLARE_METATYPE(CLIENT_STATUS)

namespace Zuno {

// Which connection controls a status enables.
struct ControlStates {
    bool parse = false;
    bool connect = false;
    bool autoSend = false;
    bool send = false;
    // Text of the Connect button; nullptr leaves the text as it stands.
    const char* connectText = nullptr;
};

// `autoChecked`: whether the auto-send check box is checked.
ControlStates controlsFor(CLIENT_STATUS status, bool autoChecked);

// Whether a connection that shows `shown` may go on to `next`: the same step
// again (the login, offered then written) or a later one. A connection is
// begun only by the user's Connect, never by a step of the worker.
inline bool movesForward(CLIENT_STATUS shown, CLIENT_STATUS next) { return next >= shown; }

// A state as the status bar says it: the words that name the state, the
// platform's address where the state names it, and what follows (a reason,
// or the ellipsis of a step under way). Where the bar has too little room,
// the address is what gives way, shortened in its middle.
struct StateText {
    std::string head;
    std::string address;
    std::string tail;
    std::string whole() const { return head + address + tail; }
    bool empty() const { return head.empty() && address.empty() && tail.empty(); }
};

// The status bar's text (UTF-8) while a connection is in `status`; `host` and
// `port` name the platform. Empty for CLIENT_DISCONNECTED, which
// connectionEndText tells.
StateText connectionStateText(CLIENT_STATUS status, const std::string& host, uint32_t port);

// The status bar's text (UTF-8) before the first connection.
StateText notConnectedText();

// The status bar's text (UTF-8) while the login has been offered to the
// client and is not yet written; connectionStateText's CLIENT_LOGGING_IN
// says it was sent.
StateText loginOfferedText();

// Which statuses end the connection at a press of Connect (the button then
// reads "断开", controlsFor): while it is being made, made, logging in or
// logged in.
inline bool connectEnds(CLIENT_STATUS status) {
    return status != CLIENT_DISCONNECTED && status != CLIENT_DISCONNECTING;
}

// Whether a settings editor ("协议设置", "逻辑设置") asks first to stop the
// connection: from the moment it is made until its end is done, being ended
// included. One still being made (looked up, connecting) is not asked
// about: the editor opens and the attempt goes on. So the settings ask in
// other statuses than those connectEnds names.
inline bool settingsStopFirst(CLIENT_STATUS status) {
    return status != CLIENT_CONNECTING && status != CLIENT_DISCONNECTED;
}

// The status bar's text (UTF-8) once a connection has ended.
StateText connectionEndText(const ConnectionEnd& end);

} // namespace Zuno
