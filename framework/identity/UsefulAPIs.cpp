/*
 * Sends a text to the filter service and turns the XML answer into an optional count.
 * ProfanityFilter starts the Check task, which waits for the request built by CheckUrl and reads
 * the answer with ReadFlaggedCount. An empty optional stands for every kind of missing verdict,
 * from a failed request to an unreadable count, and leads to IdNotChecked. It is kept apart from a
 * count of 0, which lets the nickname pass.
 */
#include "framework/identity/UsefulAPIs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/web/UrlEncoding.h"
#include "engine/web/WebClient.h"
#include "engine/xml/XmlDocument.h"
#include "framework/base/GameSettings.h"
#include "framework/identity/StudentIDHandler.h"

#include <charconv>

namespace framework {

namespace {

// The service's answer element: the second top-level node, as the answer's layout puts it after
// the XML declaration; without a declaration, the document's first element.
engine::XmlNode AnswerElement(const engine::XmlDocument& document) {
    engine::XmlNode second = document.Node(1);
    if (second && second.Kind() == engine::XmlNodeKind::Element) return second;
    for (std::size_t i = 0; i < document.NodeCount(); ++i)
        if (document.Node(i).Kind() == engine::XmlNodeKind::Element) return document.Node(i);
    return {};
}

// Accepts a whole number with blanks around it and nothing else: " 3\n" gives 3, while "3 words",
// a blank text or a number too large for 32 bits gives nothing.
std::optional<std::int32_t> ParseCount(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string UsefulAPIs::CheckUrl(const std::string& textToCheck) {
    const GameSettings& settings = GameSettings::Current();
    // The "?" is added here, so the configured address must come without a query of its own.
    return settings.LanguageFilterUrl() + "?" +
           engine::BuildQuery({{"method", "webpurify.live.check"},
                               {"api_key", settings.services.languageFilterKey},
                               {"text", textToCheck}});
}

std::optional<std::int32_t> UsefulAPIs::ReadFlaggedCount(const std::string& answer) {
    auto document = engine::XmlDocument::Parse(answer);
    if (!document) return std::nullopt;
    const engine::XmlNode root = AnswerElement(*document);
    // A missing "stat" counts as "ok"; only one that is present with another value voids the
    // answer.
    if (!root || root.Attribute("stat").value_or("ok") != "ok") return std::nullopt;
    // The documented answer names its count "found"; its fourth child is the API key.
    engine::XmlNode count = root.ChildElement("found");
    if (!count) count = root.Child(3);
    if (!count) return std::nullopt;
    return ParseCount(count.InnerText());
}

void UsefulAPIs::ProfanityFilter(engine::Component*, const std::string& textToCheck) {
    StartTask(Check(textToCheck));
    engine::Log::Info("Checking swear count");
}

// Takes the text by value, because the task outlives the call and a reference could dangle after
// the wait.
engine::FrameTask UsefulAPIs::Check(std::string textToCheck) {
    // The address holds the filter key, so it is never logged.
    std::shared_ptr<engine::WebRequest> request =
        engine::WebClient::Of(GetEngine()).Get(CheckUrl(textToCheck));
    co_await request;
    std::optional<std::int32_t> count;
    if (request->Succeeded()) {
        count = ReadFlaggedCount(request->ResponseText());
        if (!count) engine::Log::Warning("The language filter's answer gave no verdict.");
    } else {
        engine::Log::Warning("The language filter could not be reached: " + request->Error());
    }
    request.reset();
    // Looked up only after the wait, since the entry may have gone meanwhile; the verdict is then
    // dropped.
    StudentIDHandler* entry = StudentIDHandler::instance.Get();
    if (!entry) co_return;
    if (!count) {
        entry->IdNotChecked();
        co_return;
    }
    // Set only by a real verdict, so a failed check leaves the previous count in place.
    swearCount = *count;
    if (swearCount < 1) {
        entry->IdPassedFilter();
    } else {
        entry->IdFiltered();
    }
}

}  // namespace framework
