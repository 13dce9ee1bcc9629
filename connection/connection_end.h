#pragma once
// Why a connection ended, as the network client saw it.

#include <chrono>
#include <cstdint>
#include <string>

namespace Zuno {

struct ConnectionEnd {
    enum Kind : uint8_t {
        Stopped,       // the owner closed it (Disconnect, a settings dialog, the window closing)
        Refused,       // the platform refused the connection
        ConnectFailed, // the connect failed otherwise; `detail` holds the error text
        LoginTimeout,  // no login reply within `loginTimeout`
        PeerClosed,    // the platform closed the connection
        Failed,        // a read or a write failed; `detail` holds the error text
        BadFrame,      // a frame's start or length cannot be read; `detail` holds its first bytes
        Unresolved,    // the platform's address was not found; `address` names it, `detail` says why
    };
    Kind kind = Stopped;
    std::string detail;
    std::chrono::milliseconds loginTimeout{0};
    std::string address; // Unresolved: the host name as given
};

} // namespace Zuno
