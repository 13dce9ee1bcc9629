#pragma once
// How code on other threads reaches an object that may go before it: through
// a hold, which the object's end revokes. A hold keeps the object from going
// while it lasts; once revoked, every hold is empty.
//
// Holds are short: what is done inside one never waits on anything slow (a
// log write, the network, another hold), since the revocation waits for the
// hold in use to end. Where thread rules are checked (connection/thread_rule.h)
// a hold taken inside another and a message logged inside one are caught.

#include <mutex>
#include <utility>

#include "connection/thread_rule.h"

namespace Zuno {

namespace revocable_detail {
// The holds in use on this thread; counted where thread rules are checked.
inline int& holdsInUse() {
    static thread_local int count = 0;
    return count;
}
} // namespace revocable_detail

// Whether this thread has a hold in use. Counted only where thread rules are
// checked: elsewhere always false, and only ZUNO_EXPECT_THREAD asks.
inline bool holdInUseHere() { return revocable_detail::holdsInUse() != 0; }

// The rule of a thread inside a hold.
constexpr const char* kNoHoldInUse = "a thread with no hold in use";

template <class T>
class Revocable {
public:
    explicit Revocable(T* target) : target_(target) {}
    Revocable(const Revocable&) = delete;
    Revocable& operator=(const Revocable&) = delete;

    class Hold {
    public:
        // Neither copied nor moved: a hold ends where it was taken.
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() {
#if defined(ZUNO_THREAD_CHECKS)
            --revocable_detail::holdsInUse();
#endif
        }

        explicit operator bool() const { return target_ != nullptr; }
        T* operator->() const { return target_; }

    private:
        friend class Revocable;
        Hold(std::unique_lock<std::mutex> lock, T* target) : lock_(std::move(lock)), target_(target) {
#if defined(ZUNO_THREAD_CHECKS)
            ++revocable_detail::holdsInUse();
#endif
        }

        std::unique_lock<std::mutex> lock_;
        T* target_;
    };

    // The object, kept until the hold ends; empty once revoked.
    Hold hold() {
        // A second hold would wait on the first, or on another object's end.
        ZUNO_EXPECT_THREAD(!holdInUseHere(), kNoHoldInUse);
        std::unique_lock<std::mutex> lock(mutex_);
        T* target = target_;
        return Hold(std::move(lock), target);
    }

    // Called by the object's end: returns once no hold is in use, and every
    // later hold is empty.
    void revoke() {
        ZUNO_EXPECT_THREAD(!holdInUseHere(), kNoHoldInUse);
        std::lock_guard<std::mutex> lock(mutex_);
        target_ = nullptr;
    }

private:
    std::mutex mutex_;
    T* target_;
};

} // namespace Zuno
