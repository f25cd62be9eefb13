/*
 * Makes throw-away certificates and runs a blocking HTTPS server, so that client code can meet the
 * replies, stalls and cut connections a test chooses. TestPki signs a server certificate and
 * leaves the authorities' PEM files on disk for the client to load. TlsTestServer borrows that
 * object, which must outlive it. An accept thread hands sockets to worker threads; a worker shakes
 * hands, reads one request, asks the handler for a TestReply and plays it back. One mutex guards
 * the handler, request log, counters and stop flag, and a condition variable cuts waits short when
 * the server is destroyed.
 */
#pragma once
// A throw-away certificate authority and a loopback HTTPS server for tests of the HTTP client.
// Everything is made at test time with mbedtls; nothing leaves 127.0.0.1.
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/ecp.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/oid.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <mbedtls/x509_csr.h>

#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport
{

// Random numbers for key making and TLS; one per thread that needs them.
struct TestRandom
{
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    TestRandom()
    {
        // Both contexts are initialised before seeding, because seeding already draws on the
        // entropy context and the generator keeps a pointer to it for later reseeding.
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        if (mbedtls_ctr_drbg_seed(&drbg, mbedtls_entropy_func, &entropy, nullptr, 0) != 0)
            throw std::runtime_error("cannot seed the test random generator");
    }
    ~TestRandom()
    {
        // The generator goes first, as it still points at the entropy context.
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }
    // A copied generator would keep pointing at the entropy context inside the original object, so
    // copying is barred.
    TestRandom(const TestRandom&) = delete;
    TestRandom& operator=(const TestRandom&) = delete;
};

// Two certificate authorities (only the first signs anything) and a server certificate for
// serverName, signed by the first. The authorities' PEM files live in a private temp folder.
// With ipAddresses (raw 4- or 16-byte addresses) the certificate lists them and serverName as its
// alternative names.
class TestPki
{
public:
    // The authority in caFile signed serverChain; the one in otherCaFile did not, so a client that
    // trusts only that one has no path to the server certificate.
    std::string caFile;
    std::string otherCaFile;
    mbedtls_x509_crt serverChain;
    mbedtls_pk_context serverKey;

    explicit TestPki(const std::string& serverName = "localhost", std::vector<std::string> ipAddresses = {})
    {
        mbedtls_x509_crt_init(&serverChain);
        mbedtls_pk_init(&serverKey);
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "zanthrop-pki-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());

        TestRandom random;
        mbedtls_pk_context caKey, otherKey;
        mbedtls_pk_init(&caKey);
        mbedtls_pk_init(&otherKey);
        makeKey(caKey, random);
        makeKey(otherKey, random);
        makeKey(serverKey, random);
        // The same key and name on both sides make this certificate self-signed.
        std::string caPem =
            makeCert(caKey, caKey, "CN=Zanthrop Test CA", "CN=Zanthrop Test CA", true, random);
        std::string otherPem =
            makeCert(otherKey, otherKey, "CN=Zanthrop Other CA", "CN=Zanthrop Other CA", true, random);
        // The issuer text must equal the authority's subject above, because a verifier looks up
        // the issuer by name.
        std::string serverPem = makeCert(serverKey, caKey, "CN=" + serverName, "CN=Zanthrop Test CA", false,
                                         random, alternativeNames(serverName, ipAddresses));
        // The authorities' keys are done once the signing is over; serverKey stays, since
        // handshakes need it.
        mbedtls_pk_free(&caKey);
        mbedtls_pk_free(&otherKey);

        caFile = folder_ + "/ca.pem";
        otherCaFile = folder_ + "/other.pem";
        // The temporary streams close at the end of their statements, so both files are complete
        // when the constructor returns.
        std::ofstream(caFile) << caPem;
        std::ofstream(otherCaFile) << otherPem;
        // The extra 1 counts the closing NUL, which mbedtls wants inside the length before it
        // reads a buffer as PEM.
        if (mbedtls_x509_crt_parse(&serverChain, reinterpret_cast<const unsigned char*>(serverPem.c_str()),
                                   serverPem.size() + 1) != 0)
            throw std::runtime_error("cannot read the test server certificate");
    }

    ~TestPki()
    {
        mbedtls_x509_crt_free(&serverChain);
        mbedtls_pk_free(&serverKey);
        // With an error code to fill, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    TestPki(const TestPki&) = delete;
    TestPki& operator=(const TestPki&) = delete;

private:
    std::string folder_;

    static void makeKey(mbedtls_pk_context& key, TestRandom& random)
    {
        // The setup must come first: it creates the EC key inside the context that mbedtls_pk_ec
        // then hands to the generator.
        if (mbedtls_pk_setup(&key, mbedtls_pk_info_from_type(MBEDTLS_PK_ECKEY)) != 0 ||
            mbedtls_ecp_gen_key(MBEDTLS_ECP_DP_SECP256R1, mbedtls_pk_ec(key), mbedtls_ctr_drbg_random,
                                &random.drbg) != 0)
            throw std::runtime_error("cannot make a test key");
    }

    // The DER value of a subject alternative name extension; empty without addresses.
    static std::string alternativeNames(const std::string& name, const std::vector<std::string>& addresses)
    {
        if (addresses.empty())
            return "";
        // An entry is tag, length, bytes. The length is a single byte, which DER allows up to 127,
        // so names, addresses and the whole list must stay within that.
        auto entry = [](unsigned char tag, const std::string& bytes)
        { return std::string(1, static_cast<char>(tag)) + static_cast<char>(bytes.size()) + bytes; };
        std::string names = entry(0x82, name);
        for (const std::string& address : addresses)
            names += entry(0x87, address);
        // For "localhost" and one 4-byte address the entries take 2 + 9 and 2 + 4 bytes, so the
        // sequence length is 17 and the result has 19 bytes.
        return std::string(1, '\x30') + static_cast<char>(names.size()) + names;
    }

    // Returns PEM text. The subject key only gives its public half to the certificate; the issuer
    // key signs it.
    static std::string makeCert(mbedtls_pk_context& subjectKey, mbedtls_pk_context& issuerKey,
                                const std::string& subject, const std::string& issuer, bool isCa,
                                TestRandom& random, const std::string& alternatives = "")
    {
        // The counter lives as long as the process, so certificates made one after another get
        // different serial numbers, even across TestPki objects.
        static int serialCounter = 1;
        mbedtls_x509write_cert cert;
        mbedtls_x509write_crt_init(&cert);
        mbedtls_mpi serial;
        mbedtls_mpi_init(&serial);
        mbedtls_mpi_lset(&serial, serialCounter++);
        mbedtls_x509write_crt_set_version(&cert, MBEDTLS_X509_CRT_VERSION_3);
        mbedtls_x509write_crt_set_serial(&cert, &serial);
        mbedtls_x509write_crt_set_validity(&cert, "20200101000000", "20991231235959");
        mbedtls_x509write_crt_set_subject_name(&cert, subject.c_str());
        mbedtls_x509write_crt_set_issuer_name(&cert, issuer.c_str());
        mbedtls_x509write_crt_set_subject_key(&cert, &subjectKey);
        mbedtls_x509write_crt_set_issuer_key(&cert, &issuerKey);
        mbedtls_x509write_crt_set_md_alg(&cert, MBEDTLS_MD_SHA256);
        // The -1 sets no limit on the length of the chain below an authority.
        mbedtls_x509write_crt_set_basic_constraints(&cert, isCa ? 1 : 0, -1);
        if (!alternatives.empty())
            mbedtls_x509write_crt_set_extension(
                &cert, MBEDTLS_OID_SUBJECT_ALT_NAME, MBEDTLS_OID_SIZE(MBEDTLS_OID_SUBJECT_ALT_NAME), 0,
                reinterpret_cast<const unsigned char*>(alternatives.data()), alternatives.size());
        unsigned char pem[4096] = {};
        int rc = mbedtls_x509write_crt_pem(&cert, pem, sizeof pem, mbedtls_ctr_drbg_random, &random.drbg);
        // Freed before rc is looked at, so the throwing path leaves nothing behind.
        mbedtls_mpi_free(&serial);
        mbedtls_x509write_crt_free(&cert);
        if (rc != 0)
            throw std::runtime_error("cannot make a test certificate");
        return reinterpret_cast<const char*>(pem);
    }
};

// What the server does with one request.
struct TestReply
{
    enum class Mode
    {
        Send,    // writes raw, then closes
        Hang,    // never answers (until the server stops)
        Drop,    // closes the connection without a word
        Trickle, // writes raw one byte every byteDelayMs, then closes
    };
    // raw goes out byte for byte with no check that it is valid HTTP, so a test can also send a
    // malformed or cut-off reply.
    Mode mode = Mode::Send;
    std::string raw;
    int byteDelayMs = 0;

    // Content-Length is the body's size in bytes, 2 for "{}". Each line in extraHeaders must bring
    // its own "\r\n", or it runs into the Connection header. That header announces what the server
    // does anyway: one reply per connection.
    static TestReply http(int status, const std::string& body, const std::string& extraHeaders = "")
    {
        TestReply reply;
        reply.raw = "HTTP/1.1 " + std::to_string(status) +
                    " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
        return reply;
    }
    static TestReply json(const std::string& body) { return http(200, body); }
    static TestReply hang() { return {Mode::Hang, "", 0}; }
    static TestReply drop() { return {Mode::Drop, "", 0}; }
    // Changes its own copy of the reply. The delay comes before each byte, the first included, so
    // 100 bytes at 10 ms take about a second.
    static TestReply trickle(TestReply reply, int byteDelayMs)
    {
        reply.mode = Mode::Trickle;
        reply.byteDelayMs = byteDelayMs;
        return reply;
    }
};

// An HTTPS server on 127.0.0.1 at a free port, one thread per connection. Every request it reads
// in full (head and body) is kept in arrival order. While handshakeByteDelayMs is above 0, the
// connections it accepts send their part of the TLS handshake one byte at a time, that far apart.
class TlsTestServer
{
public:
    using Handler = std::function<TestReply(const std::string& request)>;

    // With an empty handler, requests get a fixed 200 JSON reply. The port is known and the socket
    // is listening when the constructor returns, so a client can connect at once.
    explicit TlsTestServer(TestPki& pki, Handler handler = nullptr) : pki_(pki), handler_(std::move(handler))
    {
        listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(listenFd_, 16) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        // The port was bound as 0, which lets the system pick a free one; this reads back its
        // choice.
        socklen_t length = sizeof address;
        getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, because the thread uses the listening socket and the members from its
        // first step.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~TlsTestServer()
    {
        {
            // Set under the lock so that a worker between testing the flag and falling asleep
            // cannot miss the wake-up.
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        // Wakes the thread blocked in accept4. The descriptor is closed only after the join, so
        // its number cannot be reused while that thread still holds it.
        shutdown(listenFd_, SHUT_RDWR);
        acceptor_.join();
        close(listenFd_);
        // No worker can be added once the acceptor has ended. They are joined outside the lock,
        // because they need it themselves to finish.
        std::vector<std::thread> workers;
        {
            std::lock_guard guard(lock_);
            workers.swap(workers_);
        }
        for (std::thread& worker : workers)
            worker.join();
    }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    int port = 0;
    // Read once when a connection is accepted, so a change affects later connections only. Atomic,
    // since the test writes it while the accept thread reads it.
    std::atomic<int> handshakeByteDelayMs = 0;

    // "https://<host>:<port>" + path.
    std::string url(const std::string& path = "/", const std::string& host = "localhost") const
    {
        return "https://" + host + ":" + std::to_string(port) + path;
    }

    // Applies to requests whose handler call comes later; a reply already chosen is still played
    // out.
    void setHandler(Handler handler)
    {
        std::lock_guard guard(lock_);
        handler_ = std::move(handler);
    }

    // Returns a copy, as workers may be adding to the list. A request is logged before its reply
    // starts, so a client that has its answer will find its request here.
    std::vector<std::string> requests()
    {
        std::lock_guard guard(lock_);
        return requests_;
    }

    // Connections accepted so far, and the most that were open at one time.
    int connections()
    {
        std::lock_guard guard(lock_);
        return connections_;
    }
    int mostOpenAtOnce()
    {
        std::lock_guard guard(lock_);
        return mostOpen_;
    }

private:
    TestPki& pki_;
    Handler handler_;
    int listenFd_ = -1;
    std::thread acceptor_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    std::vector<std::string> requests_;
    int connections_ = 0;
    int open_ = 0;
    int mostOpen_ = 0;

    // One connection's socket, and how far apart its bytes go out (0: all at once).
    struct Link
    {
        TlsTestServer* server;
        mbedtls_net_context* net;
        int byteDelayMs;
    };

    // Waits ms, or less when the server stops; false when it is stopping.
    bool pause(int ms)
    {
        // The wait releases lock_, so the caller must not hold it already. The flag is tested
        // first, so a stopping server returns false at once, even for 0 ms.
        std::unique_lock guard(lock_);
        return !wake_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return stopping_; });
    }

    void acceptLoop()
    {
        for (;;)
        {
            int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
            // Held until the worker is stored, so the stop flag, the counters and the worker list
            // change together.
            std::lock_guard guard(lock_);
            if (fd < 0 || stopping_)
            {
                if (fd >= 0)
                    close(fd);
                return;
            }
            ++connections_;
            // Counted at accept, before the handshake, so connections that never send a request
            // count too.
            mostOpen_ = std::max(mostOpen_, ++open_);
            workers_.emplace_back([this, fd, delay = handshakeByteDelayMs.load()] { serve(fd, delay); });
        }
    }

    // Runs on its own thread, owns fd and closes it on the way out.
    void serve(int fd, int handshakeDelayMs)
    {

        TestRandom random;
        mbedtls_net_context net;
        mbedtls_net_init(&net);
        net.fd = fd;
        Link link{this, &net, handshakeDelayMs};
        mbedtls_ssl_config config;
        mbedtls_ssl_config_init(&config);
        mbedtls_ssl_context ssl;
        mbedtls_ssl_init(&ssl);
        mbedtls_ssl_config_defaults(&config, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                    MBEDTLS_SSL_PRESET_DEFAULT);
        mbedtls_ssl_conf_rng(&config, mbedtls_ctr_drbg_random, &random.drbg);
        mbedtls_ssl_conf_own_cert(&config, &pki_.serverChain, &pki_.serverKey);
        // Bounds each wait for client bytes, so an idle client ends its worker after 5 seconds
        // instead of blocking the destructor's join forever.
        mbedtls_ssl_conf_read_timeout(&config, 5000);
        mbedtls_ssl_setup(&ssl, &config);
        mbedtls_ssl_set_bio(&ssl, &link, sendNoSignal, nullptr, receive);

        int rc;
        while ((rc = mbedtls_ssl_handshake(&ssl)) == MBEDTLS_ERR_SSL_WANT_READ ||
               rc == MBEDTLS_ERR_SSL_WANT_WRITE)
        {
        }
        // The slow sending is for the handshake only; a trickled reply keeps its own pace below.
        link.byteDelayMs = 0;
        std::string request;
        bool complete = rc == 0 && readRequest(ssl, request);
        if (complete)
        {
            TestReply reply;
            {
                // The handler runs with lock_ held, so calls never overlap, but it must not call
                // setHandler, requests or the counters, which would deadlock.
                std::lock_guard guard(lock_);
                requests_.push_back(request);
                reply = handler_ ? handler_(request) : TestReply::json("{\"status\":200,\"data\":{}}");
            }
            if (reply.mode == TestReply::Mode::Send || reply.mode == TestReply::Mode::Trickle)
            {
                const bool trickle = reply.mode == TestReply::Mode::Trickle;
                size_t written = 0;
                // A write may take only part of the data, so the loop goes on from the count
                // accepted. Trickle offers one byte per turn and gives up when the server stops.
                while (written < reply.raw.size() && (!trickle || pause(reply.byteDelayMs)))
                {
                    int n = mbedtls_ssl_write(
                        &ssl, reinterpret_cast<const unsigned char*>(reply.raw.data()) + written,
                        trickle ? 1 : reply.raw.size() - written);
                    if (n <= 0)
                        break;
                    written += static_cast<size_t>(n);
                }
                // Tells the client that the TLS stream ended on purpose; Drop and Hang close the
                // socket without this.
                mbedtls_ssl_close_notify(&ssl);
            }
            else if (reply.mode == TestReply::Mode::Hang)
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [this] { return stopping_; });
            }
        }
        // The session goes first, since it refers to the configuration and the socket.
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&config);
        mbedtls_net_free(&net);
        std::lock_guard guard(lock_);
        // Falls after the socket is closed, so a connection accepted before this point still
        // counts as overlapping.
        --open_;
    }

    static int sendNoSignal(void* context, const unsigned char* buffer, size_t length)
    {
        Link& link = *static_cast<Link*>(context);
        // Sending one byte and reporting 1 makes mbedtls call again for the rest, so a 100-byte
        // flight at 5 ms takes about half a second. A stopping server turns into a send error,
        // which ends the handshake.
        if (link.byteDelayMs > 0)
        {
            if (!link.server->pause(link.byteDelayMs))
                return MBEDTLS_ERR_NET_SEND_FAILED;
            length = std::min<size_t>(length, 1);
        }
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would kill the test process.
        ssize_t n = send(link.net->fd, buffer, length, MSG_NOSIGNAL);
        return n >= 0 ? static_cast<int>(n) : MBEDTLS_ERR_NET_SEND_FAILED;
    }

    // The callbacks share one context pointer, the Link, so this unwraps the socket that the
    // mbedtls function expects.
    static int receive(void* context, unsigned char* buffer, size_t length, uint32_t timeoutMs)
    {
        return mbedtls_net_recv_timeout(static_cast<Link*>(context)->net, buffer, length, timeoutMs);
    }

    static bool readRequest(mbedtls_ssl_context& ssl, std::string& request)
    {
        unsigned char chunk[4096];
        size_t headEnd;
        // Searches all the text gathered so far, so a blank line split between two reads is still
        // found.
        while ((headEnd = request.find("\r\n\r\n")) == std::string::npos)
        {
            int n = mbedtls_ssl_read(&ssl, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            request.append(reinterpret_cast<char*>(chunk), static_cast<size_t>(n));
        }
        size_t length = 0;
        std::string head = request.substr(0, headEnd);
        // Header names may come in any case. Only this copy is lowered; the logged request keeps
        // its spelling.
        for (char& c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t at = head.find("\r\ncontent-length:");
        // 17 is the length of "\r\ncontent-length:"; strtoul skips the blanks after it and stops
        // at the line's end. Without the header the body counts as empty.
        if (at != std::string::npos)
            length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
        // The 4 is the blank line's "\r\n\r\n": a head of 60 bytes and a body of 5 need 69.
        while (request.size() < headEnd + 4 + length)
        {
            int n = mbedtls_ssl_read(&ssl, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            request.append(reinterpret_cast<char*>(chunk), static_cast<size_t>(n));
        }
        return true;
    }
};

// A fixture base whose whole test suite shares one TestPki for "localhost": made before the suite's
// first test, gone after its last.
template <typename Base> class WithTestPki : public Base
{
protected:
    // Each Base gets its own pointer, which is null outside the suite's run.
    static inline TestPki* pki = nullptr;
    static void SetUpTestSuite()
    {
        Base::SetUpTestSuite();
        pki = new TestPki("localhost");
    }
    static void TearDownTestSuite()
    {
        // Undone in the reverse order of the set-up, so Base's shared state outlasts the
        // certificates.
        delete pki;
        pki = nullptr;
        Base::TearDownTestSuite();
    }
};

} // namespace testsupport
