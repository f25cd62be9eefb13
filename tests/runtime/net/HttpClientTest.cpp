#include "runtime/net/HttpClient.h"
#include "support/HangingLookUp.h"
#include "support/TlsTestServer.h"

#include <gtest/gtest.h>

#include <netdb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

using testsupport::TestPki;
using testsupport::TestReply;
using testsupport::TlsTestServer;

// What one exchange reported.
struct Outcome
{
    std::vector<int> statuses;
    std::optional<std::string> data;
    std::optional<std::string> error;
};

Outcome run(rt::HttpClient& client, bool post = true)
{
    Outcome outcome;
    client.onStatus = [&](int status) { outcome.statuses.push_back(status); };
    client.onData = [&](const std::string& body) { outcome.data = body; };
    client.onError = [&](const std::string& message) { outcome.error = message; };
    client.request(post);
    EXPECT_NE(outcome.data.has_value(), outcome.error.has_value()) << "exactly one of data and error";
    return outcome;
}

class HttpClientTest : public testsupport::WithTestPki<::testing::Test>
{
protected:
    rt::HttpClient client(const std::string& url, int timeoutMs = 2000)
    {
        rt::HttpClient made(url);
        made.caFile = pki->caFile;
        made.connectTimeoutMs = timeoutMs;
        made.readTimeoutMs = timeoutMs;
        return made;
    }
};

TEST_F(HttpClientTest, PostSendsExactRequestAndHandsBackBody)
{
    TlsTestServer server(*pki, [](const std::string&) { return TestReply::json("{\"ok\":1}"); });
    rt::HttpClient http = client(server.url("/api/2.0/set/scores?ref=1.5#frag"));
    http.setHeader("Content-Type", "text/plain");
    http.setHeader("content-type", "application/json; charset=utf-8");
    http.setPostData("{\"a\":1}");
    Outcome outcome = run(http);

    ASSERT_TRUE(outcome.data) << outcome.error.value_or("");
    EXPECT_EQ(*outcome.data, "{\"ok\":1}");
    EXPECT_EQ(outcome.statuses, std::vector<int>{200});
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "POST /api/2.0/set/scores?ref=1.5 HTTP/1.1\r\n"
                                    "Host: localhost:" +
                                        std::to_string(server.port) +
                                        "\r\n"
                                        "Content-Type: application/json; charset=utf-8\r\n"
                                        "Content-Length: 7\r\n"
                                        "Connection: close\r\n\r\n"
                                        "{\"a\":1}");
}

TEST_F(HttpClientTest, EmptyPostStillCarriesLength)
{
    TlsTestServer server(*pki);
    rt::HttpClient http = client(server.url("/x"));
    ASSERT_TRUE(run(http).data);
    EXPECT_NE(server.requests()[0].find("\r\nContent-Length: 0\r\n"), std::string::npos);
}

