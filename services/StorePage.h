#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The app store's page for this game. Our stand-in opens nothing: it records the link it was asked to open
// and says so on the console, so a run shows that the player was sent to the store.
class StorePage {
public:
    // Opens `link` when it is a plain https address (no spaces, quotes or control characters, at most
    // kMaxLinkBytes); false, with a console error, for anything else.
    [[nodiscard]] static bool Open(std::string_view link);
    static bool IsUsableLink(std::string_view link);

    static constexpr size_t kMaxLinkBytes = 512;

    // Links opened, oldest first.
    static const std::vector<std::string>& opened();
    static void Clear();
};

}  // namespace game
