#pragma once
#include "runtime/net/HttpClient.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <vector>

namespace testsupport
{

// While it lives, the HTTPS client's name look-up answers nothing, as a resolver that hangs does.
// Its end lets the look-ups it holds go at once (they answer EAI_AGAIN) and waits until they have
// left, so none of them outlives the test. Each instance holds its own look-ups: a later one cannot
// hold again a look-up an earlier one has let go. A look-up that reaches the resolver joins the
// newest living instance, or answers at once when none lives. Instances may end in any order: the
// look-up in place before the first of them comes back when the last ends, and not before.
class HangingLookUp
{
public:
    HangingLookUp()
    {
        std::lock_guard guard(livingLock_);
        previous_ = rt::HttpClient::lookUp.exchange(&hang);
        living_.push_back(this);
    }
    ~HangingLookUp()
    {
        {
            // The newest puts back what it replaced; one that ends before a newer one hands what it
            // replaced on to that one instead.
            std::lock_guard guard(livingLock_);
            const auto self = std::find(living_.begin(), living_.end(), this);
            if (self + 1 == living_.end())
                rt::HttpClient::lookUp = previous_;
            else
                (*(self + 1))->previous_ = previous_;
            living_.erase(self);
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
        // The look-up joins the newest living instance's waiters before that instance can end; the
        // shared state stays for the moment between its leaving and its thread's end.
        std::unique_lock living(livingLock_);
        if (living_.empty())
            return EAI_AGAIN;
        const std::shared_ptr<State> state = living_.back()->state_;
        std::unique_lock guard(state->lock);
        living.unlock();
        ++state->waiting;
        state->changed.wait(guard, [&] { return state->released; });
        --state->waiting;
        state->changed.notify_all();
        return EAI_AGAIN;
    }

    static inline std::mutex livingLock_;
    static inline std::vector<HangingLookUp*> living_; // oldest first

    std::shared_ptr<State> state_ = std::make_shared<State>();
    rt::HttpClient::LookUp previous_ = nullptr;
};

} // namespace testsupport
