#include "services/StorePage.h"

#include "engine/core/Log.h"

namespace game {
namespace {

// A long session opens the store a handful of times at most; the list only keeps the latest.
constexpr size_t kKeptLinks = 100;

std::vector<std::string>& Opened() {
    static std::vector<std::string> opened;
    return opened;
}

}  // namespace

bool StorePage::IsUsableLink(std::string_view link) {
    constexpr std::string_view kScheme = "https://";
    if (link.size() <= kScheme.size() || link.size() > kMaxLinkBytes || !link.starts_with(kScheme))
        return false;
    for (const char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII only: a link handed to the platform never carries spaces, quotes or escapes.
        if (byte <= 0x20 || byte >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' ||
            c == '`')
            return false;
    }
    return true;
}

bool StorePage::Open(std::string_view link) {
    if (!IsUsableLink(link)) {
        engine::Log::Error("Store page not opened: the link is not a plain https address");
        return false;
    }
    auto& opened = Opened();
    if (opened.size() >= kKeptLinks) opened.erase(opened.begin());
    opened.emplace_back(link);
    engine::Log::Info("Store page opened: " + std::string(link));
    return true;
}

const std::vector<std::string>& StorePage::opened() { return Opened(); }
void StorePage::Clear() { Opened().clear(); }

}  // namespace game