TEST_F(HttpClientTest, AnswersOfEveryShape)
{
    struct Case
    {
        const char* name;
        TestReply reply;
        std::optional<std::string> data;
        std::string errorPart;
        std::vector<int> statuses;
    };
    const std::vector<Case> cases = {
        {"chunked",
         {TestReply::Mode::Send,
          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nabcd\r\n3;x=y\r\nefg\r\n0\r\n\r\n"},
         "abcdefg",
         "",
         {200}},
        {"to the close",
         {TestReply::Mode::Send, "HTTP/1.1 201 Created\r\n\r\nuntil the end"},
         "until the end",
         "",
         {201}},
        {"interim head first",
         {TestReply::Mode::Send,
          "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"},
         "ok",
         "",
         {200}},
        {"server error",
         TestReply::http(500, "{\"token\":\"secret\"}"),
         std::nullopt,
         "HTTP status 500",
         {500}},
        {"redirect",
         TestReply::http(302, "", "Location: https://elsewhere/\r\n"),
         std::nullopt,
         "HTTP status 302",
         {302}},
        {"dropped", TestReply::drop(), std::nullopt, "closed before the answer", {}},
        {"short body",
         {TestReply::Mode::Send, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"},
         std::nullopt,
         "closed inside the answer",
         {200}},
        {"not http", {TestReply::Mode::Send, "SSH-2.0-hello\r\n\r\n"}, std::nullopt, "not HTTP", {}},
        {"silent", TestReply::hang(), std::nullopt, "Timed out", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TlsTestServer server(*pki, [&](const std::string&) { return c.reply; });
        rt::HttpClient http = client(server.url("/"), 1000);
        Outcome outcome = run(http);
        EXPECT_EQ(outcome.data, c.data);
        if (!c.errorPart.empty())
        {
            ASSERT_TRUE(outcome.error);
            EXPECT_NE(outcome.error->find(c.errorPart), std::string::npos) << *outcome.error;
            EXPECT_EQ(outcome.error->find("secret"), std::string::npos);
        }
        EXPECT_EQ(outcome.statuses, c.statuses);
    }
}

TEST_F(HttpClientTest, RefusesUntrustedCertificateAndWrongHost)
{
    TlsTestServer server(*pki);

    rt::HttpClient untrusted = client(server.url("/"));
    untrusted.caFile = pki->otherCaFile;
    Outcome outcome = run(untrusted);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("certificate was refused"), std::string::npos) << *outcome.error;

    // The certificate names "localhost", not the address used.
    rt::HttpClient wrongHost = client(server.url("/", "127.0.0.1"));
    outcome = run(wrongHost);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("certificate was refused"), std::string::npos) << *outcome.error;

    rt::HttpClient missingAuthorities = client(server.url("/"));
    missingAuthorities.caFile = "/nonexistent/ca.pem";
    outcome = run(missingAuthorities);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->rfind("Cannot load the certificate authorities from /nonexistent/ca.pem: ", 0),
              0u)
        << *outcome.error;
    // Told apart from a refused certificate, and found before the network is touched.
    EXPECT_TRUE(missingAuthorities.get_authoritiesUnloadable());
    EXPECT_FALSE(missingAuthorities.get_certificateRefused());
    EXPECT_FALSE(missingAuthorities.get_connected());
    EXPECT_FALSE(untrusted.get_authoritiesUnloadable());
    EXPECT_EQ(server.connections(), 2);
    EXPECT_TRUE(server.requests().empty()) << "no request may reach an unverified server";
}

TEST_F(HttpClientTest, TheWholeExchangeMeetsOneDeadline)
{
    // A byte every 50 ms renews any wait for the next read; only one deadline for the whole
    // exchange ends it.
    struct Case
    {
        const char* name;
        bool trickleHandshake;
        const char* errorPart;
    };
    for (const Case& c : {Case{"handshake", true, "Timed out during the TLS handshake"},
                          Case{"answer", false, "Timed out waiting for the answer"}})
    {
        SCOPED_TRACE(c.name);
        TlsTestServer server(*pki, [](const std::string&)
                             { return TestReply::trickle(TestReply::json(std::string(500, 'x')), 50); });
        server.handshakeByteDelayMs = c.trickleHandshake ? 50 : 0;
        rt::HttpClient http = client(server.url("/"), 1000);
        http.totalTimeoutMs = 1500;
        auto started = std::chrono::steady_clock::now();
        Outcome outcome = run(http);
        auto took = std::chrono::steady_clock::now() - started;
        ASSERT_TRUE(outcome.error);
        EXPECT_NE(outcome.error->find(c.errorPart), std::string::npos) << *outcome.error;
        EXPECT_GE(took, std::chrono::milliseconds(1400));
        EXPECT_LT(took, std::chrono::milliseconds(3000));
    }
}

