#pragma once
#include "pxl/math/PxPoint.h"
#include "pxl/math/PxRect.h"

#include <gtest/gtest.h>

#include <execinfo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport
{

// The engine's pooled points and rectangles that are handed out and not given back. An object
// that is taken and dropped stays in this count for good, so a count that does not come back to
// where it was shows a leak that the pool's own bookkeeping would otherwise hide.
struct PooledOut
{
    int64_t points = 0;
    int64_t rects = 0;

    static PooledOut now()
    {
        return {pxl::PxPoint::get_pool().outstanding(), pxl::PxRect::get_pool().outstanding()};
    }
    bool operator==(const PooledOut&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const PooledOut& p)
{
    return out << p.points << " points and " << p.rects << " rectangles out";
}

// While one lives, remembers the call stack that took each point and rectangle still out, so a
// count that does not come back can say where the missing objects were taken. Ledgers alive at
// the same time share one record, kept from the first one's start to the last one's end.
class PoolLedger
{
public:
    PoolLedger()
    {
        if (users()++ > 0)
            return;
        pxl::PxPoint::get_pool().watcher = [](pxl::PxPoint* p, bool taken) { note(points(), p, taken); };
        pxl::PxRect::get_pool().watcher = [](pxl::PxRect* r, bool taken) { note(rects(), r, taken); };
    }
    ~PoolLedger()
    {
        if (--users() > 0)
            return;
        pxl::PxPoint::get_pool().watcher = nullptr;
        pxl::PxRect::get_pool().watcher = nullptr;
        points().clear();
        rects().clear();
    }
    PoolLedger(const PoolLedger&) = delete;
    PoolLedger& operator=(const PoolLedger&) = delete;

    static bool wanted()
    {
        const char* flag = std::getenv("ZANTHROP_POOL_STACKS");
        return flag && *flag && *flag != '0';
    }

    // The places that took the objects still out, most objects first, as raw return addresses
    // ("program(+0x1234)": addr2line -f -C -e program 0x1234 names them).
    static std::string report(size_t places = 12)
    {
        std::ostringstream out;
        describe(out, "points", points(), places);
        describe(out, "rectangles", rects(), places);
        return out.str();
    }

private:
    using Stack = std::vector<void*>;
    using Ledger = std::map<const void*, Stack>;

    static int& users()
    {
        static int count = 0;
        return count;
    }
    static Ledger& points()
    {
        static Ledger ledger;
        return ledger;
    }
    static Ledger& rects()
    {
        static Ledger ledger;
        return ledger;
    }

    static void note(Ledger& ledger, const void* object, bool taken)
    {
        if (!taken)
        {
            ledger.erase(object);
            return;
        }
        Stack stack(24);
        stack.resize(static_cast<size_t>(backtrace(stack.data(), static_cast<int>(stack.size()))));
        ledger[object] = std::move(stack);
    }

    static void describe(std::ostream& out, const char* kind, const Ledger& ledger, size_t places)
    {
        std::map<Stack, int> counts;
        for (const auto& [object, stack] : ledger)
            ++counts[stack];
        std::vector<std::pair<int, Stack>> sorted;
        for (const auto& [stack, count] : counts)
            sorted.emplace_back(count, stack);
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        if (sorted.size() > places)
            sorted.resize(places);
        for (const auto& [count, stack] : sorted)
        {
            out << count << " " << kind << " taken at:\n";
            std::unique_ptr<char*, decltype(&std::free)> names(
                backtrace_symbols(stack.data(), static_cast<int>(stack.size())), &std::free);
            // The first frames are this ledger and the pool.
            for (size_t i = 3; names && i < stack.size(); ++i)
                out << "    " << names.get()[i] << "\n";
        }
    }
};

// Takes the count of pooled objects out when made; expectBack checks that the count is back
// there. With ZANTHROP_POOL_STACKS=1 in the environment it also keeps a ledger, so a failure names
// where the objects still out were taken (it slows every take).
class PooledObjectsCheck
{
public:
    PooledObjectsCheck()
        : ledger_(PoolLedger::wanted() ? std::make_unique<PoolLedger>() : nullptr), before_(PooledOut::now())
    {
    }

    void expectBack(const std::string& when) const
    {
        EXPECT_EQ(PooledOut::now(), before_)
            << when << ": pooled objects were taken and not given back\n"
            << (ledger_ ? PoolLedger::report() : "(ZANTHROP_POOL_STACKS=1 tells where they were taken)");
    }

    const PooledOut& before() const { return before_; }

private:
    std::unique_ptr<PoolLedger> ledger_;
    PooledOut before_;
};

} // namespace testsupport
