/*
 * Runs one HTTPS exchange at a time on the calling thread, from address text to a status and body
 * or an error message. request() splits the address, builds the request text, loads the
 * authorities, connects, performs the TLS handshake, writes the request and reads the answer; each
 * step needs the one before it, and a failing step ends the exchange through fail(). The TLS
 * library reaches the socket just through linkSend and linkReceive, which share a Link holding the
 * deadline that bounds the exchange. Session owns the socket and the TLS state, so an early return
 * releases both. readAnswer parses the answer from a byte source passed to it and knows nothing of
 * TLS.
 */
#include "runtime/net/HttpClient.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace rt
{

namespace
{

// Changes just the ASCII letters, whatever the locale, so header names compare the same
// everywhere; bytes of 0x80 and above pass through.
std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The strict check, for the whole address and for header names, where even a space would split the
// request line or the name. Reading bytes as unsigned keeps those of 0x80 and above from looking
// negative and being refused.
bool hasControlOrSpace(const std::string& text)
{
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F)
            return true;
    return false;
}

// The looser check for header values, which may hold spaces and tabs. A CR, LF or zero byte is
// refused, since a line break would end the header early and turn the remainder into another line
// of the request.
bool hasLineBreak(const std::string& text)
{
    for (unsigned char c : text)
        if (c == '\r' || c == '\n' || c == 0)
            return true;
    return false;
}

// The socket of one exchange and the one deadline that the whole exchange must meet.
struct Link
{
    // Borrowed from Session, whose net context closes it; Link must not close it.
    int fd = -1;
    // Taken from the steady clock, so a change of the system's time neither shortens nor lengthens
    // an exchange.
    std::chrono::steady_clock::time_point deadline;
    // The longest wait for any single read or write, however much of the deadline is left.
    int waitMs = 0;
};

// Waits until the socket is ready for events: 1 when it is, 0 when the wait or the exchange's
// deadline ran out, -1 on a failure.
int waitFor(const Link& link, short events)
{
    // Loops just for a poll interrupted by a signal. The time left is worked out anew each round,
    // so repeated signals cannot stretch the wait past the deadline.
    for (;;)
    {
        // Rounded up, so 0.4 ms left waits 1 ms rather than counting as run out.
        auto left =
            std::chrono::ceil<std::chrono::milliseconds>(link.deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return 0;
        pollfd waiting = {link.fd, events, 0};
        // The shorter of the two limits wins: with 300 ms left and a waitMs of 20000 the poll
        // lasts 300 ms. As waitMs is an int, the smaller value fits the cast.
        int ready = poll(&waiting, 1, static_cast<int>(std::min<int64_t>(left.count(), link.waitMs)));
        if (ready >= 0)
            return ready > 0 ? 1 : 0;
        if (errno != EINTR)
            return -1;
    }
}

// One read or write of the exchange: waits for the socket, never beyond the deadline, then moves
// what it can without blocking.
template <typename Move> int transfer(const Link& link, short events, int wouldBlock, int failed, Move move)
{
    // Returns a byte count, or one of the TLS library's error codes, because the library's
    // callbacks pass this result on. The caller supplies wouldBlock and failed, as they differ
    // between reading and writing.
    int ready = waitFor(link, events);
    if (ready == 0)
        return MBEDTLS_ERR_SSL_TIMEOUT;
    if (ready < 0)
        return failed;
    ssize_t n = move();
    if (n >= 0)
        return static_cast<int>(n);
    // Readiness can be gone by the time of the call. The want-read or want-write code travels up
    // through the library to the loops in request() and readMore, which call again and so pass
    // through the deadline check once more.
    if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
        return wouldBlock;
    return errno == EPIPE || errno == ECONNRESET ? MBEDTLS_ERR_NET_CONN_RESET : failed;
}

// The exchange's writes, without raising SIGPIPE when the peer has gone: the exchange reports the
// failure instead of the process being killed.
int linkSend(void* context, const unsigned char* buffer, size_t length)
{
    const Link& link = *static_cast<const Link*>(context);
    // MSG_DONTWAIT is needed because connectBefore hands the socket back in blocking mode; without
    // it a send could block beyond the deadline that waitFor has just checked.
    return transfer(link, POLLOUT, MBEDTLS_ERR_SSL_WANT_WRITE, MBEDTLS_ERR_NET_SEND_FAILED,
                    [&] { return send(link.fd, buffer, length, MSG_NOSIGNAL | MSG_DONTWAIT); });
}

// The exchange's reads, handshake included: a peer that keeps sending a byte at a time still
// meets the deadline.
int linkReceive(void* context, unsigned char* buffer, size_t length, uint32_t)
{
    // The library's own time-out argument is left unnamed and unused: link already carries both
    // the wait for one read and the deadline.
    const Link& link = *static_cast<const Link*>(context);
    return transfer(link, POLLIN, MBEDTLS_ERR_SSL_WANT_READ, MBEDTLS_ERR_NET_RECV_FAILED,
                    [&] { return recv(link.fd, buffer, length, MSG_DONTWAIT); });
}

// The address's bytes when host is an IPv4 or IPv6 literal.
std::optional<std::string> ipBytes(const std::string& host)
{
    unsigned char bytes[16];
    if (inet_pton(AF_INET, host.c_str(), bytes) == 1)
        return std::string(reinterpret_cast<char*>(bytes), 4);
    if (inet_pton(AF_INET6, host.c_str(), bytes) == 1)
        return std::string(reinterpret_cast<char*>(bytes), 16);
    return std::nullopt;
}

// The certificate check for an address that is an IP literal, which the TLS library's name check
// does not cover: the server's own certificate must list the address among its IP address
// entries (names and the common name never match an address).
int verifyIpAddress(void* context, mbedtls_x509_crt* certificate, int depth, uint32_t* flags)
{
    // The library calls this for each certificate of the chain; depth 0 is the server's own, and
    // the authorities above it need not name the address.
    if (depth != 0)
        return 0;
    const std::string& expected = *static_cast<const std::string*>(context);
    // The tag an IP address entry carries in the certificate. Comparing tag, length and bytes
    // together keeps a text entry that happens to hold the same bytes from matching.
    constexpr int ipEntry = MBEDTLS_ASN1_CONTEXT_SPECIFIC | MBEDTLS_X509_SAN_IP_ADDRESS;
    for (const mbedtls_x509_sequence* entry = &certificate->subject_alt_names; entry; entry = entry->next)
        if (entry->buf.tag == ipEntry && entry->buf.len == expected.size() &&
            std::memcmp(entry->buf.p, expected.data(), expected.size()) == 0)
            return 0;
    *flags |= MBEDTLS_X509_BADCERT_CN_MISMATCH;
    // Returning 0 means that the check ran, not that it passed. The flag added above, beside those
    // already set, is what makes the handshake fail with a verification error, whose details
    // request() then reports.
    return 0;
}

std::string tlsError(int code)
{
    char text[160] = {};
    mbedtls_strerror(code, text, sizeof text);
    return text;
}

// One look-up handed to a thread of its own. Whoever comes last, the waiting exchange or the
// look-up, lets go of it; a result nobody waits for any more is freed by the look-up's thread.
struct PendingLookUp
{
    // Guards the fields below. Under it exactly one of finished and abandoned becomes true first,
    // and that decides who frees the addresses: the waiting side after finished, the look-up's
    // thread after abandoned.
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    int err = 0;
    addrinfo* found = nullptr;
};

// The host's addresses, looked up before the deadline: getaddrinfo's result, or a failure with why
// set. A resolver still busy at the deadline is left to finish on its own.
addrinfo* lookUpBefore(const std::string& host, const std::string& port,
                       std::chrono::steady_clock::time_point deadline, std::string& why)
{
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // Read once here, so replacing the resolver later does not affect a look-up already under way.
    const HttpClient::LookUp lookUp = HttpClient::lookUp.load();
    auto pending = std::make_shared<PendingLookUp>();
    try
    {
        // Captures by value, because the detached thread may outlive this call and its arguments.
        // The shared pointer keeps the hand-over alive until both sides are done with it.
        std::thread(
            [pending, host, port, hints, lookUp]
            {
                addrinfo* found = nullptr;
                const int err = lookUp(host.c_str(), port.c_str(), &hints, &found);
                // Taken only after the look-up returns. Holding the lock during it would keep the
                // waiting side from waking at its deadline.
                std::lock_guard guard(pending->lock);
                if (pending->abandoned)
                {
                    if (err == 0 && found)
                        freeaddrinfo(found);
                    return;
                }
                pending->err = err;
                pending->found = err == 0 ? found : nullptr;
                pending->finished = true;
                pending->done.notify_all();
            })
            .detach();
    }
    catch (const std::system_error& error)
    {
        // Thrown when the system cannot start another thread; it becomes an ordinary look-up
        // failure instead of leaving request() as an exception.
        why = "Cannot look up the host " + host + ": " + error.what();
        return nullptr;
    }
    std::unique_lock guard(pending->lock);
    // The predicate is tested under the lock, so a result that arrives before the wait begins is
    // not missed, and a wake-up without a result goes back to waiting.
    if (!pending->done.wait_until(guard, deadline, [&] { return pending->finished; }))
    {
        pending->abandoned = true;
        why = "Timed out looking up the host " + host;
        return nullptr;
    }
    if (pending->err != 0 || !pending->found)
    {
        why = "Cannot resolve the host " + host + ": " +
              (pending->err != 0 ? gai_strerror(pending->err) : "no address");
        return nullptr;
    }
    // Ownership passes to the caller, which must release the list with freeaddrinfo.
    return pending->found;
}

// Opens a TCP connection to one of the host's addresses before the deadline, look-up included;
// -1 with why set.
int connectBefore(const std::string& host, const std::string& port,
                  std::chrono::steady_clock::time_point deadline, std::string& why)
{
    addrinfo* found = lookUpBefore(host, port, deadline, why);
    if (!found)
        return -1;
    // The reason kept if the addresses all fail; a time-out below replaces it. On success the text
    // stays set, so callers must go by the result and not by why.
    why = "Cannot connect to " + host;
    int result = -1;
    // Tries the addresses in the resolver's order and stops at the first that connects.
    for (addrinfo* at = found; at && result < 0; at = at->ai_next)
    {
        int fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0)
            continue;
        // Non-blocking for the connect alone, so that it returns at once with EINPROGRESS and the
        // poll below can bound the wait. The saved flags are put back on success.
        int flags = fcntl(fd, F_GETFL, 0);
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
        int rc = connect(fd, at->ai_addr, at->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS)
        {
            auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd waiting = {fd, POLLOUT, 0};
            int ready = left.count() > 0 ? poll(&waiting, 1, static_cast<int>(left.count())) : 0;
            if (ready == 0)
            {
                // The addresses share one deadline, so when it has run out there is no time for
                // the next one and the loop ends.
                why = "Timed out connecting to " + host;
                close(fd);
                break;
            }
            // A socket becomes writable when a connection attempt ends, whether it succeeded or
            // not; SO_ERROR tells which.
            int soError = 0;
            socklen_t length = sizeof soError;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length);
            rc = ready > 0 && soError == 0 ? 0 : -1;
        }
        if (rc == 0)
        {
            fcntl(fd, F_SETFL, flags);
            result = fd;
        }
        else
            close(fd);
    }
    freeaddrinfo(found);
    return result;
}

