#pragma once
// The protocol error object the analyser shows in place of a dump. It is an
// error status that is filled and shown, never thrown.

#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace Zuno {

class ZunoException : public std::exception {
public:
    int code = 0;
    std::string message;

    ZunoException() = default;
    ZunoException(int errorCode, std::string errorMessage)
        : code(errorCode), message(std::move(errorMessage)) {}
    // Copies take the code and the message; each object keeps its own text.
    ZunoException(const ZunoException& other);
    ZunoException& operator=(const ZunoException& other);
    ~ZunoException() override;

    // The text block; valid while the object lives and is not changed. Calls
    // on an unchanged object, from any thread, return the same text.
    const char* what() const noexcept override;
    std::string toString() const;

    // Default message of a code, or "" when the table has no row for it.
    static std::string messageOf(const int& code);

private:
    mutable std::mutex whatMutex_;
    mutable std::string whatText_;
};

// The packet analyser's own codes, for a typed line that is no frame or has
// no class.
constexpr int kErrHexString = 1;       // empty, or an odd number of digits
constexpr int kErrDataLength = 2;      // too few bytes for a frame
constexpr int kErrHeader = 3;          // start bytes neither 78 78 nor 79 79
constexpr int kErrStopBit = 4;         // a frame sent as typed not ending 0D 0A
constexpr int kErrUnknownProtocol = 5; // no class for the protocol number

// The error object the analyser shows for `code`, one of its own or a
// codec's result: the code with the table's text (messageOf), but for two
// codes the analyser words its own way: "Header error" for 3 and "Stop bit
// error" for 4, which the table has no row for.
ZunoException analyserError(int code);

// The codec's results (the negative codes of encode and decode) carried as
// error codes of their own category, whose messages are the error table's
// (ZunoException::messageOf), or "frame error <code>" for a code it lacks.
const std::error_category& codecErrorCategory();
std::error_code codecError(int codecResult);

} // namespace Zuno
