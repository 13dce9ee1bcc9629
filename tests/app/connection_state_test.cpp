/*
 * Table-driven checks of the helpers that turn a client status into the main window's controls and
 * status text, and a connection end into the words that explain it. Each row is one expected
 * outcome. SCOPED_TRACE labels a failing row so it can be found among the others. The status-text
 * helpers return a head, an address and a tail as separate parts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/connection_state.h"

namespace {

using Zuno::ConnectionEnd;
using namespace std::chrono_literals;

// What each status enables, with the auto-send box unchecked and checked,
// what Connect does in it and whether a settings editor asks to stop first.
TEST(ConnectionControls, WhatEachStatusEnablesAndWhatConnectDoes) {
    // One row per status, with the auto-send box unchecked and then checked. In these rows the box
    // only changes Send: logged in and checked, Send stays disabled. Parse is enabled only while
    // disconnected.
    const struct {
        CLIENT_STATUS status;
        bool autoChecked;
        bool parse, connect, autoSend, send;
        const char* connectText; // nullptr: the button keeps its text
        bool connectEnds, settingsStopFirst;
    } cases[] = {
        {CLIENT_CONNECTING, false, false, true, false, false, "断开", true, false},
        {CLIENT_CONNECTING, true, false, true, false, false, "断开", true, false},
        {CLIENT_CONNECTED, false, false, true, false, false, "断开", true, true},
        {CLIENT_CONNECTED, true, false, true, false, false, "断开", true, true},
        {CLIENT_LOGGING_IN, false, false, true, false, false, "断开", true, true},
        {CLIENT_LOGGING_IN, true, false, true, false, false, "断开", true, true},
        {CLIENT_LOGGED_IN, false, false, true, true, true, "断开", true, true},
        {CLIENT_LOGGED_IN, true, false, true, true, false, "断开", true, true}, // the timer sends
        {CLIENT_DISCONNECTING, false, false, false, false, false, nullptr, false, true},
        {CLIENT_DISCONNECTING, true, false, false, false, false, nullptr, false, true},
        {CLIENT_DISCONNECTED, false, true, true, false, false, "连接", false, false},
        {CLIENT_DISCONNECTED, true, true, true, false, false, "连接", false, false},
    };
    for (const auto& c : cases) {
        // The status prints as a number, so failures are told apart by its enum value and the
        // auto-send mark.
        SCOPED_TRACE(::testing::Message() << "status " << int(c.status) << (c.autoChecked ? ", 自动" : ""));
        const Zuno::ControlStates got = Zuno::controlsFor(c.status, c.autoChecked);
        EXPECT_EQ(got.parse, c.parse);
        EXPECT_EQ(got.connect, c.connect);
        EXPECT_EQ(got.autoSend, c.autoSend);
        EXPECT_EQ(got.send, c.send);
        // A null text on either side becomes "(kept)" before comparing, because building a
        // std::string from a null pointer is undefined.
        EXPECT_EQ(std::string(got.connectText ? got.connectText : "(kept)"),
                  std::string(c.connectText ? c.connectText : "(kept)"));
        // Connect ends the connection from connecting through logged in, but not while
        // disconnecting or disconnected.
        EXPECT_EQ(Zuno::connectEnds(c.status), c.connectEnds);
        EXPECT_EQ(Zuno::settingsStopFirst(c.status), c.settingsStopFirst);
    }
}

// The port is fixed at 7018, so every address ends in ":7018". An IPv6 host is bracketed ("::1"
// gives "[::1]:7018"), and an empty host leaves just ":7018". Only connecting and connected put
// the host in the address part.
TEST(ConnectionText, WhileAConnectionLasts) {
    // The address is the part of the text that gives way where room is short.
    const struct {
        CLIENT_STATUS status;
        const char* host;
        Zuno::StateText text;
    } cases[] = {
        {CLIENT_CONNECTING, "10.0.0.5", {"正在连接 ", "10.0.0.5:7018", "…"}},
        {CLIENT_CONNECTING, "::1", {"正在连接 ", "[::1]:7018", "…"}},
        {CLIENT_CONNECTING, "", {"正在连接 ", ":7018", "…"}},
        {CLIENT_CONNECTED, "platform.example", {"已连接 ", "platform.example:7018", ""}},
        {CLIENT_LOGGING_IN, "10.0.0.5", {"已发送登录, 等待回复…", "", ""}},
        {CLIENT_LOGGED_IN, "10.0.0.5", {"已登录", "", ""}},
        {CLIENT_DISCONNECTING, "10.0.0.5", {"正在断开…", "", ""}},
        {CLIENT_DISCONNECTED, "10.0.0.5", {}}, // the end's own text tells
    };
    for (const auto& c : cases) {
        // The trace shows the expected text's whole(), not what the helper returned.
        SCOPED_TRACE(c.text.whole());
        const Zuno::StateText text = Zuno::connectionStateText(c.status, c.host, 7018);
        EXPECT_EQ(text.head, c.text.head);
        EXPECT_EQ(text.address, c.text.address);
        EXPECT_EQ(text.tail, c.text.tail);
    }
}

// Only Unresolved puts the host in the address part and brackets its error text in the tail. The
// other errors fill the tail bare. LoginTimeout prints its duration in seconds without trailing
// zeros: 60s gives "60", 200ms gives "0.2", 1250ms gives "1.25".
TEST(ConnectionText, WhyAConnectionEnded) {
    const struct {
        // The rows fill it with a kind, an error text, a duration and a host name, in that order.
        ConnectionEnd end;
        Zuno::StateText text;
    } cases[] = {
        {{ConnectionEnd::Stopped, "", 0ms, ""}, {"已断开", "", ""}},
        {{ConnectionEnd::Unresolved, "Host not found", 0ms, "platform.example"},
         {"无法解析服务器地址: ", "platform.example", " (Host not found)"}},
        {{ConnectionEnd::Refused, "", 0ms, ""}, {"连接被拒绝", "", ""}},
        {{ConnectionEnd::ConnectFailed, "Network is unreachable", 0ms, ""},
         {"连接失败: ", "", "Network is unreachable"}},
        {{ConnectionEnd::LoginTimeout, "", 60s, ""}, {"60 秒内未收到登录回复", "", ""}},
        {{ConnectionEnd::LoginTimeout, "", 200ms, ""}, {"0.2 秒内未收到登录回复", "", ""}},
        {{ConnectionEnd::LoginTimeout, "", 1250ms, ""}, {"1.25 秒内未收到登录回复", "", ""}},
        {{ConnectionEnd::PeerClosed, "", 0ms, ""}, {"平台关闭了连接", "", ""}},
        {{ConnectionEnd::Failed, "Connection reset by peer", 0ms, ""},
         {"连接出错: ", "", "Connection reset by peer"}},
        {{ConnectionEnd::BadFrame, "12 34", 0ms, ""}, {"收到无法识别的帧, 已断开: ", "", "12 34"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.whole());
        // Only the end is passed, so the text depends on its fields alone and not on any status.
        const Zuno::StateText text = Zuno::connectionEndText(c.end);
        EXPECT_EQ(text.head, c.text.head);
        EXPECT_EQ(text.address, c.text.address);
        EXPECT_EQ(text.tail, c.text.tail);
    }
}

} // namespace
