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

// The codec's results (the negative codes of encode and decode) carried as
// error codes of their own category, whose messages are the error table's
// (ZunoException::messageOf), or "frame error <code>" for a code it lacks.
const std::error_category& codecErrorCategory();
std::error_code codecError(int codecResult);

} // namespace Zuno