// The TLS session of one exchange; releases everything it set up.
struct Session
{
    mbedtls_net_context net;
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_x509_crt authorities;
    mbedtls_ssl_config config;
    mbedtls_ssl_context ssl;

    // Initialises everything before any step that can fail, so the destructor can release a
    // session that was set up only in part.
    Session()
    {
        mbedtls_net_init(&net);
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        mbedtls_x509_crt_init(&authorities);
        mbedtls_ssl_config_init(&config);
        mbedtls_ssl_init(&ssl);
    }
    // Runs from user to used: the TLS context refers to the configuration, which refers to the
    // authorities and the random generator, which draws on the entropy. Freeing net comes last and
    // closes the socket.
    ~Session()
    {
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&authorities);
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
        mbedtls_net_free(&net);
    }
    // A copy would hold pointers into the original's members and close the same socket a second
    // time.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
};

// Reads more of the answer into buffer; 0 at the end of the stream, negative on failure.
int readMore(mbedtls_ssl_context* ssl, std::string& buffer, std::string& why,
             std::chrono::steady_clock::time_point deadline)
{
    unsigned char chunk[4096];
    for (;;)
    {
        // Checked here as well as in waitFor, because the library can answer a read from data it
        // has already decrypted without touching the socket.
        if (std::chrono::steady_clock::now() > deadline)
        {
            why = "Timed out waiting for the answer";
            return -1;
        }
        int n = mbedtls_ssl_read(ssl, chunk, sizeof chunk);
        if (n > 0)
        {
            buffer.append(reinterpret_cast<const char*>(chunk), static_cast<size_t>(n));
            return n;
        }
        if (n == 0 || n == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY)
            return 0;
        if (n == MBEDTLS_ERR_SSL_WANT_READ || n == MBEDTLS_ERR_SSL_WANT_WRITE)
            continue;
        if (n == MBEDTLS_ERR_SSL_TIMEOUT)
            why = "Timed out waiting for the answer";
        else if (n == MBEDTLS_ERR_NET_CONN_RESET)
            why = "The connection was reset";
        else
            why = "Reading the answer failed: " + tlsError(n);
        return -1;
    }
}

