// HTTPS with a certificate from make-cert, against the real server binary: the app posts a run
// trusting it through its ca_bundle, headless Chromium signs in trusting exactly that certificate,
// and the cookies carry Secure and every answer Strict-Transport-Security.
#include "server/app/ServerSettings.h"
#include "server/auth/PasswordHasher.h"
#include "server/store/ClassStore.h"
#include "server/tls/MakeCertCommand.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/dashboard/HeadlessChromium.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// SetUp writes both keys into the server's config and the app test writes the same two into the
// app's, so the programs agree on them.
constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
constexpr const char* FILTER_KEY = "e4c09b7a63f1d8025ab7c4e9061f3d8b";

// The base64 SHA-256 of the certificate's public key, as Chromium's list of trusted keys wants it.
std::string PublicKeyPin(const fs::path& certFile) {
    // The result is an empty string when the file cannot be opened or holds no PEM certificate.
    std::FILE* in = std::fopen(certFile.c_str(), "r");
    if (!in) return {};
    X509* cert = PEM_read_X509(in, nullptr, nullptr, nullptr);
    std::fclose(in);
    if (!cert) return {};
    // A null pointer makes i2d_PUBKEY allocate the buffer itself, which is why OPENSSL_free
    // releases it below.
    unsigned char* der = nullptr;
    // This encodes the whole public key structure, algorithm identifier included, because the pin
    // is a hash over that and not over the bare key bits. The key is borrowed from cert, so cert
    // is freed only afterwards.
    const int size = i2d_PUBKEY(X509_get0_pubkey(cert), &der);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    EVP_Digest(der, static_cast<std::size_t>(size), digest, &digestSize, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    X509_free(cert);
    // The 32 digest bytes become 44 base64 characters and a closing zero, 45 bytes in all, which
    // fits in 64.
    unsigned char text[64] = {};
    EVP_EncodeBlock(text, digest, static_cast<int>(digestSize));
    return reinterpret_cast<char*>(text);
}

// Each test gets its own certificate, class store and server process, all kept under one temporary
// folder.
class HttpsTest : public testing::Test {
protected:
    void SetUp() override {
        server::ServerSettings settings;
        // The certificate goes into a folder apart from the server's data folder, so the server
        // learns of it only through the paths given to it below.
        settings.dataDir = (folder.Path() / "tls").string();
        std::FILE* quiet = std::fopen("/dev/null", "w");
        ASSERT_EQ(server::MakeCertCommand::Run(settings, {}, quiet, stderr), 0);
        std::fclose(quiet);
        cert = folder.Path() / "tls" / server::MakeCertCommand::CERT_FILE;
        key = folder.Path() / "tls" / server::MakeCertCommand::KEY_FILE;
        // Masking leaves only the read bit for others: mode 0600 gives none and passes, 0644
        // leaves the bit set and fails. Group rights are not checked here.
        EXPECT_EQ(fs::status(key).permissions() & fs::perms::others_read, fs::perms::none);
        {
            // The inner block ends this store's life before the server process starts on the same
            // folder.
            auto store = server::OpenClassStore("", folder.Path() / "server");
            ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
            ASSERT_TRUE((*store)->CreateClass("ABC123", "Year 8 science", 1).Ok());
            ASSERT_TRUE((*store)->SaveTeacher("ms.khan", *server::PasswordHasher::Hash("correct horse battery"), false).Ok());
        }
        const fs::path config = folder.Path() / "server.toml";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the server reads it. The certificate is named in this file and its key on the command
        // line, so both ways of configuring TLS are used.
        std::ofstream(config) << "[server]\napi_key = \"" << API_KEY << "\"\nlanguage_filter_key = \"" << FILTER_KEY
                              << "\"\ntls_cert = \"" << cert.string() << "\"\n";
        // Port 0 lets the system pick a free port, so the address can be built only once the
        // server is listening.
        process = std::make_unique<support::ServerProcess>(
            std::vector<std::string>{"--listen", "127.0.0.1:0", "--data-dir", (folder.Path() / "server").string(),
                                     "--config", config.string(), "--tls-key", key.string()},
            (folder.Path() / "server.out").string());
        ASSERT_TRUE(process->Listening()) << process->Output();
        base = "https://127.0.0.1:" + std::to_string(process->Port());
    }

    std::unique_ptr<httplib::SSLClient> Client() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", process->Port());
        // The server's own certificate serves as the client's list of authorities, so verification
        // stays on and still succeeds.
        client->set_ca_cert_path(cert.c_str());
        client->enable_server_certificate_verification(true);
        return client;
    }

    // Members are destroyed in reverse order, so folder, declared first, outlives the server
    // process that uses its files.
    support::TempDir folder;
    fs::path cert, key;
    std::unique_ptr<support::ServerProcess> process;
    std::string base;
};