TEST_F(HttpClientTest, IpAddressesAreCheckedAgainstTheCertificatesIpEntries)
{
    auto bytes = [](std::initializer_list<unsigned char> octets)
    { return std::string(octets.begin(), octets.end()); };
    // Lists 127.0.0.1 and ::1 beside the name "localhost".
    TestPki listed("localhost",
                   {bytes({127, 0, 0, 1}), bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})});
    TestPki other("127.0.0.1", {bytes({127, 0, 0, 2})});
    struct Case
    {
        const char* name;
        TestPki& pki;
        const char* host;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"listed address", listed, "127.0.0.1", true},
        {"name beside it", listed, "localhost", true},
        {"another address, named as the common name", other, "127.0.0.1", false},
        {"no address entries", *pki, "127.0.0.1", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TlsTestServer server(c.pki);
        rt::HttpClient http(server.url("/", c.host));
        http.caFile = c.pki.caFile;
        Outcome outcome = run(http);
        EXPECT_EQ(outcome.data.has_value(), c.accepted) << outcome.error.value_or("");
        if (!c.accepted)
        {
            ASSERT_TRUE(outcome.error);
            EXPECT_NE(outcome.error->find("certificate was refused"), std::string::npos) << *outcome.error;
            EXPECT_TRUE(http.get_certificateRefused());
            EXPECT_TRUE(server.requests().empty());
        }
    }
}

TEST_F(HttpClientTest, RefusesHeadersThatWouldSplitTheRequest)
{
    TlsTestServer server(*pki);
    rt::HttpClient http = client(server.url("/"));
    http.setHeader("X-Note", "a\r\nInjected: yes");
    Outcome outcome = run(http);
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, ConnectionRefusedIsAnErrorThatReachedNobody)
{
    int port;
    {
        TlsTestServer closed(*pki);
        port = closed.port;
    }
    rt::HttpClient http = client("https://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_TRUE(run(http).error);
    EXPECT_FALSE(http.get_connected());

    TlsTestServer server(*pki, [](const std::string&) { return TestReply::http(503, ""); });
    rt::HttpClient reached = client(server.url("/"));
    EXPECT_TRUE(run(reached).error);
    EXPECT_TRUE(reached.get_connected());
    EXPECT_EQ(reached.get_status(), 503);
}

int failingLookUp(const char*, const char*, const addrinfo*, addrinfo**)
{
    return EAI_NONAME;
}

TEST_F(HttpClientTest, TheNameLookUpIsInsideTheDeadline)
{
    TlsTestServer server(*pki);
    testsupport::HangingLookUp hanging;
    struct Case
    {
        const char* name;
        int connectMs;
        int totalMs;
    };
    // The earlier of the two deadlines ends the wait.
    for (const Case& c : {Case{"whole exchange", 5000, 400}, Case{"connection", 400, 5000}})
    {
        SCOPED_TRACE(c.name);
        rt::HttpClient http = client(server.url("/"), c.connectMs);
        http.totalTimeoutMs = c.totalMs;
        auto started = std::chrono::steady_clock::now();
        Outcome outcome = run(http);
        auto took = std::chrono::steady_clock::now() - started;
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(*outcome.error, "Timed out looking up the host localhost");
        EXPECT_FALSE(http.get_connected());
        EXPECT_GE(took, std::chrono::milliseconds(350));
        EXPECT_LT(took, std::chrono::milliseconds(2000));
    }
    rt::HttpClient::lookUp = &failingLookUp;
    rt::HttpClient unknown = client(server.url("/"));
    Outcome outcome = run(unknown);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->find("Cannot resolve the host localhost"), std::string::npos) << *outcome.error;
    EXPECT_TRUE(server.requests().empty());
}