// Accepts decimal digits and nothing else: "12a", "+5", " 5", an empty text and a number too large
// for size_t all give nothing. Serves both ports and Content-Length.
std::optional<size_t> parseSize(std::string_view text)
{
    size_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Strips spaces and tabs, not line ends; a text of blanks alone gives an empty string.
std::string trim(std::string_view text)
{
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return "";
    size_t end = text.find_last_not_of(" \t");
    return std::string(text.substr(start, end - start + 1));
}

} // namespace

// Atomic because exchanges on several threads may load it while another thread replaces it.
std::atomic<HttpClient::LookUp> HttpClient::lookUp{&::getaddrinfo};

std::optional<HttpClient::Address> HttpClient::parseAddress(const std::string& url, std::string* why)
{
    auto refuse = [why](const std::string& reason) -> std::optional<Address>
    {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    static constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size() || strncasecmp(url.c_str(), scheme.data(), scheme.size()) != 0)
        return refuse("Only https addresses are allowed: \"" + url + "\"");
    if (hasControlOrSpace(url))
        return refuse("The address holds spaces or control characters");

    size_t authorityEnd = url.find_first_of("/?#", scheme.size());
    std::string authority = url.substr(scheme.size(), authorityEnd - scheme.size());
    std::string rest = authorityEnd == std::string::npos ? "" : url.substr(authorityEnd);
    // Looks at the authority alone, so an @ in the path or query is accepted.
    if (authority.find('@') != std::string::npos)
        return refuse("The address must not hold a user name");

    Address address;
    std::string portText;
    // The brackets keep the colons of an IPv6 literal apart from the one before the port:
    // "[::1]:8443" gives host "::1" and port "8443".
    if (!authority.empty() && authority[0] == '[')
    {
        size_t close = authority.find(']');
        if (close == std::string::npos)
            return refuse("The address has an unclosed IPv6 host");
        address.host = authority.substr(1, close - 1);
        std::string after = authority.substr(close + 1);
        if (!after.empty() && after[0] != ':')
            return refuse("The address has a malformed host");
        if (!after.empty())
            portText = after.substr(1);
    }
    else
    {
        size_t colon = authority.rfind(':');
        address.host = authority.substr(0, colon);
        if (colon != std::string::npos)
            portText = authority.substr(colon + 1);
    }
    if (address.host.empty())
        return refuse("The address has no host");
    address.port = "443";
    // An empty port, as in "host:", keeps 443. Otherwise it must lie in 1 to 65535, and writing it
    // back as a number drops leading zeros: "0443" becomes "443".
    if (!portText.empty())
    {
        std::optional<size_t> port = parseSize(portText);
        if (!port || *port == 0 || *port > 65535)
            return refuse("The address has an invalid port");
        address.port = std::to_string(*port);
    }
    // Kept as written, with any brackets and port, since the Host header needs them although the
    // connection uses the separate parts.
    address.hostHeader = authority;

    size_t fragment = rest.find('#');
    if (fragment != std::string::npos)
        rest.resize(fragment);
    // The request line needs a path: an empty rest becomes "/", and "?a=1" becomes "/?a=1". The
    // fragment is cut first, so "#c" alone also ends as "/".
    if (rest.empty() || rest[0] == '?')
        rest = "/" + rest;
    address.target = rest;
    return address;
}

