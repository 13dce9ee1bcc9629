/*
 * Turns a connection status into the connection controls it enables and the status bar's texts,
 * and a connection's end into the text that tells why. Each text is split into head, address and
 * tail so the address can be shortened alone; two helpers format the seconds and the "host:port"
 * those texts use.
 */
#include "app/connection_state.h"

#include <string>

namespace Zuno {

ControlStates controlsFor(CLIENT_STATUS status, bool autoChecked) {
    // While CLIENT_DISCONNECTING no branch runs: Connect and Parse stay disabled and connectText
    // stays null, so the button keeps "断开".
    ControlStates c;
    // Always a way out: an attempt can be ended at any of its steps. While a
    // connection is being ended, the button waits for the end.
    if (connectEnds(status)) {
        c.connect = true;
        c.connectText = "断开";
    } else if (status == CLIENT_DISCONNECTED) {
        c.connect = true;
        c.connectText = "连接";
        c.parse = true;
    }
    c.autoSend = status == CLIENT_LOGGED_IN;
    // Send is disabled while auto-send is checked, so typed frames are sent only when auto-send is
    // off.
    c.send = status == CLIENT_LOGGED_IN && !autoChecked;
    return c;
}

namespace {

// "60", "0.25": seconds with no more decimals than the value has.
std::string secondsText(std::chrono::milliseconds timeout) {
    const long long ms = timeout.count() < 0 ? 0 : static_cast<long long>(timeout.count());
    std::string text = std::to_string(ms / 1000);
    if (ms % 1000 != 0) {
        // Adding 1000 keeps the fraction's leading zeros: 2050 ms gives "1050", then "050", then
        // trimmed to "05", so "2.05"; 1250 ms gives "1.25".
        std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
}

// "host:port"; an IPv6 address in brackets.
std::string addressText(const std::string& host, uint32_t port) {
    // Any colon counts as IPv6: "::1" with port 5000 gives "[::1]:5000".
    const bool v6 = host.find(':') != std::string::npos;
    return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

} // namespace

StateText connectionStateText(CLIENT_STATUS status, const std::string& host, uint32_t port) {
    switch (status) {
    case CLIENT_CONNECTING:
        return {"正在连接 ", addressText(host, port), "…"};
    case CLIENT_CONNECTED:
        return {"已连接 ", addressText(host, port), ""};
    case CLIENT_LOGGING_IN:
        return {"已发送登录, 等待回复…", "", ""};
    case CLIENT_LOGGED_IN:
        return {"已登录", "", ""};
    case CLIENT_DISCONNECTING:
        return {"正在断开…", "", ""};
    case CLIENT_DISCONNECTED:
        break;
    }
    // CLIENT_DISCONNECTED yields an empty StateText, which connectionEndText fills instead.
    return {};
}

StateText notConnectedText() { return {"未连接", "", ""}; }

StateText loginOfferedText() { return {"正在登录…", "", ""}; }

StateText connectionEndText(const ConnectionEnd& end) {
    switch (end.kind) {
    case ConnectionEnd::Stopped:
        return {"已断开", "", ""};
    case ConnectionEnd::Unresolved:
        return {"无法解析服务器地址: ", end.address, " (" + end.detail + ")"};
    case ConnectionEnd::Refused:
        return {"连接被拒绝", "", ""};
    case ConnectionEnd::ConnectFailed:
        return {"连接失败: ", "", end.detail};
    case ConnectionEnd::LoginTimeout:
        return {secondsText(end.loginTimeout) + " 秒内未收到登录回复", "", ""};
    case ConnectionEnd::PeerClosed:
        return {"平台关闭了连接", "", ""};
    case ConnectionEnd::Failed:
        return {"连接出错: ", "", end.detail};
    case ConnectionEnd::BadFrame:
        return {"收到无法识别的帧, 已断开: ", "", end.detail};
    }
    return {"已断开", "", ""};
}

} // namespace Zuno
