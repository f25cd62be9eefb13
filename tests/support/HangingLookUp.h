#pragma once
#include "runtime/net/HttpClient.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netdb.h>

namespace testsupport
{

// While it lives, the HTTPS client's name look-up answers nothing until release() (or 20 s), as a
// resolver that hangs does. The look-up threads it leaves waiting are let go at the end.
class HangingLookUp
{
public:
    HangingLookUp() : previous_(rt::HttpClient::lookUp.exchange(&hang))
    {
        std::lock_guard guard(lock());
        released() = false;
    }
    ~HangingLookUp()
    {
        rt::HttpClient::lookUp = previous_;
        {
            std::lock_guard guard(lock());
            released() = true;
        }
        done().notify_all();
    }
    HangingLookUp(const HangingLookUp&) = delete;
    HangingLookUp& operator=(const HangingLookUp&) = delete;

private:
    static int hang(const char*, const char*, const addrinfo*, addrinfo**)
    {
        std::unique_lock guard(lock());
        done().wait_for(guard, std::chrono::seconds(20), [] { return released(); });
        return EAI_AGAIN;
    }
    static std::mutex& lock()
    {
        static std::mutex m;
        return m;
    }
    static std::condition_variable& done()
    {
        static std::condition_variable c;
        return c;
    }
    static bool& released()
    {
        static bool r = false;
        return r;
    }

    rt::HttpClient::LookUp previous_;
};

} // namespace testsupport