// A replaced header keeps its place and the spelling of its first name. Nothing is validated here;
// request() refuses malformed names and values before it connects.
void HttpClient::setHeader(const std::string& name, const std::string& value)
{
    for (auto& header : _headers)
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
        {
            header.second = value;
            return;
        }
    _headers.emplace_back(name, value);
}

void HttpClient::fail(const std::string& message)
{
    if (onError)
        onError(message);
}

std::optional<HttpClient::Answer> HttpClient::readAnswer(const ReadMore& more, std::string& why,
                                                         const std::function<void(int)>& onStatus,
                                                         size_t maxBodyBytes)
{
    auto failed = [&why](const std::string& reason) -> std::optional<Answer>
    {
        why = reason;
        return std::nullopt;
    };
    // The head of the answer, after any interim (1xx) heads, which carry nothing for us.
    std::string buffer;
    // Index of the blank line that ends the head. Bytes after it already belong to the body, or to
    // the next head after an interim one.
    size_t headEnd;
    int status = 0;
    for (;;)
    {
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        {
            // Tested before each read, so the buffer can pass the limit by at most what one read
            // adds.
            if (buffer.size() > MAX_HEAD_BYTES)
                return failed("The answer's head is too long");
            int n = more(buffer, why);
            if (n < 0)
                return failed(why);
            if (n == 0)
                return failed("The connection closed before the answer");
        }
        std::string_view statusLine(buffer.data(), std::min(headEnd, buffer.find("\r\n")));
        // Fixed positions: in "HTTP/1.1 200 OK" index 7 is the minor version, 8 a space, 9 to 11
        // the code and 12 a space or the end. The parse must stop exactly at 12, which demands
        // three characters of number; "099" and "-10" then fall to the test for less than 100.
        if (statusLine.size() < 12 || statusLine.substr(0, 7) != "HTTP/1." || statusLine[8] != ' ' ||
            std::from_chars(statusLine.data() + 9, statusLine.data() + 12, status).ptr !=
                statusLine.data() + 12 ||
            (statusLine.size() > 12 && statusLine[12] != ' ') || status < 100)
            return failed("The answer is not HTTP");
        // 101 has a 1xx code but ends the loop, because after a switch of protocols no further
        // HTTP head follows. request() then reports it as an error status.
        if (status >= 200 || status == 101)
            break;
        // Drops just the interim head; bytes of the next one that came with it stay in the buffer.
        buffer.erase(0, headEnd + 4);
    }
    std::string_view headText(buffer.data(), headEnd);
    size_t lineEnd = headText.find("\r\n");

    std::optional<size_t> contentLength;
    bool chunked = false;
    std::string_view fields = lineEnd == std::string_view::npos ? "" : headText.substr(lineEnd + 2);
    while (!fields.empty())
    {
        size_t end = fields.find("\r\n");
        std::string_view line = fields.substr(0, end);
        fields = end == std::string_view::npos ? "" : fields.substr(end + 2);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        std::string name = lower(std::string(line.substr(0, colon)));
        std::string value = trim(line.substr(colon + 1));
        if (name == "content-length")
        {
            contentLength = parseSize(value);
            if (!contentLength)
                return failed("The answer has an invalid length");
        }
        else if (name == "transfer-encoding")
            chunked = lower(value).find("chunked") != std::string::npos;
    }
    // Called after the fields have passed and before the body is read, so the caller knows the
    // status even when the body then fails.
    if (onStatus)
        onStatus(status);

    // The body: chunked, of a given length, or up to the end of the connection.
    std::string body;
    std::string rest = buffer.substr(headEnd + 4);
    // Chunked framing takes precedence over a Content-Length, as HTTP requires when both are
    // present.
    if (chunked)
    {
        // Start of the next size line within rest. Parsed chunks stay in rest and this index moves
        // past them.
        size_t at = 0;
        for (;;)
        {
            size_t lineStop;
            while ((lineStop = rest.find("\r\n", at)) == std::string::npos)
            {
                int n = more(rest, why);
                if (n <= 0)
                    return failed(n < 0 ? why : "The connection closed inside the answer");
                if (rest.size() - at > MAX_HEAD_BYTES)
                    return failed("The answer is malformed");
            }
            // The size is hexadecimal and may be followed by extensions after a semicolon:
            // "1a;x=y" is cut to "1a" and gives 26.
            std::string sizeText = trim(std::string_view(rest).substr(at, lineStop - at));
            sizeText = sizeText.substr(0, sizeText.find(';'));
            size_t chunkSize = 0;
            auto parsed = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), chunkSize, 16);
            if (sizeText.empty() || parsed.ec != std::errc() ||
                parsed.ptr != sizeText.data() + sizeText.size())
                return failed("The answer is malformed");
            // Written as a subtraction because adding a huge chunk size to the body's size could
            // wrap around. This test also keeps body.size() within maxBodyBytes, so the
            // subtraction itself cannot go below zero.
            if (chunkSize > maxBodyBytes - body.size())
                return failed("The answer is too long");
            at = lineStop + 2;
            if (chunkSize == 0)
                break; // trailers, if any, are not needed
            // Waits for the chunk and the line break behind it, so that the index then lands on
            // the next size line. With a size of 5, at moves on by 7.
            while (rest.size() < at + chunkSize + 2)
            {
                int n = more(rest, why);
                if (n <= 0)
                    return failed(n < 0 ? why : "The connection closed inside the answer");
            }
            body.append(rest, at, chunkSize);
            at += chunkSize + 2;
        }
    }
    else if (contentLength)
    {
        // Refused on the announced length, before the body is waited for; a length equal to the
        // limit is accepted.
        if (*contentLength > maxBodyBytes)
            return failed("The answer is too long");
        while (rest.size() < *contentLength)
        {
            int n = more(rest, why);
            if (n < 0)
                return failed(why);
            if (n == 0)
                return failed("The connection closed inside the answer");
        }
        // Bytes beyond the announced length are dropped. A length of 0 gives an empty body without
        // another read.
        body = rest.substr(0, *contentLength);
    }
    else
    {
        for (;;)
        {
            // Without a length or chunks the end of the stream ends the body, so the limit is
            // tested after each addition, and once for what came with the head.
            if (rest.size() > maxBodyBytes)
                return failed("The answer is too long");
            int n = more(rest, why);
            if (n < 0)
                return failed(why);
            if (n == 0)
                break;
        }
        body = std::move(rest);
    }
    return Answer{status, std::move(body)};
}

