#include "quorlib/QuorAPI.h"

#include "quorlib/KeptRequests.h"
#include "runtime/Error.h"
#include "runtime/Make.h"
#include "runtime/Number.h"
#include "runtime/Random.h"
#include "runtime/Trace.h"
#include "runtime/Utf8.h"
#include "runtime/net/HttpClient.h"

#include "displaykit/net/SharedObject.h"

#include <mbedtls/sha1.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace quorlib
{

namespace
{

// Why an exchange failed, as far as it tells whether trying again can help.
enum class Failure
{
    Transient,     // a connection was made but no usable answer came: worth another try
    Refused,       // the service answered that it will not take the request
    Unreachable,   // no name, or no connection to it
    Untrusted,     // the server's certificate was refused
    NoAuthorities, // the certificate authorities to check the server against could not be loaded
    Local,         // nothing left this process (no address, no thread)
};

// One report of a worker, applied on the main thread.
struct Report
{
    enum class Kind
    {
        Status,
        Data,
        Error,
    };
    Kind kind;
    std::string id;
    // The exchange that reports; 0 for a failure found before any exchange started.
    uint64_t exchange = 0;
    int status = 0;
    std::string text;
    // Set on the last report of a started exchange.
    bool ends = false;
    Failure failure = Failure::Transient;
};

// The one thing shared between the workers and the main thread.
struct HandOff
{
    std::mutex lock;
    std::vector<Report> reports;

    void push(Report report)
    {
        std::lock_guard guard(lock);
        reports.push_back(std::move(report));
    }
};

struct Job
{
    std::string url;
    std::string body;
    std::string id;
};

// How a packet's exchanges have gone, kept beside the queue.
struct Tries
{
    int sends = 0;
    // Exchanges started or waiting for a slot: never more than one, except for a packet that
    // replaced another under the same ID.
    int inFlight = 0;
    int failures = 0;
    Failure lastFailure = Failure::Transient;
    std::string lastError;
    std::chrono::steady_clock::time_point nextTry;
};

// An exchange under way, and when the main thread stops waiting for it.
struct Running
{
    std::string id;
    std::chrono::steady_clock::time_point overdue;
};

struct ClientState
{
    std::shared_ptr<HandOff> handOff = std::make_shared<HandOff>();
    std::deque<Job> waiting;
    std::map<uint64_t, Running> running;
    uint64_t lastExchange = 0;
    std::map<std::string, Tries> tries;
    // The requests the game's slot keeps for later runs; null until initSave gives the game's slot.
    std::unique_ptr<KeptRequests> kept;
    QuorAPI::ServiceState reach = QuorAPI::ServiceState::Unknown;
    // Nothing more is sent this run.
    bool stopped = false;
    // Callers of packets that are not sent this run, to hear null at the next update.
    std::vector<APIPacket::Callback> unheard;
};

ClientState& state()
{
    static ClientState client;
    return client;
}

void traceAt(const rt::Dynamic& value, int line, const char* method, std::vector<rt::Dynamic> extra = {})
{
    rt::trace(value, rt::PosInfos{"quorlib/QuorAPI", line, "quorlib.QuorAPI", method, std::move(extra)});
}

// Text from outside (answers, error messages) made safe for a terminal: control characters (C0,
// DEL and C1) and bytes that are not UTF-8 are written as escapes, so what a server sends cannot
// move the cursor, recolour or rewrite the player's terminal, or forge trace lines.
std::string printable(const std::string& text)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F)
        {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t length = c < 0x80 ? 0 : rt::utf8SequenceLength(text, i);
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
        {
            unsigned char control = static_cast<unsigned char>(text[i + 1]);
            out += "\\u00";
            out += digits[control >> 4];
            out += digits[control & 15];
        }
        else if (length > 0)
            out.append(text, i, length);
        else
        {
            length = 1;
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        i += length;
    }
    return out;
}

// Outside text for the trace output: its first TRACE_TEXT_LIMIT bytes, cut at a character
// boundary, with the full size, made printable.
std::string outside(const std::string& text)
{
    if (text.size() <= QuorAPI::TRACE_TEXT_LIMIT)
        return printable(text);
    size_t end = QuorAPI::TRACE_TEXT_LIMIT;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return printable(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

int64_t leadingInteger(const std::string& text)
{
    int64_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    return err == std::errc() ? value : 0;
}

int32_t nowSeconds()
{
    return rt::wrap32(leadingInteger(QuorAPI::getDate()));
}

// Deeper nesting than any answer needs would exhaust the parser's stack.
bool nestsTooDeep(const std::string& text)
{
    static constexpr int kMaxDepth = 256;
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > kMaxDepth)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

// The body with the text values of "jwt", "token" and "password" replaced wherever they appear
// as JSON keys: used where the body could not be parsed, so its secrets cannot be found by key.
std::string redactText(std::string text)
{
    for (const char* key : {"\"jwt\"", "\"token\"", "\"password\""})
    {
        size_t at = 0;
        while ((at = text.find(key, at)) != std::string::npos)
        {
            size_t i = at + std::char_traits<char>::length(key);
            at = i;
            while (i < text.size() &&
                   (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
                ++i;
            if (i >= text.size() || text[i] != ':')
                continue;
            ++i;
            while (i < text.size() &&
                   (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
                ++i;
            if (i >= text.size() || text[i] != '"')
                continue;
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"')
                end += text[end] == '\\' ? 2 : 1;
            text.replace(i, std::min(end + 1, text.size()) - i, "\"[redacted]\"");
        }
    }
    return text;
}

// The parser's message without the piece of input it quotes.
std::string parserMessage(const std::string& what)
{
    return what.substr(0, what.find("; last read"));
}

bool countsAs200(const rt::Dynamic& status)
{
    if (status.is_number_integer())
        return status.is_number_unsigned() ? status.get<uint64_t>() == 200 : status.get<int64_t>() == 200;
    return status.is_number_float() && status.get<double>() == 200.0;
}

int32_t userNumber(const rt::Dynamic& id)
{
    if (id.is_number() || id.is_boolean())
        return rt::asInt(id);
    return 0;
}

rt::Dynamic* slotData()
{
    if (!QuorAPI::Save || !QuorAPI::Save->data)
        return nullptr;
    rt::Dynamic& data = *QuorAPI::Save->data;
    if (data.is_null())
        data = rt::Dynamic::object();
    return data.is_object() ? &data : nullptr;
}

void flushSlot()
{
    if (QuorAPI::Save)
        QuorAPI::Save->flush();
}

void keepInSlot(const APIPacket& packet)
{
    if (state().kept && !QuorAPI::URL.empty())
        state().kept->keep(packet);
}

void dropFromSlot(const std::string& id)
{
    if (state().kept)
        state().kept->drop(id);
}

int keptWaiting()
{
    return state().kept ? state().kept->waiting() : 0;
}

// An HTTP status that says the service will not take this request, however often it is sent.
// 408 and 429 only ask for a later try.
bool refusedStatus(int status)
{
    return status >= 400 && status <= 499 && status != 408 && status != 429;
}

void launch(Job job)
{
    ClientState& client = state();
    uint64_t exchange = ++client.lastExchange;
    // The worker gives up at its own deadline; the main thread waits a little longer before it
    // stops counting on the worker, so a worker that cannot report in time (no thread to run on,
    // say) cannot hold its slot.
    client.running[exchange] = {
        job.id,
        std::chrono::steady_clock::now() +
            std::chrono::milliseconds(std::max(0, QuorAPI::exchangeTimeoutMs) + QuorAPI::OVERDUE_GRACE_MS)};
    std::shared_ptr<HandOff> queue = client.handOff;
    std::string caFile = QuorAPI::caFile;
    int timeoutMs = QuorAPI::timeoutMs;
    int exchangeTimeoutMs = QuorAPI::exchangeTimeoutMs;
    auto work = [queue, job, exchange, caFile, timeoutMs, exchangeTimeoutMs]
    {
        bool ended = false;
        try
        {
            rt::HttpClient http(job.url);
            http.caFile = caFile;
            http.connectTimeoutMs = timeoutMs;
            http.readTimeoutMs = timeoutMs;
            http.totalTimeoutMs = exchangeTimeoutMs;
            http.setHeader("Content-Type", "application/json; charset=utf-8");
            http.setPostData(job.body);
            http.onStatus = [&](int status) {
                queue->push({Report::Kind::Status, job.id, exchange, status, "", false});
            };
            http.onData = [&](const std::string& body)
            {
                ended = true;
                queue->push({Report::Kind::Data, job.id, exchange, 0, body, true});
            };
            http.onError = [&](const std::string& message)
            {
                ended = true;
                // Only the service's own answer refuses a request; a certificate that is not
                // trusted says nothing about the service, which may never have been reached.
                Failure failure = refusedStatus(http.get_status())   ? Failure::Refused
                                  : http.get_authoritiesUnloadable() ? Failure::NoAuthorities
                                  : http.get_certificateRefused()    ? Failure::Untrusted
                                  : !http.get_connected()            ? Failure::Unreachable
                                                                     : Failure::Transient;
                queue->push({Report::Kind::Error, job.id, exchange, 0, message, true, failure});
            };
            http.request(true);
        }
        catch (const std::exception& error)
        {
            if (!ended)
                queue->push({Report::Kind::Error, job.id, exchange, 0, error.what(), true, Failure::Local});
            ended = true;
        }
        if (!ended)
            queue->push({Report::Kind::Error, job.id, exchange, 0, "The exchange ended without an answer",
                         true, Failure::Transient});
    };
    try
    {
        std::thread(std::move(work)).detach();
    }
    catch (const std::system_error& error)
    {
        queue->push({Report::Kind::Error, job.id, exchange, 0,
                     std::string("Cannot start the exchange: ") + error.what(), true, Failure::Local});
    }
}

void startWaiting()
{
    ClientState& client = state();
    while (!client.waiting.empty() &&
           static_cast<int>(client.running.size()) < std::max(1, QuorAPI::maxExchanges))
    {
        Job job = std::move(client.waiting.front());
        client.waiting.pop_front();
        // A packet that left the queue while its exchange waited is not sent.
        if (!QuorAPI::Packets || !QuorAPI::Packets->count(job.id))
        {
            if (auto tries = client.tries.find(job.id); tries != client.tries.end())
                --tries->second.inFlight;
            continue;
        }
        launch(std::move(job));
    }
}

// An achievement goes only with the token of the user who earned it: a kept one comes back from
// the slot without its token, and one earned before the sign-in had ended has none; the service
// would refuse either, and so forget it. It waits in the queue, still kept, until the run holds a
// token and the user who earned it is signed in. One earned with nobody signed in is the next
// signed-in user's, and is kept again as theirs.
bool waitsForToken(APIPacket& packet)
{
    if (packet.action != "give-achieve" || packet.object != "user")
        return false;
    rt::Dynamic body = rt::Dynamic::parse(packet.data, nullptr, false);
    if (!body.is_object() || !body.contains("token") || !body["token"].is_null())
        return false;
    if (QuorAPI::Token.is_null())
        return true;
    const int32_t earner = userNumber(rt::field(body, "user_id"));
    const bool nobody = earner < 0;
    if (!nobody && earner != QuorAPI::UserNo)
        return true;
    body["token"] = QuorAPI::Token;
    body["user_id"] = QuorAPI::UserNo;
    packet.data = QuorAPI::toJSON(body);
    if (nobody)
        keepInSlot(packet);
    return false;
}

// Takes the packet out of the queue and tells its caller that no answer will come. A packet the
// service refused is forgotten; any other stays in the slot for the next run.
void giveUp(const std::string& id, bool refused)
{
    if (!QuorAPI::Packets)
        return;
    auto found = QuorAPI::Packets->find(id);
    if (found == QuorAPI::Packets->end())
        return;
    std::shared_ptr<APIPacket> packet = found->second;
    QuorAPI::Packets->erase(found);
    state().tries.erase(id);
    if (refused)
        dropFromSlot(id);
    if (packet->callback)
        packet->callback(rt::Dynamic());
}

// Nothing more is sent this run, and the service state stays the one that says why. Every queued
// packet without an exchange under way leaves the queue (what is kept stays in the slot for the
// next run) and its caller hears null; one whose exchange is running stays until that exchange
// reports, so its caller hears what became of it. One trace line says why and what waits. The
// message is a copy: it may come from the tries that this clears.
void stopSending(QuorAPI::ServiceState why, std::string msg)
{
    ClientState& client = state();
    if (client.stopped || !QuorAPI::Packets)
        return;
    client.stopped = true;
    client.reach = why;
    client.waiting.clear();
    std::set<std::string> running;
    for (const auto& [exchange, under] : client.running)
        running.insert(under.id);
    std::vector<APIPacket::Callback> callers;
    for (auto it = QuorAPI::Packets->begin(); it != QuorAPI::Packets->end();)
    {
        if (running.count(it->first))
        {
            ++it;
            continue;
        }
        if (it->second->callback)
            callers.push_back(std::move(it->second->callback));
        client.tries.erase(it->first);
        it = QuorAPI::Packets->erase(it);
    }
    const int kept = keptWaiting();
    rt::trace("Nothing more is sent to the service in this run (" + printable(msg) + "); " +
              std::to_string(kept) + (kept == 1 ? " kept request waits" : " kept requests wait") +
              " for a later run");
    std::shared_ptr<HandOff> handOff = client.handOff;
    for (APIPacket::Callback& caller : callers)
        if (state().handOff == handOff)
            caller(rt::Dynamic());
}

// A packet's tries are spent: given up, or, when its last one could not reach the service, the
// end of sending for this run.
void triesSpent(const std::string& id)
{
    auto tries = state().tries.find(id);
    if (tries != state().tries.end() && tries->second.lastFailure == Failure::Unreachable)
        stopSending(QuorAPI::ServiceState::Unreachable, tries->second.lastError);
    else
        giveUp(id, false);
}

// A failed exchange: the packet is tried again after a growing delay, up to maxSends exchanges;
// see the class comment for the failures that end its tries, or all sending, sooner.
void exchangeFailed(const std::string& msg, const std::string& ID, Failure failure)
{
    QuorAPI::onError(msg, ID, rt::Dynamic());
    ClientState& client = state();
    // After the stop, an exchange that was still running only ends its packet's wait.
    if (client.stopped)
        return giveUp(ID, failure == Failure::Refused);
    if (failure == Failure::Unreachable || failure == Failure::Untrusted)
        client.reach = QuorAPI::ServiceState::Unreachable;
    else if (failure != Failure::Local && failure != Failure::NoAuthorities)
        client.reach = QuorAPI::ServiceState::Reached;
    // A certificate that cannot be checked is this machine's fault, like one that is refused.
    if (failure == Failure::Untrusted || failure == Failure::NoAuthorities)
        return stopSending(QuorAPI::ServiceState::Untrusted, msg);
    if (!QuorAPI::Packets || !QuorAPI::Packets->count(ID))
        return;
    std::shared_ptr<APIPacket> packet = QuorAPI::Packets->at(ID);
    Tries& tries = client.tries[ID];
    ++tries.failures;
    tries.lastFailure = failure;
    tries.lastError = msg;
    double delay = QuorAPI::retryDelay * std::pow(2.0, std::min(tries.failures - 1, 16));
    tries.nextTry =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(delay));
    if (failure == Failure::Refused)
        return giveUp(ID, true);
    // The caller is not kept waiting for the tries against a service that cannot be reached.
    if (failure == Failure::Unreachable && packet->callback)
    {
        APIPacket::Callback caller = std::move(packet->callback);
        packet->callback = nullptr;
        std::shared_ptr<HandOff> handOff = client.handOff;
        caller(rt::Dynamic());
        if (state().handOff != handOff || !QuorAPI::Packets || !QuorAPI::Packets->count(ID))
            return;
    }
    if (state().tries[ID].sends >= QuorAPI::maxSends && state().tries[ID].inFlight == 0)
        triesSpent(ID);
}

void queuePacket(const std::shared_ptr<APIPacket>& packet)
{
    if (!QuorAPI::Packets)
    {
        rt::trace("QuorAPI is not initialized: the request is dropped");
        if (packet->callback)
            packet->callback(rt::Dynamic());
        return;
    }
    // Without a service nothing is sent, queued or kept; the caller hears back as from a service
    // that gave no answer.
    if (QuorAPI::URL.empty())
    {
        if (packet->callback)
            state().unheard.push_back(packet->callback);
        return;
    }
    QuorAPI::addPacket(packet);
}

// Whether the address's host lies under ".invalid", which can never resolve (RFC 6761).
bool namesNoHost(const std::string& url)
{
    std::optional<rt::HttpClient::Address> address = rt::HttpClient::parseAddress(url);
    if (!address)
        return false;
    std::string host = address->host;
    std::transform(host.begin(), host.end(), host.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    while (!host.empty() && host.back() == '.')
        host.pop_back();
    return host == "invalid" || host.ends_with(".invalid");
}

std::shared_ptr<APIPacket> makePacket(const char* action, const char* object, APIPacket::Callback callback,
                                      bool usesData, const rt::Dynamic& body)
{
    auto packet = std::make_shared<APIPacket>();
    packet->action = action;
    packet->object = object;
    packet->callback = std::move(callback);
    packet->usesData = usesData;
    packet->data = QuorAPI::toJSON(body);
    return packet;
}

std::string sha1Hex(const std::string& text)
{
    unsigned char digest[20];
    mbedtls_sha1_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

void writeString(std::string& out, const std::string& text)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < text.size())
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
        {
            switch (c)
            {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20)
                {
                    out += "\\u00";
                    out += digits[c >> 4];
                    out += digits[c & 15];
                }
                else
                    out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence is copied; anything else becomes U+FFFD.
        if (const size_t length = rt::utf8SequenceLength(text, i))
        {
            out.append(text, i, length);
            i += length;
        }
        else
        {
            out += rt::UTF8_REPLACEMENT;
            ++i;
        }
    }
    out += '"';
}

void writeJSON(std::string& out, const rt::Dynamic& value)
{
    switch (value.type())
    {
    case rt::Dynamic::value_t::object:
    {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            if (!first)
                out += ',';
            first = false;
            writeString(out, it.key());
            out += ':';
            writeJSON(out, it.value());
        }
        out += '}';
        break;
    }
    case rt::Dynamic::value_t::array:
    {
        out += '[';
        for (size_t i = 0; i < value.size(); ++i)
        {
            if (i > 0)
                out += ',';
            writeJSON(out, value[i]);
        }
        out += ']';
        break;
    }
    case rt::Dynamic::value_t::string:
        writeString(out, value.get_ref<const std::string&>());
        break;
    case rt::Dynamic::value_t::number_integer:
        out += std::to_string(value.get<int64_t>());
        break;
    case rt::Dynamic::value_t::number_unsigned:
        out += std::to_string(value.get<uint64_t>());
        break;
    case rt::Dynamic::value_t::number_float:
    {
        double number = value.get<double>();
        out += rt::isFinite(number) ? rt::toString(number) : "null";
        break;
    }
    case rt::Dynamic::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    default:
        out += "null";
        break;
    }
}

void initSaveSlot(const std::string& playerID, std::shared_ptr<pxl::PxSave> save, bool gamesSlot)
{
    QuorAPI::playerID = playerID;
    QuorAPI::User = rt::Dynamic();
    QuorAPI::Token = rt::Dynamic();
    QuorAPI::UserNo = -1;
    QuorAPI::LoggedIn = false;

    if (save)
        QuorAPI::Save = std::move(save);
    else
    {
        QuorAPI::Save = rt::make<pxl::PxSave>();
        // A name the store refuses leaves the slot unbound: the client carries on without it.
        QuorAPI::Save->bind(QuorAPI::gameID + playerID);
    }
    if (!gamesSlot)
        return;

    ClientState& client = state();
    rt::Dynamic* data = slotData();
    // An earlier version kept the token.
    if (data)
        if (auto jwt = data->find("jwt"); jwt != data->end() && !jwt->is_null())
            *jwt = nullptr;
    // A record the store did not give (a refused slot name) keeps nothing for a later run.
    const std::shared_ptr<displaykit::SharedObject>& slot = QuorAPI::Save->get_sharedObject();
    if (!data || !slot)
    {
        client.kept.reset();
        return flushSlot();
    }
    if (!client.kept || client.kept->slot() != slot)
        client.kept = std::make_unique<KeptRequests>(slot);
    static const QuorAPI::Packets_t noneQueued;
    std::vector<std::shared_ptr<APIPacket>> resend =
        client.kept->open(!QuorAPI::URL.empty(), QuorAPI::Packets ? *QuorAPI::Packets : noneQueued);
    // The kept requests the run is to send again join the queue; what is queued already stays.
    if (!resend.empty() && !QuorAPI::Packets)
        QuorAPI::Packets = std::make_shared<QuorAPI::Packets_t>();
    for (std::shared_ptr<APIPacket>& packet : resend)
        QuorAPI::Packets->try_emplace(packet->ID, std::move(packet));
}

} // namespace

void QuorAPI::setBaseAddress(const std::string& baseAddress)
{
    std::string why;
    std::optional<rt::HttpClient::Address> address = rt::HttpClient::parseAddress(baseAddress, &why);
    // The version and the operation's path are appended to the address as text, so anything after
    // the path would swallow them.
    if (address && baseAddress.find('#') != std::string::npos)
        why = "it must not hold a fragment (\"#...\")";
    else if (address && baseAddress.find('?') != std::string::npos)
        why = "it must not hold a query (\"?...\")";
    else if (address && !address->target.ends_with("/api/"))
        why = "its path must end in \"/api/\"";
    if (!why.empty())
        address.reset();
    if (!address)
        throw rt::Error("The service address must be an https address whose path ends in \"/api/\" (" + why +
                        ")");
    URL = baseAddress + VERSION;
}

void QuorAPI::initialize(const std::string& gameID, const std::string& playerID)
{
    if (initialized)
        return;
    initialized = true;
    QuorAPI::gameID = gameID;

    if (URL.empty())
    {
        const char* configured = std::getenv(SERVICE_URL_VARIABLE);
        try
        {
            setBaseAddress(configured && *configured ? configured : DEFAULT_BASE_ADDRESS);
        }
        catch (const rt::Error& error)
        {
            // No service then: every caller hears back at once with no answer.
            rt::trace(std::string(SERVICE_URL_VARIABLE) + ": " + error.what());
        }
    }
    if (namesNoHost(URL))
    {
        URL.clear();
        rt::trace(std::string("No web service is configured (set ") + SERVICE_URL_VARIABLE +
                  "): scores are neither sent nor kept");
    }

    // This slot only stands in until the game hands over its own; it is never written, so no
    // file is left behind for the throw-away player id.
    initSaveSlot(playerID.empty() ? generateGUID() : playerID, nullptr, false);
    Packets = std::make_shared<Packets_t>();

    // The timer runs for the whole run: it joins no manager and is advanced by update().
    Timer = rt::make<pxl::PxTimer>();
    Timer->manager.reset();
    Timer->start(0.5, &QuorAPI::checkData, 0);
}

void QuorAPI::initSave(const std::string& playerID, std::shared_ptr<pxl::PxSave> save)
{
    initSaveSlot(playerID, std::move(save), true);
}

std::string QuorAPI::generateGUID()
{
    int64_t seconds = std::max<int64_t>(0, leadingInteger(getDate()));
    char head[24];
    std::snprintf(head, sizeof head, "%08llX", static_cast<unsigned long long>(seconds));
    std::string guid = head;
    guid += '-';
    static constexpr char digits[] = "0123456789ABCDEF";
    auto randomDigit = [](int range)
    { return std::clamp(static_cast<int>(std::floor(rt::random() * range)), 0, range - 1); };
    for (int position = 10; position <= 36; ++position)
    {
        if (position == 14 || position == 19 || position == 24)
            guid += '-';
        else if (position == 15)
            guid += '4';
        else if (position == 20)
            guid += digits[randomDigit(4) ^ 8];
        else
            guid += digits[randomDigit(16) ^ 8];
    }
    std::transform(guid.begin(), guid.end(), guid.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return guid;
}

std::string QuorAPI::getDate(std::optional<std::chrono::sys_time<std::chrono::microseconds>> date)
{
    using namespace std::chrono;
    auto when = date.value_or(time_point_cast<microseconds>(system_clock::now()));
    auto micros = when.time_since_epoch().count();
    return rt::toString(static_cast<double>(micros) / 1000.0).substr(0, 10);
}

void QuorAPI::addPacket(const std::shared_ptr<APIPacket>& packet)
{
    if (!packet || !Packets)
        return;
    ClientState& client = state();
    if (client.stopped)
    {
        keepInSlot(*packet);
        if (packet->callback)
            client.unheard.push_back(packet->callback);
        return;
    }
    (*Packets)[packet->ID] = packet;
    Tries& tries = state().tries[packet->ID];
    tries.sends = 0;
    tries.failures = 0;
    keepInSlot(*packet);
    if (!waitsForToken(*packet))
        sendData(packet);
}

void QuorAPI::sendData(const std::shared_ptr<APIPacket>& packet)
{
    if (!packet)
        return;
    double now = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count()) /
                 1000.0;
    ClientState& client = state();
    packet->packetStatus = APIPacket::SENT;
    packet->timeSent = nowSeconds();
    Tries& tries = client.tries[packet->ID];
    ++tries.sends;
    if (URL.empty())
    {
        // Nothing to send to: fail at once for this run.
        tries.sends = std::max(tries.sends, maxSends);
        client.handOff->push({Report::Kind::Error, packet->ID, 0, 0, "No valid service address is set", false,
                              Failure::Local});
        return;
    }
    ++tries.inFlight;
    client.waiting.push_back({URL + "/" + packet->action + "/" + packet->object + "?ref=" + rt::toString(now),
                              packet->data, packet->ID});
    startWaiting();
}

void QuorAPI::checkData(pxl::PxTimer*)
{
    if (!initialized || !Packets)
        return;
    ClientState& client = state();
    auto steadyNow = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<APIPacket>> visit;
    for (const auto& [id, packet] : *Packets)
        visit.push_back(packet);
    // Until an exchange is known to reach the service, one at a time: the first packet that has
    // failed when its next try is due, else the first not yet tried in this run.
    const bool oneAtATime = client.reach != ServiceState::Reached;
    std::shared_ptr<APIPacket> firstFailed, firstUntried;
    bool firstFailedDue = false;
    for (const std::shared_ptr<APIPacket>& packet : visit)
    {
        // A callback run earlier in this tick may have taken it out, or reset the client.
        if (!Packets || client.stopped)
            return;
        auto queued = Packets->find(packet->ID);
        if (queued == Packets->end() || queued->second != packet || packet->packetStatus == APIPacket::DONE)
            continue;
        Tries& tries = client.tries[packet->ID];
        // Its exchange ends by its deadline and then reports: never a second one meanwhile. A
        // packet marked as sent with none under way came from an earlier run.
        if (tries.inFlight > 0)
            continue;
        if (waitsForToken(*packet))
            continue;
        if (tries.sends >= maxSends)
        {
            triesSpent(packet->ID);
            continue;
        }
        const bool due = steadyNow >= tries.nextTry;
        if (!oneAtATime)
        {
            if (due)
                sendData(packet);
        }
        else if (tries.failures > 0 && !firstFailed)
        {
            firstFailed = packet;
            firstFailedDue = due;
        }
        else if (tries.failures == 0 && !firstUntried)
            firstUntried = packet;
    }
    if (!oneAtATime || !Packets || client.stopped || !client.running.empty() || !client.waiting.empty())
        return;
    if (firstFailed)
    {
        if (firstFailedDue)
            sendData(firstFailed);
    }
    else if (firstUntried)
        sendData(firstUntried);
}

void QuorAPI::onStatus(int32_t status, const std::string&)
{
    traceAt(status, 114, "onStatus");
}

void QuorAPI::onError(const std::string& msg, const std::string& ID, const rt::Dynamic& response)
{
    std::shared_ptr<APIPacket> packet;
    if (Packets)
    {
        auto found = Packets->find(ID);
        if (found != Packets->end())
            packet = found->second;
    }
    if (packet)
        packet->packetStatus = APIPacket::FAILED;
    traceAt("API Data Error", 124, "onError",
            {printable(msg), packet ? rt::Dynamic(packet->toString()) : rt::Dynamic(),
             response.is_null() ? rt::Dynamic() : rt::Dynamic(outside(rt::asText(redact(response))))});
}

void QuorAPI::onData(const std::string& data, const std::string& ID)
{
    if (!Packets)
        return;
    auto found = Packets->find(ID);
    if (found == Packets->end())
        return;
    std::shared_ptr<APIPacket> packet = found->second;
    packet->packetStatus = APIPacket::DONE;

    rt::Dynamic answer;
    try
    {
        if (nestsTooDeep(data))
            throw std::runtime_error("the answer nests too deeply");
        answer = rt::Dynamic::parse(data);
    }
    catch (const std::exception& error)
    {
        traceAt("Error Parsing Data", 164, "onData",
                {printable(parserMessage(error.what())), outside(redactText(data))});
        answer = rt::Dynamic();
    }

    if (!answer.is_null())
    {
        if (!countsAs200(rt::field(answer, "status")))
            traceAt("API Data Error", 186, "onData",
                    {outside(rt::asText(redact(answer))), packet->toString()});
        else if (const rt::Dynamic& result = rt::field(answer, "data"); !result.is_null())
        {
            rt::Dynamic* slot = slotData();
            if (const rt::Dynamic& user = rt::field(result, "user"); !user.is_null())
            {
                UserNo = userNumber(rt::field(user, "user_id"));
                if (slot)
                    (*slot)["user"] = user;
                User = user;
            }
            // The token stays in memory: a bearer token on disk is a sign-in anyone who reads
            // the save folder can use.
            if (const rt::Dynamic& jwt = rt::field(result, "jwt"); !jwt.is_null())
            {
                Token = jwt;
                LoggedIn = true;
            }
            flushSlot();
        }
    }

    if (packet->callback)
        packet->callback(answer);
    if (Packets)
    {
        auto still = Packets->find(ID);
        if (still != Packets->end() && still->second == packet)
        {
            Packets->erase(still);
            dropFromSlot(ID);
        }
    }
    if (!Packets || !Packets->count(ID))
        state().tries.erase(ID);
}

void QuorAPI::logout()
{
    UserNo = -1;
    User = rt::Dynamic();
    Token = rt::Dynamic();
    if (rt::Dynamic* slot = slotData())
    {
        (*slot)["jwt"] = nullptr;
        (*slot)["user"] = nullptr;
    }
    LoggedIn = false;
    flushSlot();
}

void QuorAPI::login(const std::string& username, const std::string& password, APIPacket::Callback callback)
{
    rt::Dynamic body = rt::Dynamic::object();
    body["username"] = username;
    body["password"] = sha1Hex(password);
    queuePacket(makePacket("login", "user", std::move(callback), true, body));
}

void QuorAPI::checkUser(const std::string& token, APIPacket::Callback callback)
{
    rt::Dynamic body = rt::Dynamic::object();
    body["token"] = token;
    queuePacket(makePacket("check", "user", std::move(callback), true, body));
}

void QuorAPI::getScores(APIPacket::Callback callback)
{
    rt::Dynamic body = rt::Dynamic::object();
    body["game_id"] = gameID;
    queuePacket(makePacket("get", "scores", std::move(callback), true, body));
}

std::string QuorAPI::sendScore(int32_t amount, const std::string& initials, APIPacket::Callback callback)
{
    traceAt("sending!", 259, "sendScore");
    rt::Dynamic body = rt::Dynamic::object();
    body["game_id"] = gameID;
    body["amount"] = amount;
    body["initials"] = initials;
    const std::shared_ptr<APIPacket> packet = makePacket("set", "scores", std::move(callback), false, body);
    queuePacket(packet);
    return packet->ID;
}

void QuorAPI::sendAchieve(const std::shared_ptr<APIPlayerAchieve>& achievement, AchieveCallback callback)
{
    rt::Dynamic body = rt::Dynamic::object();
    body["earned"] = achievement ? achievement->earned : 0.0;
    body["game_id"] = gameID;
    body["token"] = Token;
    body["achieve_id"] = achievement ? achievement->ID : 0;
    body["user_id"] = UserNo;
    auto wrapper = [achievement, callback = std::move(callback)](const rt::Dynamic& answer)
    {
        if (callback)
            callback(answer.is_null() ? std::nullopt : std::optional<std::string>(rt::asText(answer)),
                     achievement);
    };
    queuePacket(makePacket("give-achieve", "user", std::move(wrapper), false, body));
}

void QuorAPI::sendEvent(const std::string& name, double value)
{
    rt::Dynamic body = rt::Dynamic::object();
    body["game_id"] = gameID;
    body["event_name"] = name;
    body["event_time"] = getDate();
    body["player_id"] = playerID;
    body["value"] = value;
    queuePacket(makePacket("add", "event", nullptr, false, body));
}

void QuorAPI::sendDeath(int32_t room, int32_t x, int32_t y)
{
    rt::Dynamic body = rt::Dynamic::object();
    body["game_id"] = gameID;
    body["y_pos"] = y;
    body["player_id"] = playerID;
    body["room"] = room;
    body["x_pos"] = x;
    body["death_time"] = getDate();
    queuePacket(makePacket("add", "death", nullptr, false, body));
}

void QuorAPI::update(double elapsed)
{
    ClientState& client = state();
    std::vector<Report> reports;
    std::shared_ptr<HandOff> handOff = client.handOff;
    {
        std::lock_guard guard(handOff->lock);
        reports.swap(handOff->reports);
    }
    for (Report& report : reports)
    {
        // A callback that reset the client has made the remaining reports meaningless.
        if (client.handOff != handOff)
            break;
        if (report.exchange != 0)
        {
            auto running = client.running.find(report.exchange);
            // An exchange already given up as overdue has nothing more to say.
            if (running == client.running.end())
                continue;
            if (report.ends)
            {
                client.running.erase(running);
                if (auto tries = client.tries.find(report.id); tries != client.tries.end())
                    --tries->second.inFlight;
            }
        }
        switch (report.kind)
        {
        case Report::Kind::Status:
            onStatus(report.status, report.id);
            break;
        case Report::Kind::Data:
            if (!client.stopped)
                client.reach = ServiceState::Reached;
            // The service has it, also when the packet left the queue before its answer came
            // (its caller gave up waiting, or sending stopped): the slot no longer keeps it.
            if (!Packets || !Packets->count(report.id))
                dropFromSlot(report.id);
            onData(report.text, report.id);
            break;
        case Report::Kind::Error:
            exchangeFailed(report.text, report.id, report.failure);
            break;
        }
    }
    // Callers of packets that are not sent this run hear back now.
    std::vector<APIPacket::Callback> unheard;
    unheard.swap(client.unheard);
    for (APIPacket::Callback& caller : unheard)
        if (client.handOff == handOff)
            caller(rt::Dynamic());

    // Exchanges that outlived their deadline and its grace no longer hold a slot; whatever they
    // report later is ignored.
    auto now = std::chrono::steady_clock::now();
    std::vector<std::string> overdue;
    for (auto it = client.running.begin(); it != client.running.end();)
    {
        if (it->second.overdue > now)
        {
            ++it;
            continue;
        }
        overdue.push_back(it->second.id);
        if (auto tries = client.tries.find(it->second.id); tries != client.tries.end())
            --tries->second.inFlight;
        it = client.running.erase(it);
    }
    for (const std::string& id : overdue)
        if (client.handOff == handOff)
            exchangeFailed("Timed out: the exchange did not end in time", id, Failure::Transient);

    if (Timer && Timer->active && !Timer->finished)
    {
        int32_t before = Timer->get_elapsedLoops();
        Timer->update(elapsed);
        if (Timer->get_elapsedLoops() != before)
            Timer->onLoopFinished();
    }
    startWaiting();
}

int QuorAPI::get_exchangesRunning()
{
    return static_cast<int>(state().running.size());
}

int QuorAPI::get_exchangesWaiting()
{
    return static_cast<int>(state().waiting.size());
}

QuorAPI::ServiceState QuorAPI::get_serviceState()
{
    return URL.empty() ? ServiceState::None : state().reach;
}

bool QuorAPI::get_stopped()
{
    return state().stopped;
}

int QuorAPI::get_keptCount()
{
    const std::unique_ptr<KeptRequests>& kept = state().kept;
    return kept && !URL.empty() && kept->writable() ? kept->waiting() : 0;
}

bool QuorAPI::isKept(const std::string& ID)
{
    const std::unique_ptr<KeptRequests>& kept = state().kept;
    return kept && !URL.empty() && kept->holds(ID);
}

int QuorAPI::get_reportsWaiting()
{
    HandOff& handOff = *state().handOff;
    std::lock_guard guard(handOff.lock);
    return static_cast<int>(handOff.reports.size());
}

void QuorAPI::reset()
{
    ClientState& client = state();
    client.kept.reset();
    client.handOff = std::make_shared<HandOff>();
    client.waiting.clear();
    client.running.clear();
    client.tries.clear();
    client.reach = ServiceState::Unknown;
    client.stopped = false;
    client.unheard.clear();

    URL.clear();
    gameID.clear();
    playerID.clear();
    initialized = false;
    firstState = nullptr;
    Save = nullptr;
    Packets = nullptr;
    Timer = nullptr;
    LoggedIn = false;
    UserNo = -1;
    User = rt::Dynamic();
    Token = rt::Dynamic();

    caFile = rt::HttpClient::SYSTEM_CA_FILE;
    timeoutMs = rt::HttpClient::DEFAULT_TIMEOUT_MS;
    exchangeTimeoutMs = 3 * rt::HttpClient::DEFAULT_TIMEOUT_MS;
    maxExchanges = 4;
    maxSends = 5;
    retryDelay = 2;
    maxKept = 32;
}

std::string QuorAPI::toJSON(const rt::Dynamic& value)
{
    std::string out;
    writeJSON(out, value);
    return out;
}

rt::Dynamic QuorAPI::redact(const rt::Dynamic& value)
{
    if (value.is_array())
    {
        rt::Dynamic copy = rt::Dynamic::array();
        for (const rt::Dynamic& item : value)
            copy.push_back(redact(item));
        return copy;
    }
    if (!value.is_object())
        return value;
    rt::Dynamic copy = rt::Dynamic::object();
    for (auto it = value.begin(); it != value.end(); ++it)
    {
        const std::string& key = it.key();
        bool secret = key == "jwt" || key == "token" || key == "password";
        copy[key] = secret && !it.value().is_null() ? rt::Dynamic("[redacted]") : redact(it.value());
    }
    return copy;
}

} // namespace quorlib
