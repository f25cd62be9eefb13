#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct addrinfo;

namespace rt
{

// One HTTP/1.1 exchange over TLS, run to its end on the calling thread.
//
// Only https addresses are accepted. The server's certificate is always verified against the
// certificate authorities in caFile and must name the address's host; TLS 1.2 is the lowest
// version offered. There is deliberately no way to turn verification off: a test gives the client
// a CA file of its own. A host given as an IP address (IPv4, or IPv6 in brackets) must be listed
// among the certificate's IP address entries; no name or common name stands in for it, and no
// server name is sent for it.
//
// Reports: onStatus once the head of the answer has been read, then exactly one of onData (a
// status from 200 to 299, with the whole body) or onError (anything else: a transport failure, a
// time-out, a redirect or any other status). Error messages never hold the body or the request.
class HttpClient
{
public:
    static constexpr const char* SYSTEM_CA_FILE = "/etc/ssl/certs/ca-certificates.crt";
    static constexpr int DEFAULT_TIMEOUT_MS = 20000;
    // Answers beyond these sizes are failures rather than memory the peer can make us hold. A
    // caller that fetches larger things (a sound) sets maxBodyBytes.
    static constexpr size_t MAX_HEAD_BYTES = 64 * 1024;
    static constexpr size_t MAX_BODY_BYTES = 8 * 1024 * 1024;

    // The host name look-up, with getaddrinfo's contract (results freed with freeaddrinfo). It
    // runs on a thread of its own that the exchange waits for only until its connection deadline,
    // so a resolver that hangs holds that thread alone. Tests put a resolver of their own here.
    using LookUp = int (*)(const char* host, const char* port, const addrinfo* hints, addrinfo** found);
    static std::atomic<LookUp> lookUp;

    // The parts of an https address the exchange needs.
    struct Address
    {
        std::string host;   // without brackets for an IPv6 literal
        std::string port;   // "443" when the address names none
        std::string target; // path and query, "/" at least; the fragment is dropped
        std::string hostHeader;
    };

    std::function<void(int)> onStatus;
    std::function<void(const std::string&)> onData;
    std::function<void(const std::string&)> onError;

    std::string caFile = SYSTEM_CA_FILE;
    // Waiting for the connection to open, and for each read or write once it is open.
    int connectTimeoutMs = DEFAULT_TIMEOUT_MS;
    int readTimeoutMs = DEFAULT_TIMEOUT_MS;
    // The whole exchange (the host name look-up, connecting, the TLS handshake, sending the
    // request and reading the answer) ends within this time, however slowly the peer keeps sending
    // and however long the resolver takes.
    int totalTimeoutMs = 3 * DEFAULT_TIMEOUT_MS;
    size_t maxBodyBytes = MAX_BODY_BYTES;

    explicit HttpClient(std::string url) : _url(std::move(url)) {}

    // Replaces a header of the same name (names compare without case). Host, Content-Length and
    // Connection are the client's own and are always sent by it.
    void setHeader(const std::string& name, const std::string& value);
    void setPostData(std::string body) { _postData = std::move(body); }
    // The body of the last answer; empty until an exchange has read one.
    const std::optional<std::string>& get_responseData() const { return _responseData; }

    // Runs the exchange (POST when post is set, else GET) and reports as described above.
    void request(bool post = false);

    // What the last exchange learnt, for callers that decide whether trying again can help: the
    // status of the answer's head (0 when none was read), whether a connection to the host was
    // opened at all (false after a failed look-up or connection), whether the server's
    // certificate was refused, and whether caFile could not be loaded (then nothing was sent).
    int get_status() const { return _status; }
    bool get_connected() const { return _connected; }
    bool get_certificateRefused() const { return _certificateRefused; }
    bool get_authoritiesUnloadable() const { return _authoritiesUnloadable; }

    // The address split up, or nothing with the reason in why.
    static std::optional<Address> parseAddress(const std::string& url, std::string* why = nullptr);

    // An answer as read from the connection: its final status and its whole body.
    struct Answer
    {
        int status = 0;
        std::string body;
    };
    // Appends more of the answer to buffer: the count added, 0 at the end of the stream, or a
    // negative count with the reason in why.
    using ReadMore = std::function<int(std::string& buffer, std::string& why)>;
    // Reads one answer (interim 1xx heads skipped, then the head and a chunked, sized or
    // closed-delimited body) from the bytes more gives, within MAX_HEAD_BYTES and maxBodyBytes;
    // calls onStatus once the head is read. Nothing, with the reason in why, when the bytes are
    // not such an answer. request() reads through it; tests and fuzzing give it bytes without a
    // connection.
    static std::optional<Answer> readAnswer(const ReadMore& more, std::string& why,
                                            const std::function<void(int)>& onStatus = nullptr,
                                            size_t maxBodyBytes = MAX_BODY_BYTES);

private:
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _postData;
    std::optional<std::string> _responseData;
    int _status = 0;
    bool _connected = false;
    bool _certificateRefused = false;
    bool _authoritiesUnloadable = false;

    void fail(const std::string& message);
};

} // namespace rt
