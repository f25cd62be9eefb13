#pragma once
#include "runtime/net/HttpClient.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>

namespace testsupport
{

// While it lives, the HTTPS client's name look-up answers nothing, as a resolver that hangs does.
// Its end lets the look-ups it holds go at once (they answer EAI_AGAIN) and waits until they have
// left, so none of them outlives the test. Each instance holds its own look-ups: a later one cannot
// hold again a look-up an earlier one has let go. A look-up that reaches the resolver after its end
// answers at once, or waits on the instance living then.
class HangingLookUp
{
public:
    HangingLookUp()
    {
        std::lock_guard guard(currentLock_);
        outer_ = std::move(current_);
        current_ = state_;
        previous_ = rt::HttpClient::lookUp.exchange(&hang);
    }
    ~HangingLookUp()
    {
        {
            std::lock_guard guard(currentLock_);
            rt::HttpClient::lookUp = previous_;
            current_ = std::move(outer_);
        }
        std::unique_lock guard(state_->lock);
        state_->released = true;
        state_->changed.notify_all();
        state_->changed.wait(guard, [this] { return state_->waiting == 0; });
    }
    HangingLookUp(const HangingLookUp&) = delete;
    HangingLookUp& operator=(const HangingLookUp&) = delete;

private:
    struct State
    {
        std::mutex lock;
        std::condition_variable changed;
        bool released = false;
        int waiting = 0;
    };

    static int hang(const char*, const char*, const addrinfo*, addrinfo**)
    {
        // The look-up joins the living instance's waiters before that instance can end; the
        // shared state stays for the moment between its leaving and its thread's end.
        std::unique_lock current(currentLock_);
        const std::shared_ptr<State> state = current_;
        if (!state)
            return EAI_AGAIN;
        std::unique_lock guard(state->lock);
        current.unlock();
        ++state->waiting;
        state->changed.wait(guard, [&] { return state->released; });
        --state->waiting;
        state->changed.notify_all();
        return EAI_AGAIN;
    }

    static inline std::mutex currentLock_;
    static inline std::shared_ptr<State> current_;

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::shared_ptr<State> outer_;
    rt::HttpClient::LookUp previous_ = nullptr;
};

} // namespace testsupport