TEST_F(HttpsTest, AnswersCarryStrictTransportSecurityAndCookiesSecureAndPlainHttpGetsNothing) {
    EXPECT_NE(process->Output().find("The teacher's dashboard is at " + base + "/"), std::string::npos)
        << process->Output();
    const auto client = Client();
    const auto page = client->Get("/dashboard/sign-in");
    ASSERT_TRUE(page) << httplib::to_string(page.error());
    EXPECT_EQ(page->status, 200);
    // The value is one year in seconds: 365 * 24 * 60 * 60 = 31536000.
    EXPECT_EQ(page->get_header_value("Strict-Transport-Security"), "max-age=31536000");
    // Searching with the leading "; " matches the cookie attribute and not a value that happens to
    // contain the word.
    EXPECT_NE(page->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
    // An unknown path shows that error answers carry the header too, not just pages that exist.
    const auto missing = client->Get("/nowhere");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->get_header_value("Strict-Transport-Security"), "max-age=31536000");

    // A client that does not trust the certificate is refused at the handshake.
    httplib::SSLClient untrusting("127.0.0.1", process->Port());
    untrusting.enable_server_certificate_verification(true);
    // /dev/null holds no certificates, so this client has no authority to trust.
    untrusting.set_ca_cert_path("/dev/null");
    EXPECT_FALSE(untrusting.Get("/dashboard/sign-in"));
    httplib::Client plain("127.0.0.1", process->Port());
    // The limit keeps the test from waiting long if the TLS port stays silent after a plain
    // request. No answer at all and any status but 200 both pass.
    plain.set_read_timeout(std::chrono::seconds(3));
    const auto clear = plain.Get("/dashboard/sign-in");
    EXPECT_TRUE(!clear || clear->status != 200);
}

TEST_F(HttpsTest, TheAppJoinsAndPostsARunTrustingTheCertificateThroughItsCaBundle) {
    const fs::path appConfig = folder.Path() / "mindlab.toml";
    // Every service address points at the one test server, so each request to them has to get
    // through TLS with the ca_bundle.
    std::ofstream(appConfig) << "[game]\nid = \"G7\"\n[services]\n"
                             << "class_register_url = \"" << base << "/dev/class/register\"\n"
                             << "game_data_host = \"" << base << "\"\nold_game_data_host = \"" << base << "\"\n"
                             << "language_filter_host = \"" << base << "\"\n"
                             << "api_key = \"" << API_KEY << "\"\nlanguage_filter_key = \"" << FILTER_KEY << "\"\n"
                             << "ca_bundle = \"" << cert.string() << "\"\n"
                             << "[device]\nid = \"device-tls\"\nreachability = \"local\"\n";
    // The class code is typed in lower case although the store holds ABC123, so joining also
    // relies on case being ignored.
    std::string steps =
        "frames 3\ntap //questionYes\ntype //classCodeInput abc123\ntap //classPanel//submitButton\nseconds 3\n"
        "expect-active //classSuccess true\ntap //classSuccessContinue\ntype //studentIdInput Scunthorpe\n"
        "tap //playerPanel//submitButton\nseconds 3\nexpect-active //playerSuccess true\n"
        "tap //playerSuccessContinue\nseconds 2\nexpect-scene Menu\n"
        "tap //mainPanel/experiment0\nseconds 2\ntap //simpleDefault\nframes 2\ntap //beginButton\n";
    // The wait cycles through 4 to 9 frames: trial 0 waits 4, trial 5 waits 9, trial 6 waits 4
    // again. Every third trial taps present, which makes 14 present and 26 absent taps.
    for (int trial = 0; trial < 40; ++trial) {
        steps += "frames " + std::to_string(4 + trial % 6) + "\n";
        steps += trial % 3 == 0 ? "tap //presentButton\n" : "tap //absentButton\n";
    }
    steps += "frames 5\nexpect-active //resultPanel true\nseconds 5\n";
    const fs::path script = folder.Path() / "run.script";
    std::ofstream(script) << steps;
    // The dummy SDL drivers let the app run without a display or a sound device.
    const auto app = support::RunProcess(
        support::MindlabBinary(),
        {"--headless", "--script", script.string(), "--data-dir", (folder.Path() / "app").string(), "--seed", "7",
         "--config", appConfig.string()},
        {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(app.exitCode, 0) << app.out << app.err;
    // The folder is opened a second time here, so the count comes from what the server stored and
    // not from what the app reports. The 40 trials together count as one run.
    auto store = server::OpenClassStore("", folder.Path() / "server");
    ASSERT_TRUE(store.Ok());
    EXPECT_EQ(*(*store)->RunCount((*(*store)->FindClassByCode("ABC123"))->id), 1);
}

TEST_F(HttpsTest, HeadlessChromiumTrustingTheCertificateSignsIn) {
    const auto executable = support::HeadlessChromium::Find();
    if (!executable) GTEST_SKIP() << "Chromium is not installed";
    support::TempDir profile;
    // Only errors for a certificate with this public key are ignored; another key would still be
    // refused.
    support::HeadlessChromium browser(*executable, profile.Path(), 1280, 800,
                                      {"--ignore-certificate-errors-spki-list=" + PublicKeyPin(cert)});
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(browser.Navigate(base + "/dashboard"));
    // Without a session the dashboard sends the browser to the sign-in page.
    EXPECT_EQ(browser.Url(), base + "/dashboard/sign-in");
    // requestSubmit validates the form and fires its submit event as a click would, which submit()
    // skips.
    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('#name').value = 'ms.khan';"
                                          "document.querySelector('#password').value = 'correct horse battery';"
                                          "document.querySelector('form').requestSubmit();"));
    const std::string text = browser.Text();
    EXPECT_NE(text.find("Your classes"), std::string::npos) << text;
    // The class created in SetUp shows that the page was filled from the server's store.
    EXPECT_NE(text.find("ABC123"), std::string::npos);
    EXPECT_EQ(browser.Evaluate("location.protocol").get<std::string>(), "https:");
}

}  // namespace