void HttpClient::request(bool post)
{
    // Cleared first, so that a failure at any later step leaves the getters describing this
    // exchange and not the one before.
    _status = 0;
    _connected = false;
    _certificateRefused = false;
    _authoritiesUnloadable = false;
    std::string why;
    std::optional<Address> address = parseAddress(_url, &why);
    if (!address)
        return fail(why);

    // The request text, refused before anything is sent when a header would break its lines.
    std::string head = std::string(post ? "POST " : "GET ") + address->target + " HTTP/1.1\r\n";
    head += "Host: " + address->hostHeader + "\r\n";
    for (const auto& [name, value] : _headers)
    {
        std::string key = lower(name);
        // Skipped, not refused: the client writes these itself, and a second copy would contradict
        // the real host or body length.
        if (key == "host" || key == "content-length" || key == "connection")
            continue;
        if (name.empty() || hasControlOrSpace(name) || name.find(':') != std::string::npos ||
            hasLineBreak(value))
            return fail("Invalid request header \"" + name + "\"");
        head += name + ": " + value + "\r\n";
    }
    if (post)
        head += "Content-Length: " + std::to_string(_postData.size()) + "\r\n";
    // Asks the server to close after its answer, which is what lets readAnswer take the end of the
    // stream as the end of a body that has no length.
    head += "Connection: close\r\n\r\n";
    std::string requestText = post ? head + _postData : head;

    // Without the authorities no server can be verified, so nothing is looked up or connected:
    // the fault is this machine's, whatever the network does.
    Link link;
    // Declared after link and so destroyed before it, as the TLS context holds a pointer to link.
    Session session;
    // Only a negative result is a failure. A positive one counts certificates in the file that
    // could not be parsed, and the others are still used.
    if (int rc = mbedtls_x509_crt_parse_file(&session.authorities, caFile.c_str()); rc < 0)
    {
        _authoritiesUnloadable = true;
        return fail("Cannot load the certificate authorities from " + caFile + ": " + tlsError(rc));
    }

    // One deadline for the whole exchange, from the connection to the last byte of the answer.
    auto now = std::chrono::steady_clock::now();
    link.deadline = now + std::chrono::milliseconds(std::max(0, totalTimeoutMs));
    // At least 1 ms: a poll given 0 would not wait at all, and a negative value would wait without
    // limit.
    link.waitMs = std::max(1, readTimeoutMs);
    // Both limits count from the same moment and the earlier one applies. A negative time-out
    // counts as zero and so has already run out.
    session.net.fd = connectBefore(
        address->host, address->port,
        std::min(link.deadline, now + std::chrono::milliseconds(std::max(0, connectTimeoutMs))), why);
    if (session.net.fd < 0)
        return fail(why);
    _connected = true;
    link.fd = session.net.fd;
    const auto& deadline = link.deadline;

    static constexpr unsigned char personal[] = "zanthrop-http-client";
    if (int rc = mbedtls_ctr_drbg_seed(&session.drbg, mbedtls_entropy_func, &session.entropy, personal,
                                       sizeof personal - 1);
        rc != 0)
        return fail("Cannot seed the random generator: " + tlsError(rc));
    mbedtls_ssl_config* config = &session.config;
    if (int rc = mbedtls_ssl_config_defaults(config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                             MBEDTLS_SSL_PRESET_DEFAULT);
        rc != 0)
        return fail("Cannot set up TLS: " + tlsError(rc));
    // Makes the handshake itself fail on a bad certificate, so no byte of the request is sent to a
    // server that was not verified.
    mbedtls_ssl_conf_authmode(config, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(config, &session.authorities, nullptr);
    mbedtls_ssl_conf_rng(config, mbedtls_ctr_drbg_random, &session.drbg);
    mbedtls_ssl_conf_min_version(config, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);

    mbedtls_ssl_context* ssl = &session.ssl;
    if (int rc = mbedtls_ssl_setup(ssl, config); rc != 0)
        return fail("Cannot set up TLS: " + tlsError(rc));
    // Names the host for the server (SNI) and for the certificate check. An IP address names no
    // server and is checked against the certificate's IP address entries instead.
    std::optional<std::string> ip = ipBytes(address->host);
    // The callback gets a pointer to ip's bytes, so ip must live until the handshake is over; it
    // is a local of this function for that reason.
    if (ip)
        mbedtls_ssl_set_verify(ssl, verifyIpAddress, &*ip);
    else if (int rc = mbedtls_ssl_set_hostname(ssl, address->host.c_str()); rc != 0)
        return fail("Cannot set up TLS: " + tlsError(rc));
    // The plain receive slot stays null and linkReceive goes into the one with a time-out. Set
    // before the handshake, so the handshake's traffic meets the deadline too.
    mbedtls_ssl_set_bio(ssl, &link, linkSend, nullptr, linkReceive);

    for (;;)
    {
        int rc = mbedtls_ssl_handshake(ssl);
        if (rc == 0)
            break;
        // Not a failure: the handshake resumes where it stopped. The loop ends in time because
        // waitFor reports a time-out once the deadline has passed.
        if (rc == MBEDTLS_ERR_SSL_WANT_READ || rc == MBEDTLS_ERR_SSL_WANT_WRITE)
            continue;
        if (rc == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED)
        {
            char details[512] = {};
            mbedtls_x509_crt_verify_info(details, sizeof details, "", mbedtls_ssl_get_verify_result(ssl));
            _certificateRefused = true;
            std::string text = trim(details);
            // The library ends each reason with a line feed, which trim leaves in place.
            while (!text.empty() && text.back() == '\n')
                text.pop_back();
            return fail("The server's certificate was refused: " + text);
        }
        if (rc == MBEDTLS_ERR_SSL_TIMEOUT)
            return fail("Timed out during the TLS handshake");
        return fail("The TLS handshake failed: " + tlsError(rc));
    }

    size_t written = 0;
    // A write may take only part of the text. When the library wants another try, written has not
    // moved, so the call is repeated with the same arguments, as the library requires.
    while (written < requestText.size())
    {
        int n = mbedtls_ssl_write(ssl, reinterpret_cast<const unsigned char*>(requestText.data()) + written,
                                  requestText.size() - written);
        if (n == MBEDTLS_ERR_SSL_WANT_READ || n == MBEDTLS_ERR_SSL_WANT_WRITE)
            continue;
        if (n == MBEDTLS_ERR_SSL_TIMEOUT)
            return fail("Timed out sending the request");
        if (n < 0)
            return fail("Sending the request failed: " + tlsError(n));
        written += static_cast<size_t>(n);
    }

    const ReadMore more = [&](std::string& buffer, std::string& reason)
    { return readMore(ssl, buffer, reason, deadline); };
    std::optional<Answer> answer = readAnswer(
        more, why,
        [this](int status)
        {
            // Stored before the callback, so get_status() already agrees with what the callback is
            // told.
            _status = status;
            if (onStatus)
                onStatus(status);
        },
        maxBodyBytes);
    if (!answer)
        return fail(why);
    // Tells the peer that the session ends here. The result is ignored because the whole answer
    // has already been read.
    mbedtls_ssl_close_notify(ssl);

    if (answer->status >= 200 && answer->status <= 299)
    {
        // Stored before onData runs, so get_responseData() is up to date inside the callback. The
        // callback gets the local answer's text, which stays unchanged even if it starts another
        // exchange on this client.
        _responseData = answer->body;
        if (onData)
            onData(answer->body);
    }
    else
        fail("HTTP status " + std::to_string(answer->status));
}

} // namespace rt
