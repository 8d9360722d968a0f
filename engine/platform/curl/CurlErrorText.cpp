/*
 * Sorts the many ways a libcurl transfer can fail into a small set of fixed texts, so that codes
 * with the same meaning for a user read the same. It is one switch with no state. The cases
 * without a return fall through to the next text below them.
 */
#include "engine/platform/curl/CurlErrorText.h"

#include "engine/web/WebErrorText.h"

#include <curl/curl.h>

namespace engine {

// A code without a case of its own ends at the default. That includes CURLE_FAILED_INIT and
// CURLE_OUT_OF_MEMORY, which CurlTransport passes in when a transfer cannot even be set up.
std::string_view CurlErrorText(int curlCode) {
    switch (static_cast<CURLcode>(curlCode)) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return CANNOT_RESOLVE_TEXT;
        case CURLE_COULDNT_CONNECT: return CANNOT_CONNECT_TEXT;
        case CURLE_OPERATION_TIMEDOUT: return REQUEST_TIMEOUT_TEXT;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED: return SSL_FAILED_TEXT;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL: return MALFORMED_URL_TEXT;
        case CURLE_TOO_MANY_REDIRECTS: return TOO_MANY_REDIRECTS_TEXT;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_PARTIAL_FILE: return RECEIVE_FAILED_TEXT;
        case CURLE_SEND_ERROR: return SEND_FAILED_TEXT;
        default: return UNKNOWN_NETWORK_ERROR_TEXT;
    }
}

}  // namespace engine