TEST(HangingLookUpTest, InstancesEndingInEitherOrderLeaveTheLookUpBeforeTheFirst)
{
    using testsupport::HangingLookUp;
    const rt::HttpClient::LookUp original = rt::HttpClient::lookUp;
    for (const bool firstEndsFirst : {false, true})
    {
        SCOPED_TRACE(firstEndsFirst ? "out of order" : "in order");
        auto first = std::make_unique<HangingLookUp>();
        const rt::HttpClient::LookUp hanging = rt::HttpClient::lookUp;
        auto second = std::make_unique<HangingLookUp>();
        (firstEndsFirst ? first : second).reset();
        // The one still living hangs the look-ups made now, until its end.
        const rt::HttpClient::LookUp lookUp = rt::HttpClient::lookUp;
        EXPECT_EQ(lookUp, hanging);
        std::future<int> answer = std::async(std::launch::async,
                                             [lookUp]
                                             {
                                                 addrinfo* found = nullptr;
                                                 const int err = lookUp("localhost", "443", nullptr, &found);
                                                 if (err == 0)
                                                     freeaddrinfo(found);
                                                 return err;
                                             });
        EXPECT_EQ(answer.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        (firstEndsFirst ? second : first).reset();
        EXPECT_EQ(answer.get(), EAI_AGAIN);
        EXPECT_EQ(rt::HttpClient::lookUp.load(), original);
    }
}

TEST(HttpClientAddress, ParsesOnlyHttpsAddresses)
{
    auto address = rt::HttpClient::parseAddress("HTTPS://Example.test/api/2.0/a/b?ref=1");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "Example.test");
    EXPECT_EQ(address->port, "443");
    EXPECT_EQ(address->target, "/api/2.0/a/b?ref=1");
    EXPECT_EQ(address->hostHeader, "Example.test");

    address = rt::HttpClient::parseAddress("https://[::1]:8443?q");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->host, "::1");
    EXPECT_EQ(address->port, "8443");
    EXPECT_EQ(address->target, "/?q");

    std::string why;
    for (const char* bad :
         {"http://example.test/api/", "ftp://x/", "https://", "https://:443/", "https://h:0/",
          "https://h:70000/", "https://h:x/", "https://user@h/", "https://h/a b", "example.test"})
    {
        EXPECT_FALSE(rt::HttpClient::parseAddress(bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
    rt::HttpClient::parseAddress("http://example.test/", &why);
    EXPECT_EQ(why, "Only https addresses are allowed: \"http://example.test/\"");
}

// The answer reader on bytes alone: the same answer handed over in pieces of every size reads
// the same, and a cut-off answer is a failure with a reason.
TEST(HttpClientAnswer, TheBodyLimitIsTheCallers)
{
    const std::string body(rt::HttpClient::MAX_BODY_BYTES + 1, 'x');
    for (const std::string& head :
         {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n",
          std::string("HTTP/1.1 200 OK\r\n\r\n"),
          std::string("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")})
    {
        SCOPED_TRACE(head);
        const bool chunked = head.find("chunked") != std::string::npos;
        std::string bytes = head;
        if (chunked)
        {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", body.size());
            bytes += size + body + "\r\n0\r\n\r\n";
        }
        else
            bytes += body;
        for (size_t limit : {rt::HttpClient::MAX_BODY_BYTES, 2 * rt::HttpClient::MAX_BODY_BYTES})
        {
            bool given = false;
            const rt::HttpClient::ReadMore more = [&](std::string& buffer, std::string&)
            {
                if (given)
                    return 0;
                given = true;
                buffer += bytes;
                return static_cast<int>(bytes.size());
            };
            std::string why;
            const auto answer = rt::HttpClient::readAnswer(more, why, nullptr, limit);
            EXPECT_EQ(answer.has_value(), limit > body.size()) << why;
            if (answer)
                EXPECT_EQ(answer->body.size(), body.size());
            else
                EXPECT_EQ(why, "The answer is too long");
        }
    }
}

TEST(HttpClientAnswer, ReadsTheSameAnswerWhateverTheReadsGive)
{
    const std::string chunked =
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
        "5;x=1\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";
    for (size_t step = 1; step <= chunked.size(); ++step)
    {
        SCOPED_TRACE(step);
        size_t at = 0;
        const rt::HttpClient::ReadMore more = [&](std::string& buffer, std::string&)
        {
            const size_t n = std::min(step, chunked.size() - at);
            buffer.append(chunked, at, n);
            at += n;
            return int(n);
        };
        std::string why;
        std::vector<int> statuses;
        const auto answer = rt::HttpClient::readAnswer(more, why, [&](int s) { statuses.push_back(s); });
        ASSERT_TRUE(answer) << why;
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, "hello world");
        EXPECT_EQ(statuses, std::vector<int>{200});
    }

    const std::string cut = "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort";
    bool given = false;
    const rt::HttpClient::ReadMore once = [&](std::string& buffer, std::string&)
    {
        if (given)
            return 0;
        given = true;
        buffer += cut;
        return int(cut.size());
    };
    std::string why;
    EXPECT_FALSE(rt::HttpClient::readAnswer(once, why));
    EXPECT_EQ(why, "The connection closed inside the answer");
}
} // namespace
