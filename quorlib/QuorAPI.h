#pragma once
#include "pxl/util/PxSave.h"
#include "pxl/util/PxTimer.h"
#include "quorlib/APIPacket.h"
#include "quorlib/APIPlayerAchieve.h"
#include "runtime/Class.h"
#include "runtime/Dynamic.h"
#include "runtime/net/HttpClient.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace quorlib
{

// The client of the maker's web service. All of its state is static and lives for the whole run.
//
// Threads: each HTTP exchange runs on a worker thread of its own that is given only the address,
// the body, the packet's ID and the connection settings. Its reports go into one locked queue,
// and update(), called once per frame on the main thread, applies them in order. Everything else
// here, callbacks included, runs on the main thread.
//
// Exchanges: at most maxExchanges run at once, the others wait for a slot in the order they were
// started. Each ends within exchangeTimeoutMs, from the host name look-up to the last byte of the
// answer; one that has not reported OVERDUE_GRACE_MS later counts as failed and frees its slot.
// A packet never has a second exchange while one is under way.
//
// Resending: the run-long Timer (advanced by update, never by a state's timer manager) sends
// failed packets again after a growing delay, up to maxSends exchanges per packet. After the last
// failure the packet leaves the queue and its callback gets null, so a caller always hears back,
// within maxSends exchanges and the delays between them. Until an exchange of this run has reached
// the service, and again after one that could not (no name, no connection), packets are resent
// one at a time, the longest-failing first, so an absent network costs one packet's tries, not
// every packet's. Failures are told apart:
// - an answer of the service itself that refuses the request (an HTTP 4xx other than 408 and
//   429): the packet is given up at once and forgotten, also by the slot;
// - a certificate that is not trusted (a captive portal, a proxy, a wrong clock or an old CA
//   bundle give that too), or a CA bundle that cannot be loaded: nothing more is sent this run,
//   and every packet stays kept;
// - no name or no connection: the caller hears null at once, the packet goes on with its tries,
//   and when they are spent nothing more is sent this run, every packet staying kept;
// - anything else (a 5xx, 408, 429, a dropped connection, a time-out): retried as above.
// Once nothing more is sent, the service state stays the one that stopped it; a packet whose
// exchange is still running waits for that exchange, and its caller hears what it brings; the
// callers of the other packets hear null at once, and those of new ones (which are kept) at the
// next update. An achievement goes only with the token of the user who earned it, and until the
// run holds that token waits, still kept, without spending its tries (one earned before anybody
// signed in becomes the next signed-in user's).
//
// Keeping: once initSave has given the client the game's slot, every packet that carries
// something the player would lose is kept in the slot until it is answered or refused, and a later
// run sends it again; delivery is therefore at least once. KeptRequests holds the rules: what is
// kept and how the queue is bounded, how every write merges it with the file so that two runs of
// the game on one save folder lose nothing of each other's, and which run resends it. With no
// service configured (no valid address, or a host under ".invalid") nothing is sent, queued or
// kept. A token is held for the run only and never written to disk.
class QuorAPI
{
public:
    using Packets_t = std::map<std::string, std::shared_ptr<APIPacket>>;
    using AchieveCallback = std::function<void(const std::optional<std::string>& answer,
                                               const std::shared_ptr<APIPlayerAchieve>&)>;

    static constexpr const char* VERSION = "2.0";
    // The service's base address can be set without rebuilding through this environment variable.
    static constexpr const char* SERVICE_URL_VARIABLE = "ZANTHROP_SERVICE_URL";
    // A host under ".invalid" can never resolve: this default means that no service is configured.
    static constexpr const char* DEFAULT_BASE_ADDRESS = "https://service.zanthrop.invalid/api/";
    // Bodies and answers are cut to this many bytes in trace output.
    static constexpr size_t TRACE_TEXT_LIMIT = 200;

    // The base address followed by VERSION; empty when no valid base address is set.
    static inline std::string URL;
    static inline std::string gameID;
    static inline std::string playerID;
    static inline bool initialized = false;
    static inline rt::Class firstState = nullptr;
    static inline std::shared_ptr<pxl::PxSave> Save;
    static inline std::shared_ptr<Packets_t> Packets;
    static inline std::shared_ptr<pxl::PxTimer> Timer;
    static inline bool LoggedIn = false;
    static inline int32_t UserNo = -1;
    // Null while nobody is signed in.
    static inline rt::Dynamic User;
    // The "jwt" of the last answer that carried one, as it came; null before, and after logout.
    // Held for the run only: a token is never written to the slot.
    static inline rt::Dynamic Token;

    // What this run has learnt of the service, for telling the player what became of a request.
    enum class ServiceState
    {
        None,        // no service is configured: nothing is sent
        Unknown,     // no exchange has ended yet
        Reached,     // the last exchange that ended reached the service
        Unreachable, // the last exchange found no name or no connection
        Untrusted,   // the service's certificate was refused, or could not be checked (no usable CA
                     // bundle): nothing more is sent this run
    };

    // How long the main thread still waits for an exchange after its deadline.
    static constexpr int OVERDUE_GRACE_MS = 2000;

    // Connection settings, read when an exchange starts.
    static inline std::string caFile = rt::HttpClient::SYSTEM_CA_FILE;
    // The longest wait to connect, and for any single read or write.
    static inline int timeoutMs = rt::HttpClient::DEFAULT_TIMEOUT_MS;
    // The whole exchange, from the host name look-up to the last byte of the answer.
    static inline int exchangeTimeoutMs = 60000;
    static inline int maxExchanges = 4;
    // Exchanges per packet before it is given up.
    static inline int maxSends = 5;
    // Seconds before the first resend of a failed packet; doubled for each further failure.
    static inline double retryDelay = 2;
    // Packets kept in the slot for later runs, at most (0: none); a run sends its own whatever the
    // bound.
    static inline int maxKept = 32;

    // Sets the base address (an https address whose path ends in "/api/", with no query or
    // fragment) and URL from it. Throws rt::Error with the reason for any other address and
    // leaves URL unchanged. A host given as an IP address is checked against the IP address
    // entries of the service's certificate, never its names.
    static void setBaseAddress(const std::string& baseAddress);

    static void initialize(const std::string& gameID, const std::string& playerID = "");
    static void initSave(const std::string& playerID, std::shared_ptr<pxl::PxSave> save = nullptr);
    static std::string generateGUID();
    static std::string
    getDate(std::optional<std::chrono::sys_time<std::chrono::microseconds>> date = std::nullopt);

    static void addPacket(const std::shared_ptr<APIPacket>& packet);
    static void sendData(const std::shared_ptr<APIPacket>& packet);
    static void checkData(pxl::PxTimer* timer);
    static void onStatus(int32_t status, const std::string& ID);
    static void onError(const std::string& msg, const std::string& ID, const rt::Dynamic& response);
    static void onData(const std::string& data, const std::string& ID);
    static void logout();

    static void login(const std::string& username, const std::string& password, APIPacket::Callback callback);
    static void checkUser(const std::string& token, APIPacket::Callback callback);
    static void getScores(APIPacket::Callback callback);
    // The ID of the score's request.
    static std::string sendScore(int32_t amount, const std::string& initials, APIPacket::Callback callback);
    static void sendAchieve(const std::shared_ptr<APIPlayerAchieve>& achievement, AchieveCallback callback);
    static void sendEvent(const std::string& name, double value = 0);
    static void sendDeath(int32_t room, int32_t x, int32_t y);

    // Once per frame on the main thread: applies the workers' reports in the order they came,
    // advances the resend timer by elapsed seconds and starts exchanges that waited for a free slot.
    static void update(double elapsed);
    // Exchanges started and not yet reported back, and those waiting for a slot.
    static int get_exchangesRunning();
    static int get_exchangesWaiting();
    // Reports the workers handed back that the next update will apply.
    static int get_reportsWaiting();
    static ServiceState get_serviceState();
    // Whether this run has stopped sending (see Resending above).
    static bool get_stopped();
    // Packets kept in the game's slot for a later run, those of another run on the same save folder
    // included; 0 when this run keeps none (no service, or a slot it cannot write).
    static int get_keptCount();
    // Whether the game's slot, as this run last wrote or read it, keeps the request for a later
    // run: false when its write failed, the bound dropped it, or it was delivered or refused.
    static bool isKept(const std::string& ID);

    // Back to the state before initialize, settings included. Exchanges still running report to
    // nobody. The game calls it at quit; what it keeps is in the slot already, and the exit write
    // still merges it.
    static void reset();

    // The body text of a record: compact JSON, floats as "%.15g" (null when not finite), every
    // control character escaped, invalid UTF-8 replaced, so the text is always valid JSON.
    static std::string toJSON(const rt::Dynamic& value);
    // The value with every "jwt", "token" and "password" value replaced, at any depth.
    static rt::Dynamic redact(const rt::Dynamic& value);
};

} // namespace quorlib
